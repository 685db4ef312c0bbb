/*
 * Sorts each handled code of a bulk run into a BulkTally by its verdict, then turns the tally into
 * the page's line, the summary box and the code list kept for another run. Failed codes are
 * grouped by the text of their failure cause, so each cause gets one section. Failed codes are
 * matched trimmed and case-insensitively, so a failed code appears once in the list that is left
 * and never counts as unhandled.
 */
#include "bulk/bulk_tally.h"

namespace quillery {
namespace {

bool containsCode(const QStringList& codes, const QString& code)
{
    // Only `code` is trimmed; the entries of `codes` are compared as they stand.
    return codes.contains(code.trimmed(), Qt::CaseInsensitive);
}

void appendSection(QString& text, const QString& heading, const QStringList& codes, const QString& detail = {})
{
    if (codes.isEmpty())
        return;
    // For example, a heading with three codes gives "heading（3件）", then an optional detail line
    // indented two spaces, then each code indented four spaces.
    text += QStringLiteral("%1（%2件）\n").arg(heading).arg(codes.size());
    if (!detail.isEmpty())
        text += QStringLiteral("  ") + QString(detail).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + u'\n';
    for (const QString& code : codes)
        text += QStringLiteral("    ") + code + u'\n';
}

// What the failure says beyond its cause (the host name, the file).
QString detailBeyondCause(const NetworkFailure& failure)
{
    // The cause text plus "。" is cut only when the detail starts with exactly that text; otherwise
    // the whole detail is kept, trimmed.
    const QString cause = failureCauseText(failure) + u'。';
    QString detail = failure.detail;
    if (detail.startsWith(cause))
        detail = detail.mid(cause.size());
    return detail.trimmed();
}

}  // namespace

void BulkTally::add(const QString& code, const CodeVerdict& verdict)
{
    switch (verdict.outcome) {
    case CodeOutcome::Found:
        found.append(code);
        return;
    case CodeOutcome::NotFound:
        notFound.append(code);
        return;
    case CodeOutcome::Invalid:
        invalid.append(code);
        return;
    case CodeOutcome::Failed: {
        // A Failed verdict must carry a failure. Groups are matched on cause text alone, so two
        // failures with different details but the same cause share one group.
        const QString cause = failureCauseText(*verdict.failure);
        for (FailedCodes& group : failed) {
            if (failureCauseText(group.failure) == cause) {
                group.codes.append(code);
                return;
            }
        }
        failed.append({*verdict.failure, {code}});
        return;
    }
    case CodeOutcome::NotHandled:
        // A code nobody handled goes into no list; it shows up only through unhandledCodes, as a
        // code left in the list.
        return;
    }
}

QStringList BulkTally::failedCodes() const
{
    QStringList codes;
    for (const FailedCodes& group : failed)
        codes += group.codes;
    return codes;
}

QStringList codesLeftAfterRun(const QStringList& listLines, const BulkTally& tally)
{
    QStringList left;
    QStringList invalid = tally.invalid;
    for (const QString& line : listLines) {
        if (line.trimmed().isEmpty())
            continue;
        // Only as many lines go as codes were reported: a code typed twice
        // and refused once stays for its second turn.
        const qsizetype reported = invalid.indexOf(line.trimmed());
        if (reported >= 0) {
            invalid.removeAt(reported);
            continue;
        }
        left.append(line.trimmed());
    }
    // Since `left` already holds every line not reported invalid, this only adds a failed code
    // that the given lines no longer contain.
    for (const QString& code : tally.failedCodes())
        if (!containsCode(left, code))
            left.append(code);
    return left;
}

QStringList unhandledCodes(const QStringList& left, const BulkTally& tally)
{
    const QStringList failedCodes = tally.failedCodes();
    QStringList unhandled;
    for (const QString& code : left)
        if (!containsCode(failedCodes, code))
            unhandled.append(code);
    return unhandled;
}

QString bulkSummaryLine(const BulkTally& tally, int unhandled)
{
    QString text = QStringLiteral("  %1件見つかりました。").arg(tally.found.size());
    if (!tally.notFound.isEmpty())
        text += QStringLiteral("見つからなかったコード%1件。").arg(tally.notFound.size());
    if (!tally.invalid.isEmpty())
        text += QStringLiteral("正しくないコード%1件。").arg(tally.invalid.size());
    const qsizetype failed = tally.failedCodes().size();
    if (failed > 0)
        text += QStringLiteral("通信に失敗したコード%1件。").arg(failed);
    if (unhandled > 0)
        text += QStringLiteral("未処理のコード%1件。").arg(unhandled);
    // For example, 2 failed and 3 unhandled codes give 5 codes still in the list for the next 検索.
    if (failed + unhandled > 0)
        text += QStringLiteral("リストに残った%1件は、もう一度「検索」で続けられます。").arg(failed + unhandled);
    return text;
}

QString bulkSummaryText(const BulkTally& tally, const QStringList& unhandled)
{
    QString text;
    appendSection(text, QStringLiteral("見つかりました"), tally.found);
    appendSection(text, QStringLiteral("見つかりませんでした"), tally.notFound);
    appendSection(text, QStringLiteral("コードが正しくありません"), tally.invalid);
    for (const FailedCodes& group : tally.failed)
        appendSection(text, QStringLiteral("通信に失敗しました：") + failureCauseText(group.failure), group.codes,
                      detailBeyondCause(group.failure));
    appendSection(text, QStringLiteral("未処理"), unhandled);
    return text;
}

}  // namespace quillery
