/*
 * Gives every plug-in the same plumbing around its exported entry points. It copies description
 * texts into the host's fixed buffers, finds the .ini that sits beside the plug-in's own shared
 * object, reads the service address from that file, downloads through the host into a scratch
 * file, and writes or deletes the exchange file. The fetch puts its scratch file next to the
 * exchange file, so callers decode the exchange path before any download.
 */
#include "plugin_support.h"

#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "settings/ini_file.h"
#include "quillery/plugin.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <dlfcn.h>

namespace quillery::plugins {

namespace {

void copyInfo(char* buffer, const char* text, unsigned short size)
{
    // strncpy leaves no terminator when the text fills size - 1 bytes or more, so the last byte is
    // set by hand; an 80-byte text in a 64-byte buffer keeps 63 bytes.
    std::strncpy(buffer, text, size - 1);
    buffer[size - 1] = '\0';
}

}  // namespace

void fillPluginInfo(const PluginInfo& info, char* worker, char* name, char* author, char* version, char* kind,
                    unsigned short size)
{
    copyInfo(worker, info.worker, size);
    copyInfo(name, info.name, size);
    copyInfo(author, info.author, size);
    copyInfo(version, info.version, size);
    copyInfo(kind, info.kind, size);
}

QString companionIniPath(const void* anyFunction)
{
    Dl_info info{};
    // dladdr maps any address inside a loaded object to that object's file, so any function of the
    // plug-in finds its own .so; on failure the path is empty.
    if (!dladdr(anyFunction, &info) || !info.dli_fname)
        return {};
    QString path = QFile::decodeName(info.dli_fname);
    if (path.endsWith(QStringLiteral(".so")))
        path.chop(3);
    return path + QStringLiteral(".ini");
}

QString serviceBaseUrl(const void* anyFunction, const QString& fallback)
{
    QString base = IniFile(companionIniPath(anyFunction)).readString(u"Service", u"BaseUrl", fallback).trimmed();
    if (base.isEmpty())
        base = fallback;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

std::optional<QByteArray> fetchThroughHost(const QString& exchangeFile, const QString& address)
{
    const QString scratch = exchangeFile + QStringLiteral(".download");
    const QByteArray target = QFile::encodeName(scratch);
    const QByteArray url = address.toUtf8();
    const bool done = HTTPBinaryDownloadFunc(target.constData(), url.constData());
    bool exists = false;
    const QByteArray body = readWholeFile(scratch, &exists);
    // The scratch file is removed on success and on failure alike, before the result is judged.
    QFile::remove(scratch);
    if (!done || body.isEmpty())
        return std::nullopt;
    return body;
}

void writeExchangeLines(const QString& exchangeFile, const QStringList& lines)
{
    if (lines.isEmpty()) {
        QFile::remove(exchangeFile);
        return;
    }
    writeFileAtomically(exchangeFile, encodeUtf8WithBom(joinLinesCrLf(lines)));
}

}  // namespace quillery::plugins
