/*
 * Adapts the entry form and the bulk code list to ScanTarget, and keeps at most one scan window
 * open. Opening a window closes the previous one, and every window deletes itself when closed,
 * which the QPointer notices by turning null.
 */
#include "scan/barcode_scanning.h"

#include "collection/item_numbers.h"
#include "entry/entry_form.h"
#include "scan/scan_target.h"
#include "scan/scan_window.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

namespace quillery::gui {
namespace {

class EntryFormTarget : public ScanTarget {
public:
    explicit EntryFormTarget(TfrmEntry& form) : form_(&form) {}
    bool takesMany() const override { return false; }
    QString purpose() const override { return QStringLiteral("登録画面"); }
    void take(const QString& code) override
    {
        // The QPointer turns null when the form is deleted while the scan window is still open;
        // the code is then dropped.
        if (!form_)
            return;
        form_->setFieldText(Item::ISBN, code);
        // Emitting the search button's clicked signal runs the same lookup as pressing it.
        Q_EMIT form_->BtnBaseNetSearch->clicked();
    }

private:
    QPointer<TfrmEntry> form_;
};

class CodeListTarget : public ScanTarget {
public:
    explicit CodeListTarget(QPlainTextEdit& list) : list_(&list) {}
    bool takesMany() const override { return true; }
    QString purpose() const override { return QStringLiteral("一括登録"); }
    QStringList codesAlready() const override
    {
        // The list is read as comma text: commas and white space part codes.
        static const QRegularExpression separators(QStringLiteral("[\\s,\"]+"));
        // For example, the text 111, 222 on one line and "333" on the next gives 111, 222 and 333;
        // these seed the session's repeat check.
        return list_ ? list_->toPlainText().split(separators, Qt::SkipEmptyParts) : QStringList();
    }
    void take(const QString& code) override
    {
        if (list_)
            list_->appendPlainText(code);
    }

private:
    QPointer<QPlainTextEdit> list_;
};

}  // namespace

ScanWindow* BarcodeScanning::window() const
{
    return window_.data();
}

ScanWindow* BarcodeScanning::open(ScanWindow* window)
{
    // The old window is closed before the pointer moves on; WA_DeleteOnClose was set on it when it
    // opened, so it then deletes itself.
    if (window_)
        window_->close();
    window_ = window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
    return window;
}

ScanWindow* BarcodeScanning::scanIntoEntryForm(TfrmEntry& form)
{
    return open(new ScanWindow(std::make_unique<EntryFormTarget>(form), settingsFile_, &form));
}

ScanWindow* BarcodeScanning::scanIntoCodeList(QPlainTextEdit& list, QWidget* parent)
{
    return open(new ScanWindow(std::make_unique<CodeListTarget>(list), settingsFile_, parent));
}

}  // namespace quillery::gui
