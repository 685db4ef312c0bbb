#include "bulk/bulk_lookup.h"

#include "app/stop_flag.h"
#include "collection/comma_text.h"
#include "io/atomic_file.h"
#include "io/file_error.h"
#include "io/text_codec.h"
#include "plugins/collection_services_hold.h"
#include "plugins/lookup_state.h"
#include "plugins/service_report.h"
#include "plugins/plugin_record.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace quillery {
namespace {

// A record the plug-in wrote over several lines (a memo with line breaks)
// is one volume: its lines are joined into one.
QString joinedExchangeText(const QString& exchangeFile)
{
    bool exists = false;
    const QByteArray bytes = readWholeFile(exchangeFile, &exists);
    if (!exists)
        return {};
    const QString text = decodeText(bytes);
    QString joined;
    for (QStringView line : splitLines(text))
        joined += line;
    return joined;
}

}  // namespace

QStringList bulkCodes(const QString& listText)
{
    QStringList codes;
    for (QString& code : splitCommaText(listText))
        if (!code.isEmpty())
            codes.append(std::move(code));
    return codes;
}

QString bulkResultPath(const QString& exchangeFile)
{
    return exchangeFile + QStringLiteral("01");
}

QString replaceExchangeFile(const QStringList& lines, const QString& exchangeFile)
{
    const QString resultPath = bulkResultPath(exchangeFile);
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    if (const WriteResult written = writeFileAtomically(resultPath, encodeUtf16LeWithBom(text)); !written)
        return fileFailureMessage(QStringLiteral("一括登録の結果を保存できませんでした。"), resultPath, written.error);
    // The rename replaces the exchange file in one step: there is never a
    // moment without one of the two files.
    if (std::rename(QFile::encodeName(resultPath).constData(), QFile::encodeName(exchangeFile).constData()) != 0)
        return fileFailureMessage(QStringLiteral("一括登録の結果を保存できませんでした。"), exchangeFile,
                                  fileErrorReason(errno));
    syncFolder(QFileInfo(exchangeFile).absolutePath());
    return {};
}

QString refusedAnswersMessage(const QStringList& refused)
{
    if (refused.isEmpty())
        return {};
    return QStringLiteral("プラグインの結果を読み込めなかったコードがあります。これらのコードの結果は登録されません。\r\n"
                          "ほかのコードの結果はそのまま残っています。\r\n\r\n")
           + refusedRecordsText(refused);
}

BulkLookupOutcome runBulkLookup(const QStringList& codes, const BulkLookupPlugin& plugin,
                                const PluginCallContext& context, UserMessages& messages, BulkRunView& view,
                                const QStringList& keptLines)
{
    const CollectionServicesHold hold;
    BulkLookupOutcome outcome;
    processStopFlag().clear();
    processShopMessageFlag().clear();
    QFile::remove(bulkResultPath(context.exchangeFile));
    const bool shop = plugin.path.contains(QStringLiteral("amazon"), Qt::CaseInsensitive);
    QStringList results = keptLines;
    for (const QString& code : codes) {
        view.showPlugin(plugin.showName);
        if (processStopFlag().isSet()) {
            outcome.stopped = true;
            break;
        }
        if (shop)
            processShopMessageFlag().set();
        // A plug-in that finds nothing may leave the file alone: the last
        // code's record must not be taken for this one's.
        QFile::remove(context.exchangeFile);
        ++outcome.handled;
        PluginAttempt attempt{plugin.showName};
        beginServiceReport();
        attempt.ran = RunPluginWorker(plugin.path, plugin.workerName, code, context, messages);
        attempt.report = takeServiceReport();
        // A plug-in that cannot be run fails alike for every code: one
        // message, not one per code.
        if (!attempt.ran)
            break;
        // Checked as it arrives: a line that would shift its values is left
        // out for its code, and every other code's volume is kept.
        const PluginRecord checked = checkPluginRecord(joinedExchangeText(context.exchangeFile));
        const bool found = checked.kind == PluginRecord::Kind::Record;
        outcome.tally.add(code, judgeCode(found, {attempt}));
        if (checked.kind == PluginRecord::Kind::Refused) {
            outcome.refused.append(code + QStringLiteral("：") + checked.reason);
            continue;
        }
        if (!found)
            continue;
        results.append(checked.line);
        ++outcome.found;
    }
    if (processStopFlag().isSet())
        outcome.stopped = true;
    view.showPlugin(QString());
    outcome.error = replaceExchangeFile(results, context.exchangeFile);
    return outcome;
}

}  // namespace quillery
