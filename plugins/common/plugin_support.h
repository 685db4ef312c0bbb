#pragma once
// What the shipped plug-ins share: their description for the host, where
// their companion settings file is,
// fetching through the host's download service, and writing the exchange
// file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace quillery::plugins {

// Fills the five description buffers of funcGetInfo (each `size` bytes,
// texts cut to fit and always terminated).
struct PluginInfo {
    const char* worker;
    const char* name;
    const char* author;
    const char* version;
    const char* kind;
};
void fillPluginInfo(const PluginInfo& info, char* worker, char* name, char* author, char* version, char* kind,
                    unsigned short size);

// The companion settings file of the plug-in that contains `anyFunction`
// (its own file name with ".so" replaced by ".ini").
QString companionIniPath(const void* anyFunction);

// [Service] BaseUrl of the companion file without a trailing "/", or
// `fallback` when it has none.
QString serviceBaseUrl(const void* anyFunction, const QString& fallback);

// The body of `address`, fetched through the host (its proxy settings, time-
// outs and stop button apply) into a scratch file beside the exchange file.
// Nothing when the host reported a failure or the body is empty.
std::optional<QByteArray> fetchThroughHost(const QString& exchangeFile, const QString& address);

// Replaces the exchange file with `lines` (UTF-8 with byte-order mark, CR LF);
// no lines deletes it, which the host reads as "nothing found".
void writeExchangeLines(const QString& exchangeFile, const QStringList& lines);

}  // namespace quillery::plugins
