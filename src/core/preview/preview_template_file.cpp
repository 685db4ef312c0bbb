/*
 * Supplies the preview template: readPreviewTemplate reads the user's file from the temp folder,
 * and when the file is missing it writes the built-in text there so the user can edit it. On any
 * failure the built-in text is still returned, with a message in error, so callers always have a
 * template.
 */
#include "preview/preview_template_file.h"

#include "io/atomic_file.h"
#include "io/file_error.h"
#include "io/text_codec.h"
#include "io/text_file.h"

#include <QDir>
#include <QFile>

namespace quillery {

// resources/detailspreviewhtml.tpm, compiled in by the build.
const char* builtInPreviewTemplateUtf8();

// Turning CR LF into LF first keeps text that already holds CR LF from becoming CR CR LF.
QString defaultPreviewTemplate()
{
    // Kept with LF in the sources; written with CR LF like every text file.
    return QString::fromUtf8(builtInPreviewTemplateUtf8())
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\n', QStringLiteral("\r\n"));
}

QString previewTemplatePath(const QString& tempFolder)
{
    return QDir(tempFolder).filePath(QStringLiteral("detailspreviewhtml.tpm"));
}

PreviewTemplate readPreviewTemplate(const QString& tempFolder)
{
    const QString path = previewTemplatePath(tempFolder);
    bool exists = false;
    QString reason;
    PreviewTemplate result;
    result.text = readTextFile(path, &exists, &reason);
    if (exists && reason.isEmpty())
        return result;
    result.text = defaultPreviewTemplate();
    // A file that exists but cannot be read is left untouched; only a missing file gets the
    // built-in copy.
    if (exists) {
        result.error = fileFailureMessage(QStringLiteral("プレビューのテンプレートを読み込めませんでした。"), path, reason);
        return result;
    }
    const WriteResult written = writeFileAtomically(path, encodeUtf16LeWithBom(result.text));
    if (!written)
        result.error = fileFailureMessage(QStringLiteral("プレビューのテンプレートを作成できませんでした。"), path,
                                          written.error);
    return result;
}

}  // namespace quillery
