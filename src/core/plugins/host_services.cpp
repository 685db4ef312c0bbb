#include "plugins/host_services.h"

#include "app/stop_flag.h"
#include "collection/undo_snapshot.h"
#include "entry/product_codes.h"
#include "exchange/record_file_writer.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "plugins/collection_services_hold.h"
#include "plugins/euc_sjis.h"
#include "plugins/http_download.h"
#include "plugins/lookup_state.h"
#include "plugins/plugin_list_file.h"
#include "plugins/returned_texts.h"
#include "plugins/service_report.h"

#include <QFile>
#include <QFileInfo>

namespace quillery {
namespace {

// Messages of a service go to the window as warnings: the service may run on
// a lookup thread, where only PluginWindow may reach the user.
class WindowMessages : public UserMessages {
public:
    explicit WindowMessages(PluginWindow& window) : window_(window) {}
    MessageAnswer show(MessageKind, const QString& text, MessageButtons buttons) override
    {
        window_.warning(text);
        return affirmativeAnswer(buttons);
    }

private:
    PluginWindow& window_;
};

}  // namespace

PluginServices& pluginServices()
{
    static PluginServices services;
    return services;
}

void PluginServices::setProxy(const ProxySet& proxy)
{
    const QMutexLocker lock(&mutex_);
    proxy_ = proxy;
}

ProxySet PluginServices::proxy() const
{
    const QMutexLocker lock(&mutex_);
    return proxy_;
}

void PluginServices::setRegistry(const PluginRegistry& registry)
{
    const QMutexLocker lock(&mutex_);
    registry_ = registry;
}

PluginRegistry PluginServices::registry() const
{
    const QMutexLocker lock(&mutex_);
    return registry_;
}

void PluginServices::setWindow(PluginWindow* window)
{
    const QMutexLocker lock(&mutex_);
    window_ = window;
}

PluginWindow& PluginServices::window()
{
    const QMutexLocker lock(&mutex_);
    return window_ ? *window_ : noWindow_;
}

void PluginServices::putPendingCodeBack()
{
    const QString code = processPendingCode().take();
    if (!code.isEmpty())
        window().appendBulkCodes({code});
}

bool PluginServices::internetConnect(const QString& address)
{
    const HttpResult r = httpGet(proxy(), address, [](QByteArrayView) { return false; });
    if (!r.failure)
        return true;
    noteServiceFailure(*r.failure);
    putPendingCodeBack();
    return false;
}

std::optional<QByteArray> PluginServices::downloadHead(const QString& address)
{
    QByteArray head;
    const HttpResult r = httpGet(proxy(), address, [&](QByteArrayView chunk) {
        const qsizetype zero = chunk.indexOf('\0');
        head.append(zero < 0 ? chunk : chunk.first(zero));
        return head.size() < 255;  // the rest would be cut off anyway
    });
    if (r.failure) {
        noteServiceFailure(*r.failure);
        return std::nullopt;
    }
    head.truncate(255);
    return head;
}

void PluginServices::download(const QString& targetPath, const QString& address)
{
    HttpResult result;
    DownloadToFile(proxy(), targetPath, address, &result);
    if (result.failure)
        noteServiceFailure(*result.failure);
}

bool PluginServices::binaryDownload(const QString& targetPath, const QString& address)
{
    HttpResult result;
    const bool made = DownloadToFile(proxy(), targetPath, address, &result);
    // A request that failed still reports true when its (empty) file was
    // made (old plug-ins expect it), but the failure stops the bulk run: the
    // code goes back to the list so that it is not lost without a record.
    // So does a code whose answer a stop cut off: it was never looked up.
    if (result.failure) {
        noteServiceFailure(*result.failure);
        putPendingCodeBack();
    }
    return made;
}

// A reload or an import during a run would rebind or rewrite the collection
// under it: refused, and said once per run.
bool PluginServices::refusedDuringRun(const QString& service)
{
    if (!CollectionServicesHold::active())
        return false;
    if (CollectionServicesHold::firstRefusal())
        window().warning(QStringLiteral("検索・一括登録の実行中のため、プラグインからの%1は行いませんでした。\r\n"
                                        "実行が終わってから、もう一度行ってください。")
                             .arg(service));
    return true;
}

void PluginServices::refresh()
{
    if (refusedDuringRun(QStringLiteral("再読み込みの依頼")))
        return;
    window().reload();
}

bool PluginServices::exportFile(const QString& sourcePath, const QString& targetPath)
{
    WindowMessages messages(window());
    return CopyFileReplacing(sourcePath, targetPath, messages);
}

bool PluginServices::exportSearchResults(const QString& targetPath)
{
    // The old file goes first: a plug-in that finds one after a false must
    // not take it for this answer.
    QFile::remove(targetPath);
    const std::optional<RecordTable> found = window().searchResultRecords();
    if (!found)
        return false;
    // An empty list writes no file, as every record file export does.
    const WriteResult written = SaveRecordsAs(*found, targetPath, QStringLiteral("UNICODE"));
    if (!written)
        window().warning(QStringLiteral("検索結果を書き込めませんでした。\r\n%1\r\n%2").arg(targetPath, written.error));
    return written.ok;
}

void PluginServices::importRecordFile(const QString& path)
{
    if (refusedDuringRun(QStringLiteral("データの取り込み（") + path + QStringLiteral("）")))
        return;
    window().importRecordFile(path);
}

const char* PluginServices::checkCode(CodeCheck check, const QString& code)
{
    const QString previous = processPendingCode().take();
    const QString normalised = check == CodeCheck::Isbn ? ISBNCD(code) : check == CodeCheck::Jan ? JANCD(code)
                                                                                                 : ASINCD(code);
    noteCodeCheck(!normalised.isEmpty());
    if (normalised.isEmpty())
        return nullptr;
    const char* text = keepReturnedText(normalised.toUtf8());
    // The code as the plug-in passed it: that is what the bulk list holds.
    // The next plug-in of the same lookup checks the code again after the
    // first took it off the list; it stays pending, so that a failure of
    // any plug-in of the priority list still puts it back.
    if (window().takeBulkCode(code) || previous.compare(code, Qt::CaseInsensitive) == 0)
        processPendingCode().set(code);
    window().letEventsRun();
    return text;
}

void PluginServices::acquireCodes(const QString& path)
{
    bool exists = false;
    const QByteArray bytes = readWholeFile(path, &exists);
    if (!exists)
        return;
    QStringList codes;
    const QString text = decodeText(bytes);
    for (const QStringView line : splitLines(text))
        codes.append(line.toString());
    window().appendBulkCodes(codes);
    window().showBulkPage();
}

bool PluginServices::writePluginList(const QString& path)
{
    PluginRegistry snapshot = registry();
    if (const WriteResult written = quillery::writePluginList(snapshot, path); !written)
        window().warning(QStringLiteral("プラグイン一覧を書き込めませんでした。\r\n%1\r\n%2").arg(path, written.error));
    return true;
}

void PluginServices::eucToSjis(const QString& path)
{
    QString error;
    if (!convertFileEucToSjis(path, &error))
        window().warning(QStringLiteral("文字コードを変換できませんでした。\r\n%1\r\n%2").arg(path, error));
}

void PluginServices::shopEndMessage(const QString& text)
{
    if (!processShopMessageFlag().isSet())
        return;
    window().warning(text);
    processStopFlag().set();
}

void PluginServices::openWaitWindow(const QString& caption)
{
    window().openWaitWindow(caption);
    window().letEventsRun();
    processStopFlag().clear();
    processShopMessageFlag().clear();
}

bool PluginServices::showWaitProgress(qint64 current, qint64 maximum)
{
    return window().showWaitProgress(current, maximum);
}

void PluginServices::closeWaitWindow()
{
    window().letEventsRun();
    window().closeWaitWindow();
}

}  // namespace quillery
