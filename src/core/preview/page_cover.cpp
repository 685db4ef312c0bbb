#include "preview/page_cover.h"

#include "covers/cover_location.h"

#include <QDir>
#include <QUrl>

namespace quillery {

// The cover rules themselves live with the covers; a page only turns local
// files into the form its browser loads.
QString pageCoverLocation(const TBase& record, const PageCoverPaths& paths)
{
    const CoverFolders folders{paths.imageCacheFolder, paths.placeholderImage, paths.dataFolder};
    const CoverPage page = paths.relativeToFolder.isEmpty() ? CoverPage::Preview : CoverPage::UserPage;
    const QString location = pageCoverLocation(folders, record.text(Item::ISBN), record.text(Item::FrontCover), page,
                                               paths.relativeToFolder);
    if (isCoverAddress(location) || !location.startsWith(u'/'))
        return location;
    return QUrl::fromLocalFile(QDir::cleanPath(location)).toString();
}

}  // namespace quillery
