#pragma once
// The window of ツール → ポケット目録: turns the pocket catalogue on and off,
// chooses its port and network, shows its address as text and as a QR code
// for a phone's camera, and makes a new token.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quillery::gui {

class PocketService;

class PocketWindow : public QDialog {
    Q_OBJECT
public:
    PocketWindow(PocketService& service, QWidget* parent = nullptr);

    QCheckBox* chkEnabled = nullptr;
    QSpinBox* spnPort = nullptr;
    QRadioButton* rdoThisComputer = nullptr;
    QRadioButton* rdoHomeNetwork = nullptr;
    QLineEdit* edtAddress = nullptr;
    QLabel* lblQrCode = nullptr;
    QPushButton* btnNewToken = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblTokenNote = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void buildControls();
    void connectControls();
    // Shows the catalogue's state: every control follows it.
    void showState();
    void showAddress();
    void growToFitNotes();

    PocketService& service_;
};

}  // namespace quillery::gui
