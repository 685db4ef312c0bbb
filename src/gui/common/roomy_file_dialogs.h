#pragma once
// Qt's own file dialog opens at a size where the columns of its list (name,
// size, type, date) are cut. Every start of the program installs one guard
// that opens each file dialog large enough to show them, and never larger
// than its screen.

class QApplication;

namespace quillery::gui {

void installRoomyFileDialogs(QApplication& app);

}  // namespace quillery::gui
