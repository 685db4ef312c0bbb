#pragma once
// Texts from the collection, the settings files, plug-ins and the network
// show as they are written. Qt guesses rich text wherever a widget's text
// format is left to it (labels, message boxes, tool tips), so a title
// "<b>x</b>" would show a bold "x". Every start of the program installs one
// guard for the whole application:
// - a label that has not chosen a format of its own shows plain text (the
//   two labels that show a link of the program's own choose rich text);
// - a tool tip that Qt would take for rich text is shown as the plain text
//   it is, for widgets and for the cells of item views alike.

class QApplication;

namespace quillery::gui {

void installPlainTextGuard(QApplication& app);

}  // namespace quillery::gui
