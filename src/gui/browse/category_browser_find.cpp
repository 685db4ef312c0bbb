// The find list of the category browser: the rows a search found, and the
// commands that follow them.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "browse/category_browser.h"
#include "browse/column_sort.h"
#include "browse/row_list_model.h"

#include <QAction>
#include <QTreeView>

namespace quillery::gui {

void CategoryBrowser::showFindRows(std::vector<int> rows)
{
    sortListRows(store_.table(), rows, find_.sortState, listSettings_.findSort);
    find_.model->setRows(std::move(rows));
    const bool any = find_.model->rowCount() > 0;
    pages_->TBtnExport->setEnabled(any);
    if (pages_->currentWidget() == pages_->TabSheetFind)
        actions_.mnuMainExport->setEnabled(any);
    if (activeList_ == QLatin1String("ListViewFind"))
        actions_.mnuMainSelectAll->setEnabled(any);
    Q_EMIT findRowsChanged(findListPrintable());
}

void CategoryBrowser::showSearchResult(std::vector<int> rows)
{
    searched_ = true;
    showFindRows(std::move(rows));
}

std::optional<std::vector<int>> CategoryBrowser::searchResultRows() const
{
    if (!searched_)
        return std::nullopt;
    return find_.model->rows();
}

void CategoryBrowser::clearFindRows()
{
    clearColumnSort(find_);
    showFindRows({});
    setEditCommandsFor(nullptr);
}

void CategoryBrowser::selectFindRecords(const std::vector<int>& records)
{
    selectRecords(find_, records);
}

// Printing follows the find list whatever replaced its rows (a search, a
// clear, a deletion or a reload emptying it) and the style it shows.
void CategoryBrowser::followFindListForPrinting()
{
    connect(find_.model, &QAbstractItemModel::modelReset, this, &CategoryBrowser::updatePrintCommands);
    for (QAction* mode : actions_.findView)
        if (mode)
            connect(mode, &QAction::toggled, this, &CategoryBrowser::updatePrintCommands);
    updatePrintCommands();
}

void CategoryBrowser::updatePrintCommands()
{
    const bool printable = findListPrintable();
    pages_->TBtnPrint->setEnabled(printable);
    if (pages_->currentWidget() == pages_->TabSheetFind)
        actions_.mnuMainPrint->setEnabled(printable);
}

bool CategoryBrowser::findListPrintable() const
{
    const bool thumbnails = (actions_.findView[1] && actions_.findView[1]->isChecked())
                         || (actions_.findView[2] && actions_.findView[2]->isChecked());
    return find_.model->rowCount() > 0 && !thumbnails;
}

}  // namespace quillery::gui
