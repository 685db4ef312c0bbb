#pragma once
// Opening an address outside the program: with the program the user chose
// for it (OpenApp, section "Out Soft" of the program-wide Setting.ini), else
// with the desktop's handler for the address. The program is started with
// the address as its one argument, never through a shell.

#include "app/user_messages.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace quillery::gui {

// What the preview and the list popups call to open an address.
using LinkOpener = std::function<void(const QUrl&)>;

// The program OpenApp names; empty for the desktop's handler.
QString readOpenAppProgram(const QString& programSettingsPath);

// Opens `url`; a failure is reported as a warning naming the program or the
// address.
void openOutside(const QUrl& url, const QString& programSettingsPath, UserMessages& messages);

}  // namespace quillery::gui
