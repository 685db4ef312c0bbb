#pragma once
// Cover images for the thumbnail measures: one per row, made once into a
// folder and kept between runs. The mix is what a collection holds: mostly
// shop-size JPEG covers, some large scans, BMP and PNG files, PDF covers and
// rows without a cover (the placeholder). Every picture differs, so no
// decoder can take a short cut over repeated content.

#include "browse/thumbnail_pass.h"

#include <QString>
#include <vector>

namespace quillery::bench {

struct CoverSet {
    QString folder;                             // the images, noimage.jpg, an empty ImageCache/
    std::vector<gui::ThumbnailSource> rows;     // code and stored cover of each row
    CoverFolders folders;
    qint64 imageBytes = 0;                      // all cover files together
};

// The set of `rows` covers under `root`, made unless it is already there.
// Empty rows when it cannot be made; `error` then says why.
CoverSet prepareCoverSet(const QString& root, int rows, QString* error);

}  // namespace quillery::bench
