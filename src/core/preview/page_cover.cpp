#include "preview/page_cover.h"

#include "covers/cover_location.h"

#include <QDir>
#include <QUrl>

namespace quillery {
namespace {

// A relative path as a relative address. A first part holding a colon
// would be read as an address with a scheme of its own ("javascript:...");
// "./" keeps it a path. "%", "#" and "?" in a file name would start an
// escape, a fragment or a query: QUrl writes them escaped, and leaves the
// other characters (Japanese names too) as they are.
QString asRelativePath(const QString& location)
{
    const qsizetype colon = location.indexOf(u':');
    const qsizetype slash = location.indexOf(u'/');
    const QString path = colon >= 0 && (slash < 0 || colon < slash) ? QStringLiteral("./") + location : location;
    QUrl address;
    address.setPath(path, QUrl::DecodedMode);
    return address.toString(QUrl::PrettyDecoded);
}

// The location in the form the page's browser loads, or empty when it names
// nothing the page can show: a web address, a local file as a file address,
// or (user page) a path relative to the display file.
QString shownLocation(const QString& location, CoverPage page)
{
    if (isCoverAddress(location))
        return location;
    if (location.startsWith(u'/'))
        return QUrl::fromLocalFile(QDir::cleanPath(location)).toString();
    if (page == CoverPage::UserPage && isRelativeCoverPath(location))
        return asRelativePath(location);
    return {};
}

}  // namespace

// The cover rules themselves live with the covers; a page only turns the
// location into a form its browser loads. Whatever item 38 holds, the page
// gets a picture's location and never an address of another kind: a
// location of any other form (a drive of another system, a text with a
// scheme of its own) gives the placeholder.
QString pageCoverLocation(const TBase& record, const PageCoverPaths& paths)
{
    const CoverFolders folders{paths.imageCacheFolder, paths.placeholderImage, paths.dataFolder};
    const CoverPage page = paths.relativeToFolder.isEmpty() ? CoverPage::Preview : CoverPage::UserPage;
    const QString location = pageCoverLocation(folders, record.text(Item::ISBN), record.text(Item::FrontCover), page,
                                               paths.relativeToFolder);
    if (QString shown = shownLocation(location, page); !shown.isEmpty())
        return shown;
    const QString placeholder = pageCoverLocation(folders, {}, {}, page, paths.relativeToFolder);
    return shownLocation(placeholder, page);
}

}  // namespace quillery
