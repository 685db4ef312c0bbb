/*
 * Checks a stored plug-in name step by step. It strips an old folder prefix, then refuses absolute
 * and drive paths, folder separators, dot names and control characters, each with its own reason.
 * Only a name that passes every step is returned.
 */
#include "plugins/plugin_file_name.h"

#include "io/file_error.h"
#include "plugins/acquisition_settings.h"

namespace quillery {

PluginFileName checkedPluginFileName(QStringView stored)
{
    const QString name = stripPluginFolder(stored);
    // Naming nothing is not a refusal, so both fields stay empty.
    if (name.isEmpty())
        return {};
    // This test comes before the separator test so that "/tmp/x.so" gets the "outside the folder"
    // reason.
    if (name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u":\\") || name.contains(u":/"))
        return {{}, QStringLiteral("プラグインフォルダの外のファイルを指しています。")};
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        return {{}, QStringLiteral("フォルダを含む名前です。プラグインフォルダのファイル名だけを使えます。")};
    // Refuses characters below 0x20 and DEL (0x7F).
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {{}, QStringLiteral("ファイル名に使えない文字を含んでいます。")};
    return {name, {}};
}

QString refusedPluginNameMessage(const QString& settingsFile, QStringView stored, const QString& reason)
{
    return fileFailureMessage(QStringLiteral("プラグインのファイル名「%1」を使えないため、このプラグインを読み込みません。")
                                  .arg(stored.toString()),
                              settingsFile, reason);
}

}  // namespace quillery
