#include "bulk/code_fetch.h"

#include "app/stop_flag.h"
#include "bulk/bulk_requests.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "plugins/collection_services_hold.h"
#include "plugins/lookup_state.h"
#include "plugins/service_report.h"

#include <QFile>

#include <algorithm>

namespace quillery {
namespace {

// Shops that want their own end message get it only when they are asked.
void noteShopPlugin(const CodeFetchPlugin& plugin)
{
    if (plugin.path.contains(QStringLiteral("amazon"), Qt::CaseInsensitive))
        processShopMessageFlag().set();
}

// The codes of the exchange file. A line beginning with "#" is a note of the
// plug-in, not a code: "#cut <total>" says its limit cut a list of <total>.
QStringList exchangeCodes(const QString& exchangeFile, CodeFetchOutcome& outcome)
{
    bool exists = false;
    const QByteArray bytes = readWholeFile(exchangeFile, &exists);
    QStringList codes;
    if (!exists)
        return codes;
    const QString text = decodeText(bytes);
    for (QStringView line : splitLines(text)) {
        line = line.trimmed();
        if (line.startsWith(u"#cut ")) {
            outcome.cutTotals.append(line.sliced(5).trimmed().toLongLong());
        } else if (!line.isEmpty() && !line.startsWith(u'#')) {
            codes.append(line.toString());
        }
    }
    return codes;
}

QString cutNote(const CodeFetchOutcome& outcome)
{
    if (outcome.cutTotals.isEmpty())
        return {};
    const qint64 largest = *std::max_element(outcome.cutTotals.begin(), outcome.cutTotals.end());
    return QStringLiteral("（該当が多いため、検索結果 %1件のうち一部だけを取得しました。条件を絞ってください）").arg(largest);
}

// One worker call; its codes go to the bulk code list.
bool askPlugin(const QString& request, const CodeFetchPlugin& plugin, const PluginCallContext& context,
               UserMessages& messages, BulkRunView& view, CodeFetchOutcome& outcome)
{
    // What an earlier call left in the file is not this request's answer.
    QFile::remove(context.exchangeFile);
    beginServiceReport();
    const bool ran = RunPluginWorker(plugin.path, plugin.workerName, request, context, messages);
    const ServiceReport report = takeServiceReport();
    if (!ran)
        return false;
    outcome.ran = true;
    if (report.failure && !outcome.failure)
        outcome.failure = report.failure;
    const QStringList codes = exchangeCodes(context.exchangeFile, outcome);
    if (!codes.isEmpty())
        view.appendCodes(codes);
    outcome.codes += int(codes.size());
    return true;
}

}  // namespace

QString codeFetchSummary(const CodeFetchOutcome& outcome, const QString& pluginName)
{
    if (!outcome.ran)
        return {};
    const QString got = outcome.codes > 0 ? QStringLiteral("%1件のコードを取得しました。").arg(outcome.codes) + cutNote(outcome)
                                          : QStringLiteral("コードは見つかりませんでした。");
    if (!outcome.failure)
        return QStringLiteral("  ") + got;
    if (outcome.failure->cause == FailureCause::Stopped)
        return QStringLiteral("  中止しました。") + (outcome.codes > 0 ? got : QString());
    return QStringLiteral("  【%1】 で通信に失敗しました：%2。").arg(pluginName, failureCauseText(*outcome.failure))
           + (outcome.codes > 0 ? got : QString());
}

CodeFetchOutcome runCodeFetch(const CodeFetchRequest& request, const CodeFetchPlugin& plugin,
                              const PluginCallContext& context, UserMessages& messages, BulkRunView& view)
{
    const CollectionServicesHold hold;
    CodeFetchOutcome outcome;
    noteShopPlugin(plugin);
    if (!request.newReleases) {
        view.showPlugin(plugin.showName);
        view.showProgress(1, 1);
        askPlugin(keywordRequest(request.title, request.author, request.publisher), plugin, context, messages, view,
                  outcome);
        view.showPlugin(QString());
        return outcome;
    }
    if (const QString refusal = newReleaseRefusal(plugin.newReleases, request.year, request.month);
        !refusal.isEmpty()) {
        messages.information(refusal);
        return outcome;
    }
    const int count = int(request.authors.size());
    for (int i = 0; i < count; ++i) {
        if (processStopFlag().isSet())
            break;
        view.showPlugin(plugin.showName);
        view.showProgress(i + 1, count);
        if (!askPlugin(newReleaseRequest(request.authors[i], request.year, request.month), plugin, context, messages,
                       view, outcome))
            break;  // a plug-in that cannot run fails the same way for every author
    }
    view.showPlugin(QString());
    return outcome;
}

}  // namespace quillery
