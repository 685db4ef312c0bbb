#pragma once
// Where the cover of a volume is found. A volume names its cover in item 38:
// a file (absolute, or relative to the data folder), an address on the web,
// or nothing. Downloaded covers live in the image cache (ImageCache/), named
// after the volume's code (item 1) and the extension of the address; a
// cached file always wins over the stored location. Without a usable cover
// the placeholder temp/noimage.jpg stands in.
//
// Two rules share this: the page rule (the preview and the user thumbnail
// page, which cannot show PDF files) and the thumbnail rule (the lists,
// which render PDF first pages and download covers that are not cached).

#include "settings/program_paths.h"

#include <QString>
#include <QStringView>
#include <functional>

namespace quillery {

struct CoverFolders {
    QString imageCache;   // ImageCache/, with its trailing "/"
    QString placeholder;  // temp/noimage.jpg
    QString dataFolder;   // relative covers count from here

    static CoverFolders of(const ProgramPaths& paths, const QString& dataFolder);
};

// The cache path of a code without its extension: the cache folder, the code
// and ".". Empty when the code cannot name a file there (empty, ".", "..", or
// holding a path separator), so that no volume reads or writes another's
// cached cover and no code reaches outside the cache.
QString coverCacheBase(const QString& imageCache, QStringView code);

// True when `location` is a web address (http:// or https://).
bool isCoverAddress(QStringView location);
// True when `location` is a relative file path: neither a web address nor an
// absolute path in the Windows (":\", ":/") or the Linux ("/") form.
bool isRelativeCoverPath(QStringView location);
// A relative location made absolute against the data folder ("\" read as
// "/"); other locations unchanged.
QString absoluteCoverPath(const CoverFolders& folders, QStringView location);

enum class CoverPage { Preview, UserPage };

// The cover location a page shows for a volume with code `code` and stored
// cover `stored` (item 38 as stored), as plain text (the caller escapes it
// for HTML). For the user page the location is relative to `displayFolder`,
// the folder of the display file, with "/" separators. PDF covers give the
// placeholder: the browser cannot show them as an image.
QString pageCoverLocation(const CoverFolders& folders, QStringView code, QStringView stored, CoverPage page,
                          const QString& displayFolder = {});

// Fetches `address` into `targetPath`; false when the download could not
// start at all. A failed transfer leaves no usable file behind.
using CoverFetch = std::function<bool(const QString& address, const QString& targetPath)>;

// The image file a list thumbnail is rendered from: the cached cover, the
// stored file, or the downloaded address (fetched into the cache), else the
// placeholder. An empty or unfinished download counts as none and is removed,
// so a later pass tries again.
QString locateThumbnailImage(const CoverFolders& folders, QStringView code, QStringView stored,
                             const CoverFetch& fetch);

}  // namespace quillery
