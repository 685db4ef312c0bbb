#pragma once
// The OK and Cancel buttons the settings dialogs share: "OK(&O)" (default,
// `btnOK`) and "ｷｬﾝｾﾙ(&C)" (`btnCancel`), wired to accept and reject.

class QDialog;
class QDialogButtonBox;

namespace quillery::gui {

QDialogButtonBox* addOkCancelButtons(QDialog* dialog);

}  // namespace quillery::gui
