#include "plugins/code_lookup.h"

#include "app/stop_flag.h"
#include "collection/collection_store.h"
#include "entry/lookup_candidates.h"
#include "plugins/collection_services_hold.h"
#include "plugins/lookup_state.h"

#include <QFile>

namespace quillery {
namespace {

bool dateIsEmpty(const LookupResult& r, int yearItem)
{
    return r.fields[yearItem].isEmpty() && (r.fields[yearItem + 1].isEmpty() || r.fields[yearItem + 1] == u"**")
           && (r.fields[yearItem + 2].isEmpty() || r.fields[yearItem + 2] == u"**");
}

// The items a lookup may fill in a form (a date by its year item).
bool isFetchableItem(int item)
{
    for (int row = 0; row < kFetchableEntryItems; ++row)
        if (itemsOfEntryIndex(row).front() == item)
            return true;
    return false;
}

// Fills the empty fields of the result from `found`; the fetchable items it
// filled (a record's own bookkeeping, such as its user category, is no
// answer of the service).
QList<int> fillEmptyFields(LookupResult& r, const TBase& found)
{
    QList<int> filled;
    for (int item = 1; item <= kLastItem; ++item) {
        if (isDateMonthItem(item) || isDateDayItem(item))
            continue;
        if (isDateYearItem(item)) {
            if (dateIsEmpty(r, item) && !found.text(item).isEmpty()) {
                for (int part = 0; part < 3; ++part)
                    r.fields[item + part] = found.text(item + part).toString();
                if (isFetchableItem(item))
                    filled.append(item);
            }
            continue;
        }
        if (r.fields[item].isEmpty() && !found.text(item).isEmpty()) {
            r.fields[item] = found.text(item).toString();
            if (isFetchableItem(item))
                filled.append(item);
        }
    }
    return filled;
}

// The second bar code of a book: "192", the classification code, the price
// and a check digit.
void applyTwoRowBarcode(LookupResult& r, const QString& code)
{
    const std::optional<TwoRowBarcode> two = splitTwoRowBarcode(code);
    if (!two)
        return;
    if (r.fields[Item::KindCD].isEmpty())
        r.fields[Item::KindCD] = two->classification;
    if (r.fields[Item::Price].isEmpty())
        r.fields[Item::Price] = two->price;
    r.fields[Item::ISBN] = two->isbn;
}

}  // namespace

QList<LookupPlugin> lookupPlugins(const QList<TDLLSet>& priorityList, const AcquisitionSettings& settings,
                                  const QString& pluginFolder)
{
    QList<LookupPlugin> plugins;
    if (priorityList.isEmpty()) {
        // The default plug-in by its fixed name; the name shown is the
        // PackageSearch setting's.
        plugins.append({pluginFolder + QString::fromUtf16(kDefaultLookupPluginFile),
                        QString::fromUtf16(kDefaultWorkerName), settings.packageSearch.ShowName});
        return plugins;
    }
    for (const TDLLSet& p : priorityList)
        plugins.append({pluginFolder + p.FilePath, p.FuncName, p.ShowName});
    return plugins;
}

std::optional<TwoRowBarcode> splitTwoRowBarcode(const QString& code)
{
    if (code.size() != 26)
        return std::nullopt;
    bool ok = false;
    const int price = code.mid(20, 5).toInt(&ok);
    return TwoRowBarcode{code.left(13), code.mid(16, 4), QString::number(ok ? price : 0)};
}

bool wantsShopMessage(const QList<TDLLSet>& priorityList)
{
    return priorityList.isEmpty()
           || (priorityList.size() == 1 && priorityList.front().FilePath.contains(QLatin1String("amazon")));
}

QList<PluginAttempt> runLookupLoop(const QString& code, const QList<LookupPlugin>& plugins,
                                   const PluginCallContext& context, UserMessages& messages,
                                   const LookupProgress& progress, const LookupResultsTaker& takeResults,
                                   const LookupComplete& complete)
{
    const CollectionServicesHold hold;
    QList<PluginAttempt> attempts;
    for (int i = 0; i < plugins.size(); ++i) {
        if (progress)
            progress(i, int(plugins.size()), plugins[i]);
        if (processStopFlag().isSet())
            break;
        // A plug-in that finds nothing may leave the file alone: what an
        // earlier run left there must not pass for this code's record.
        QFile::remove(context.exchangeFile);
        PluginAttempt attempt{plugins[i].showName};
        beginServiceReport();
        attempt.ran = RunPluginWorker(plugins[i].path, plugins[i].workerName, code, context, messages);
        attempt.report = takeServiceReport();
        attempts.append(attempt);
        if (!attempt.ran)
            continue;
        if (!takeResults())
            break;
        if (complete && complete())
            break;
    }
    return attempts;
}

LookupResult runCodeLookup(const QString& code, const QList<LookupPlugin>& plugins, const PluginCallContext& context,
                           UserMessages& messages, const LookupProgress& progress,
                           const std::optional<std::array<bool, kFetchableEntryItems>>& permissions)
{
    LookupResult result;
    for (const LookupPlugin& plugin : plugins)
        result.sources.append({plugin, SourceAnswer::NotAsked, {}});
    int current = -1;
    result.attempts = runLookupLoop(
        code, plugins, context, messages,
        [&](int position, int count, const LookupPlugin& plugin) {
            // A plug-in that never reaches its results could not be run; a
            // stop already set means it will not run at all.
            current = position;
            if (!processStopFlag().isSet())
                result.sources[position].answer = SourceAnswer::PluginFailed;
            if (progress)
                progress(position, count, plugin);
        },
        [&] {
            LookupSourceReport& source = result.sources[current];
            RecordTable found;
            if (!LoadExchangeRecords(context.exchangeFile, found, messages)) {
                source.answer = SourceAnswer::PluginFailed;
                return false;
            }
            if (found.empty()) {
                source.answer = processStopFlag().isSet() ? SourceAnswer::Failed : SourceAnswer::NotFound;
                return true;
            }
            result.found = true;
            source.answer = SourceAnswer::Found;
            source.filledItems = fillEmptyFields(result, found.front());
            return true;
        },
        [&] {
            if (!permissions)
                return false;
            result.complete = permittedFieldsFilled(result.fields, *permissions);
            return result.complete;
        });
    if (result.found)
        applyTwoRowBarcode(result, code);
    result.verdict = judgeCode(result.found, result.attempts);
    return result;
}

}  // namespace quillery
