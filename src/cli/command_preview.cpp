// preview: the page the program's preview shows for one volume.

#include "collection/item_names.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "preview/page_context.h"
#include "preview/preview_template_file.h"
#include "command_parser.h"
#include "commands.h"

namespace quillery::cli {

// Fills the preview template for the volume at record number INDEX and prints the page. With
// --out, the page is instead written to FILE through an atomic write, as UTF-16 little-endian with
// a byte order mark.
int runPreview(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("preview", "preview INDEX [--out FILE]",
                      "レコード番号 INDEX の巻でプレビューのテンプレート (temp/detailspreviewhtml.tpm、なければ"
                      "先に作成) を埋めてページを表示します。--out では FILE に UTF-16 で保存します。");
    cmd.addOption({"out", "ページを表示する代わりに FILE に保存する。", "FILE"});
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = cmd.parser().positionalArguments();
    bool ok = false;
    // value(0) is an empty string when there is no positional argument, so toInt fails; no
    // argument, text such as "abc", a negative number or two arguments all give the same usage
    // error.
    const int index = positional.value(0).toInt(&ok);
    if (positional.size() != 1 || !ok || index < 0)
        return cmd.usageError("レコード番号を 1 つ指定してください");
    Session session(options);
    if (!session.open())
        return kFailed;
    // Index is already known to be non-negative, so the size_t cast keeps its value; it is checked
    // against the table only after the session has loaded the collection.
    if (size_t(index) >= session.store.table().size()) {
        session.messages.error(QStringLiteral("レコード番号 %1 のデータはありません (volumes: %2)")
                                   .arg(index)
                                   .arg(session.store.table().size()));
        return kFailed;
    }
    // The template is kept in the temp folder, made at the program's first start.
    if (QString error; !createProgramFolders(session.paths, &error))
        session.messages.warning(error);
    const PreviewTemplate pageTemplate = readPreviewTemplate(session.paths.tempFolder);
    // A template error is also only a warning, and the page is filled from whatever text
    // readPreviewTemplate returned.
    if (!pageTemplate.error.isEmpty())
        session.messages.warning(pageTemplate.error);
    ItemNames names;
    names.LoadItemNames(DataFolderPaths::forFolder(session.folder.folder).itemNames);
    const QString page = FillTemplate(pageTemplate.text, session.store.table(), index,
                                      pageContextFor(session.paths, session.folder.folder, names));
    if (!cmd.parser().isSet("out")) {
        printOut(page);
        return kSuccess;
    }
    const QString out = cmd.parser().value("out");
    // A failed write reports the target path with the write error and returns kFailed; without
    // --out nothing is written.
    if (const WriteResult written = writeFileAtomically(out, encodeUtf16LeWithBom(page)); !written) {
        session.messages.error(QStringLiteral("ファイルを保存できませんでした。\r\n%1\r\n%2").arg(out, written.error));
        return kFailed;
    }
    return kSuccess;
}

}  // namespace quillery::cli
