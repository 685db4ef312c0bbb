#pragma once
// Where a page made from a template finds a volume's cover picture: the
// downloaded copy in the image cache when there is one, else the stored
// location, else the placeholder picture (the rules: covers/cover_location.h).

#include "collection/record.h"

#include <QString>

namespace quillery {

struct PageCoverPaths {
    QString dataFolder;        // relative stored locations count from here
    QString imageCacheFolder;  // the downloaded covers, named after the code
    QString placeholderImage;  // noimage.jpg
    // The folder of the user page's display file; empty for the preview.
    // When set, local locations are given relative to it with "/" separators,
    // so the page keeps working when its folder is moved or shared.
    QString relativeToFolder;
};

// The location a page shows for the cover of `record`. A PDF cannot be shown
// as a picture and gives the placeholder. The preview gets local files as
// file addresses; the user page gets them as relative paths.
QString pageCoverLocation(const TBase& record, const PageCoverPaths& paths);

}  // namespace quillery
