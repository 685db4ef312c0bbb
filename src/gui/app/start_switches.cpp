// The "/i" and "/f" switches, from this start's command line or forwarded by
// a second start.

#include "app/forwarded_command_line.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "search/search_commands.h"

#include <QPlainTextEdit>

namespace quillery::gui {

void MainWindow::receiveFromSecondStart(const QByteArray& block)
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    if (block.size() != kForwardedBlockBytes)
        return;
    const ForwardedSwitch forwarded = decodeForwardedCommandLine(block);
    const StartSwitch request = interpretStartSwitch(forwarded.name, forwarded.value);
    if (request.kind == StartSwitchKind::CodeSearch
        && !pages_->isTabVisible(pages_->indexOf(pages_->TabSheetFind)))
        endBulkRegistration();
    applyStartSwitch(request);
}

void MainWindow::applyStartSwitch(const StartSwitch& request)
{
    switch (request.kind) {
    case StartSwitchKind::BulkLookup:
        // A run in progress works through the list: the new codes wait at
        // its end for the next run.
        if (bulkRunning() || bulkResultsShown_) {
            pages_->txtISBNLump->appendPlainText(request.codes);
            break;
        }
        pages_->txtISBNLump->setPlainText(request.codes);
        pages_->setCurrentWidget(pages_->TabSheetDownload);
        pages_->downloadPages->setCurrentWidget(pages_->TabSheetDLISBN);
        startBulkLookup();
        break;
    case StartSwitchKind::CodeSearch:
        search_->showCodeSearch(request.codes);
        break;
    case StartSwitchKind::None:
        break;
    }
}

// Runs the code search of the search page, as its search button does.
void MainWindow::startCodeSearch()
{
    search_->runCodeSearch();
}

}  // namespace quillery::gui
