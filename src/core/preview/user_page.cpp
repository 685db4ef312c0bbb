/*
 * Produces the user thumbnail page. BuildUserPage makes sure the template copy exists beside the
 * list file, then reads it and splits it at its Start and End markers. It fills the block once per
 * requested row and writes the head, the blocks and the tail over the list file as UTF-16 LE. The
 * copy has to exist before that rewrite, because the list file is replaced by the output. When no
 * files are set, the help helpers write a fixed page instead.
 */
#include "preview/user_page.h"

#include "io/file_error.h"
#include "io/text_codec.h"
#include "io/text_file.h"
#include "preview/web_link.h"

#include <QFileInfo>
#include <cerrno>

namespace quillery {
namespace {

constexpr QStringView kStart = u"<!--Start-->";
constexpr QStringView kEnd = u"<!--End-->";

const QString kTemplateFailure = QStringLiteral("ユーザサムネイルのテンプレートを読み込めませんでした。");

// The template copy, made from the list file when there is none yet.
WriteResult ensureTemplateCopy(const QString& listFile, const QString& copy)
{
    // An existing copy is kept as it is, so later rewrites of the list file never change the
    // template.
    if (QFileInfo::exists(copy))
        return {true, {}};
    bool exists = false;
    QString reason;
    const QByteArray bytes = readWholeFile(listFile, &exists, &reason);
    // A missing list file is given the ENOENT reason, so the message still names a cause.
    if (!exists)
        reason = fileErrorReason(ENOENT, FileAction::Read);
    if (!exists || !reason.isEmpty())
        return {false, fileFailureMessage(kTemplateFailure, listFile, reason)};
    const WriteResult written = writeFileAtomically(copy, bytes);
    if (!written)
        return {false, fileFailureMessage(QStringLiteral("ユーザサムネイルのテンプレートを保存できませんでした。"),
                                          copy, written.error)};
    return written;
}

}  // namespace

ListTemplateParts splitListTemplate(QStringView text)
{
    const qsizetype start = text.indexOf(kStart);
    // Example: for "a<!--Start-->b<!--End-->c", start is 1 and the block runs from 13 to 14,
    // giving head "a", block "b" and tail "c".
    const qsizetype blockBegin = start < 0 ? 0 : start + kStart.size();
    // The end marker is searched for only after the start marker, so an End written before Start
    // is not found.
    const qsizetype end = text.indexOf(kEnd, blockBegin);
    const qsizetype blockEnd = end < 0 ? text.size() : end;
    ListTemplateParts parts;
    parts.head = start < 0 ? QString() : text.first(start).toString();
    parts.block = text.sliced(blockBegin, blockEnd - blockBegin).toString();
    parts.tail = end < 0 ? QString() : text.sliced(end + kEnd.size()).toString();
    return parts;
}

QString listTemplateCopyPath(const QString& listFile)
{
    return listFile + QStringLiteral("_bk");
}

WriteResult BuildUserPage(const QString& displayFile, const QString& listFile, const RecordTable& table,
                          const std::vector<int>& rows, PageContext context)
{
    const QString copy = listTemplateCopyPath(listFile);
    if (const WriteResult made = ensureTemplateCopy(listFile, copy); !made)
        return made;
    bool exists = false;
    QString reason;
    const QString text = readTextFile(copy, &exists, &reason);
    if (!reason.isEmpty())
        return {false, fileFailureMessage(kTemplateFailure, copy, reason)};

    const ListTemplateParts parts = splitListTemplate(text);
    // context is taken by value, so setting the folder here does not change the caller's copy.
    context.cover.relativeToFolder = QFileInfo(displayFile).absolutePath();
    // The labels are the same in every block: replaced once.
    const QString block = context.names ? fillLabelMarkers(parts.block, *context.names) : parts.block;
    QString page = parts.head;
    // A row out of range fills to an empty string and adds nothing to the page.
    for (const int row : rows)
        page += FillTemplate(block, table, row, context);
    page += parts.tail;

    const WriteResult written = writeFileAtomically(listFile, encodeUtf16LeWithBom(page));
    if (!written)
        return {false, fileFailureMessage(QStringLiteral("ユーザサムネイルの一覧ファイルを保存できませんでした。"),
                                          listFile, written.error)};
    return written;
}

QString userPageHelpHtml(const QString& helpAddress)
{
    const QString link = webLink(helpAddress);
    // A help address that is not an http or https link falls back to plain text naming the help
    // topic; otherwise it is escaped for the href attribute.
    const QString more = link.isEmpty()
        ? QStringLiteral("詳しくはヘルプの「サムネイル表示」をご覧ください。")
        : QStringLiteral("詳しくは<a href=\"%1\">こちら</a>").arg(htmlEscaped(link));
    return QStringLiteral("<html><head><title>Quillery</title></head>"
                          "<body style=\"font-size:12px\">一覧表示設定にて設定してください。<br>\r\n%1</body></html>\r\n")
        .arg(more);
}

WriteResult writeUserPageHelp(const QString& path, const QString& helpAddress)
{
    const WriteResult written = writeFileAtomically(path, encodeUtf16LeWithBom(userPageHelpHtml(helpAddress)));
    if (!written)
        return {false, fileFailureMessage(QStringLiteral("ファイルを保存できませんでした。"), path, written.error)};
    return written;
}

}  // namespace quillery
