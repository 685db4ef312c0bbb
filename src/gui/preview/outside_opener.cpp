/*
 * Reads OpenApp from the settings file on every call, so a changed setting applies at the next
 * link; the chosen program is started detached with the address, and only an empty setting falls
 * back to the desktop's handler.
 */
#include "preview/outside_opener.h"

#include "settings/ini_file.h"

#include <QDesktopServices>
#include <QProcess>

namespace quillery::gui {

QString readOpenAppProgram(const QString& programSettingsPath)
{
    return IniFile(programSettingsPath).readString(u"Out Soft", u"OpenApp").trimmed();
}

void openOutside(const QUrl& url, const QString& programSettingsPath, UserMessages& messages)
{
    if (url.isEmpty())
        return;
    const QString program = readOpenAppProgram(programSettingsPath);
    if (!program.isEmpty()) {
        // Only a failure to start is reported; once started, the program is not watched further.
        if (!QProcess::startDetached(program, {url.toString()}))
            messages.warning(QStringLiteral("リンク先を開くアプリケーションを起動できませんでした。\r\n%1\r\n%2")
                                 .arg(program, url.toDisplayString()));
        return;
    }
    if (!QDesktopServices::openUrl(url))
        messages.warning(QStringLiteral("ブラウザで開けませんでした。\r\n") + url.toDisplayString());
}

}  // namespace quillery::gui
