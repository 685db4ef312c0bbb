/*
 * Writes the plug-in list. The host's own description comes first, then one line per registry
 * entry, each with four comma-separated fields ending in CRLF. The text is encoded as CP932 and
 * written atomically.
 */
#include "plugins/plugin_list_file.h"

#include "app/program_version.h"
#include "collection/comma_text.h"
#include "io/text_codec.h"

#include <QFile>

namespace quillery {
namespace {

// Replaces ASCII quotes and commas with their full-width forms, so no field text carries either.
QString listField(QString text)
{
    return text.replace(u'"', u'”').replace(u',', u'，');
}

}  // namespace

TDLLSet hostDescription()
{
    TDLLSet host;
    host.ShowName = QStringLiteral("Quillery");
    host.Author = QStringLiteral("ORVENA");
    host.Version = kProgramVersion;
    host.FilePath = QStringLiteral("quillery");
    return host;
}

WriteResult writePluginList(const PluginRegistry& registry, const QString& path)
{
    QFile::remove(path);
    QString text;
    // Runs count+1 times: i == 0 is the host line, and each later i is passed to registry.entry.
    for (int i = 0; i <= registry.count(); ++i) {
        const TDLLSet& e = i == 0 ? hostDescription() : registry.entry(i);
        const QString fields[] = {e.ShowName, e.Author, e.Version, e.FilePath};
        for (int f = 0; f < 4; ++f) {
            if (f > 0)
                text += u',';
            appendCommaTextField(text, listField(fields[f]));
        }
        text += QStringLiteral("\r\n");
    }
    return writeFileAtomically(path, encodeCp932(text));
}

}  // namespace quillery
