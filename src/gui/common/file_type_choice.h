#pragma once
// Which of its file types a file dialog's user chose. The dialog reports its
// own copy of the type: blanks normalised (an ideographic space comes back as
// a plain one) and, with the patterns hidden, without them — so the type the
// program set cannot be looked up as it was written.

class QFileDialog;
class QString;

namespace quillery::gui {

// The position of a type the dialog reported (as `filterSelected` or
// `selectedNameFilter` give it) among its types; -1 for none.
int fileTypeIndex(const QFileDialog& dialog, const QString& reported);
// The position of the chosen type.
int chosenFileTypeIndex(const QFileDialog& dialog);

}  // namespace quillery::gui
