// The scan window's place in the main window: the bulk registration page's
// button, and the one scanner the entry form asks for as well.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "scan/barcode_scanning.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace quillery::gui {

BarcodeScanning& MainWindow::scanning()
{
    if (!scanning_)
        scanning_ = std::make_unique<BarcodeScanning>(paths_.programSettings);
    return *scanning_;
}

void MainWindow::connectScanCommands()
{
    connect(pages_->BtnDLScan, &QPushButton::clicked, this,
            [this] { scanning().scanIntoCodeList(*pages_->txtISBNLump, this); });
}

}  // namespace quillery::gui
