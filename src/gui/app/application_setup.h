#pragma once
// What every start of the desktop program does before its first window, the
// tests included: its names and icon, Qt's own dialogs and buttons in
// Japanese whatever the process locale is, file dialogs that show their
// columns (common/roomy_file_dialogs.h), and plain text for every value a
// widget shows (common/plain_text.h).

class QApplication;

namespace quillery::gui {

// Before the QApplication: Qt's file dialog writes dates by the system
// locale, which Qt reads from the environment once.
void preferJapaneseSystemLocale();
void setUpApplication(QApplication& app);

}  // namespace quillery::gui
