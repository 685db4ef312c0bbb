#pragma once
// Scanning bar codes into the entry form's code field and into the bulk
// registration's code list: the main window owns one of these and opens the
// scan window for the one or the other.

#include <QPointer>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace quillery::gui {

class ScanWindow;
class TfrmEntry;

class BarcodeScanning {
public:
    // `settingsFile`: the program-wide settings (the camera chosen).
    explicit BarcodeScanning(const QString& settingsFile) : settingsFile_(settingsFile) {}

    // The first code read goes into the form's code field and is looked up,
    // as Enter in that field does.
    ScanWindow* scanIntoEntryForm(TfrmEntry& form);
    // Every new code read goes to the end of the list, one a line.
    ScanWindow* scanIntoCodeList(QPlainTextEdit& list, QWidget* parent);
    // The scan window while it is open.
    ScanWindow* window() const;

private:
    ScanWindow* open(ScanWindow* window);

    QString settingsFile_;
    QPointer<ScanWindow> window_;
};

}  // namespace quillery::gui
