/*
 * Turns a volume's stored cover into a readable local file path, or an empty one, through the
 * cover location rules for the preview page.
 */
#include "pocket/pocket_cover.h"

#include <QFileInfo>

namespace quillery {

QString pocketCoverFile(const CoverFolders& folders, const TBase& volume)
{
    const QStringView stored = volume.text(Item::FrontCover);
    const QString location = pageCoverLocation(folders, volume.text(Item::ISBN), stored, CoverPage::Preview);
    if (location.isEmpty() || location == folders.placeholder || isCoverAddress(location))
        return {};
    const QFileInfo file(location);
    return file.isFile() && file.isReadable() ? file.absoluteFilePath() : QString();
}

}  // namespace quillery
