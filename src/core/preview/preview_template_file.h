#pragma once
// The preview's template file, detailspreviewhtml.tpm in the temp folder. The
// user may edit it; when it is missing the built-in template is written
// there first, so there is always a file to start from.

#include <QString>

namespace quillery {

// The built-in template's text.
QString defaultPreviewTemplate();

// The template's path in `tempFolder`.
QString previewTemplatePath(const QString& tempFolder);

struct PreviewTemplate {
    QString text;
    // Why the file could not be written or read, for the user; empty when it
    // was. The built-in text is used then, so the preview still shows.
    QString error;
};

// Reads the template (byte-order mark, else UTF-8, else CP932), writing the
// built-in one first (UTF-16 LE with mark) when the file is missing.
PreviewTemplate readPreviewTemplate(const QString& tempFolder);

}  // namespace quillery
