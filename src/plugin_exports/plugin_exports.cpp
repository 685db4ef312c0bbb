// The host services as plug-ins see them: C functions exported by name from
// every executable that runs plug-ins (the program, the command-line tool and
// the test programs link this file and export their symbols). Each only
// converts the C arguments and hands on to PluginServices.

#include "plugins/host_services.h"
#include "quillery/plugin.h"

#include <QFile>
#include <cstring>

using quillery::CodeCheck;
using quillery::pluginServices;

namespace {

// A null pointer from a plug-in becomes an empty QString, so the services never receive null; the
// bytes are read as UTF-8.
QString text(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// Paths are decoded with the local file-name encoding rather than UTF-8, so a name a plug-in took
// from the file system names the same file here; null becomes an empty path.
QString path(const char* utf8)
{
    return utf8 ? QFile::decodeName(utf8) : QString();
}

}  // namespace

extern "C" {

bool InternetConnectFunc(const char* address)
{
    return pluginServices().internetConnect(text(address));
}

// Copies the head that downloadHead returns into the caller's buffer and ends it with a zero byte;
// with a null buffer, or when the download fails, the buffer is left untouched.
void HTTPBDownloadFunc(char** buffer, const char* address)
{
    if (!buffer || !*buffer)
        return;
    const std::optional<QByteArray> head = pluginServices().downloadHead(text(address));
    if (!head)
        return;
    // head->size() bytes are copied and the zero byte goes right after them, so the buffer needs
    // room for one byte more than the head.
    std::memcpy(*buffer, head->constData(), size_t(head->size()));
    (*buffer)[head->size()] = '\0';
}

void HTTPDownloadFunc(const char* targetPath, const char* address)
{
    pluginServices().download(path(targetPath), text(address));
}

bool HTTPBinaryDownloadFunc(const char* targetPath, const char* address)
{
    return pluginServices().binaryDownload(path(targetPath), text(address));
}

bool HTTPFlagDownloadFunc(const char* targetPath, const char* address, uint32_t /*flags*/)
{
    return pluginServices().binaryDownload(path(targetPath), text(address));
}

void RefreshFunc(void)
{
    pluginServices().refresh();
}

bool ExportFunc(const char* sourcePath, const char* targetPath)
{
    return pluginServices().exportFile(path(sourcePath), path(targetPath));
}

bool SelectExportFunc(const char* targetPath)
{
    return pluginServices().exportSearchResults(path(targetPath));
}

void InportFunc(const char* filePath)
{
    pluginServices().importRecordFile(path(filePath));
}

const char* ISBNChkFunc(const char* code)
{
    // The ISBN, JAN and ASIN checks all go through checkCode and differ only in the CodeCheck
    // kind; the pointer returned is checkCode's own.
    return pluginServices().checkCode(CodeCheck::Isbn, text(code));
}

const char* JANChkFunc(const char* code)
{
    return pluginServices().checkCode(CodeCheck::Jan, text(code));
}

const char* ASINChkFunc(const char* code)
{
    return pluginServices().checkCode(CodeCheck::Asin, text(code));
}

bool PluginListFunc(const char* targetPath)
{
    return pluginServices().writePluginList(path(targetPath));
}

void AcquireCDShow(const char* filePath)
{
    pluginServices().acquireCodes(path(filePath));
}

void EucSjisFunc(const char* filePath)
{
    pluginServices().eucToSjis(path(filePath));
}

void DllMessageAmazonEnd(const char* message)
{
    pluginServices().shopEndMessage(text(message));
}

void WaitWindowView(const char* caption)
{
    pluginServices().openWaitWindow(text(caption));
}

bool WaitBarView(int32_t current, int32_t maximum)
{
    return pluginServices().showWaitProgress(current, maximum);
}

void WaitWindowClose(void)
{
    pluginServices().closeWaitWindow();
}

}  // extern "C"
