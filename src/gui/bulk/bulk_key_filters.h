#pragma once
// The keys the bulk registration page's fields accept.

class QLineEdit;
class QPlainTextEdit;

namespace quillery::gui {

// The code list: "*" and "+" (a number pad's keys next to the digits, where
// a check digit X is typed) enter "X".
void installCodeMemoKeyFilter(QPlainTextEdit* memo);

// Year and month: digits, Backspace, Ctrl+V and Ctrl+C only; any other
// typed character is refused with a beep. With `advanceWhenFull` the focus
// moves on once the field is full.
void installDigitKeyFilter(QLineEdit* edit, bool advanceWhenFull);

}  // namespace quillery::gui
