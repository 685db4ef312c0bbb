// The main window's browsing commands: export, list colours and font, the
// display settings, the item names, the list layout and the category
// definitions.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "browse/category_dialog.h"
#include "browse/color_dialog.h"
#include "browse/indication_dialog.h"
#include "browse/item_list_dialog.h"
#include "browse/item_names_dialog.h"
#include "common/japanese_font.h"
#include "exchange/print_preview_dialog.h"
#include "exchange/print_table_from_view.h"

#include <QAction>
#include <QComboBox>
#include <QFontDialog>
#include <QToolButton>
#include <QTreeView>

namespace quillery::gui {

// Switches the listed menu items on unconditionally and connects each command once; export,
// printing and the list layout are reached both from the menu and from the pages' tool buttons.
void MainWindow::connectBrowseCommands()
{
    const MainActions& a = actions_;
    for (QAction* ready : {a.mnuMainFont, a.mnuMainColor, a.mnuMainItemNameSet, a.mnuMainIndicationSet,
                           a.mnuMainItemListSet, a.mnuMainKategorieSet, a.mnuMainShowTitleList,
                           a.mnuMainShowDetailsList})
        ready->setEnabled(true);
    connect(a.mnuMainExport, &QAction::triggered, this, &MainWindow::exportList);
    // The search page enables printing while its result list has rows.
    connect(a.mnuMainPrint, &QAction::triggered, this, &MainWindow::printFindList);
    connect(pages_->TBtnPrint, &QAction::triggered, this, &MainWindow::printFindList);
    connect(pages_->TBtnKategorieExport, &QAction::triggered, this, &MainWindow::exportList);
    connect(pages_->TBtnExport, &QAction::triggered, this, &MainWindow::exportList);
    connect(a.mnuMainColor, &QAction::triggered, this, &MainWindow::chooseListColors);
    connect(a.mnuMainFont, &QAction::triggered, this, &MainWindow::chooseListFont);
    connect(a.mnuMainIndicationSet, &QAction::triggered, this, &MainWindow::openIndicationSettings);
    connect(a.mnuMainItemNameSet, &QAction::triggered, this, &MainWindow::openItemNames);
    // The menu reopens the layout dialog on the tab used last; the three page buttons open tabs 0,
    // 1 and 2, which openItemListSettings then records as the last tab.
    connect(a.mnuMainItemListSet, &QAction::triggered, this, [this] { openItemListSettings(lastListLayoutTab_); });
    connect(pages_->TBtnBaseGroupe, &QAction::triggered, this, [this] { openItemListSettings(0); });
    connect(pages_->TBtnDetailsList, &QAction::triggered, this, [this] { openItemListSettings(1); });
    connect(pages_->TBtnFindList, &QAction::triggered, this, [this] { openItemListSettings(2); });
    connect(a.mnuMainKategorieSet, &QAction::triggered, this, &MainWindow::openCategorySettings);
    connect(pages_->BtnKategorie, &QToolButton::clicked, this, &MainWindow::openCategorySettings);
    connect(a.mnuMainSelectAll, &QAction::triggered, browser_, &CategoryBrowser::selectAll);
    connect(a.mnuMainShowTitleList, &QAction::triggered, browser_, &CategoryBrowser::showTitleList);
    connect(a.mnuMainShowDetailsList, &QAction::triggered, browser_, &CategoryBrowser::showDetailsList);
    // The export menu item follows the export button of the shown page.
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        if (pages_->currentWidget() == pages_->TabSheetKategorie)
            actions_.mnuMainExport->setEnabled(pages_->TBtnKategorieExport->isEnabled());
        else if (pages_->currentWidget() == pages_->TabSheetFind)
            actions_.mnuMainExport->setEnabled(pages_->TBtnExport->isEnabled());
    });
}

void MainWindow::exportList()
{
    // A preset exportChooser_ takes the place of the file dialog; otherwise chooseExportFile asks,
    // with this window as parent.
    const ExportChooser choose = exportChooser_ ? exportChooser_
                                                : [this](const QString& folder) { return chooseExportFile(this, folder); };
    runExport(store_.table(), browser_->exportRows(), dataFolder_.folder, choose, messages_);
}

void MainWindow::printFindList()
{
    showPrintPreview(printTableFromView(*pages_->ListViewFind), messages_, this);
}

void MainWindow::chooseListColors()
{
    ColorDialog dialog({settings_.listColor, settings_.listOddColor, settings_.listEvenColor, settings_.listSelectColor},
                       this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ListColors& c = dialog.colors();
    settings_.listColor = c.background;
    settings_.listOddColor = c.odd;
    settings_.listEvenColor = c.even;
    settings_.listSelectColor = c.select;
    applyListColorsAndFont();
}

void MainWindow::chooseListFont()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, pages_->ListViewBase->font(), this, QStringLiteral("フォント"));
    if (!ok)
        return;
    settings_.fontName = chosen.family();
    // A font given in pixels reports pointSize -1, so the previous size is kept.
    settings_.fontSize = chosen.pointSize() > 0 ? chosen.pointSize() : settings_.fontSize;
    // Style as bit flags: bold 1, italic 2, underline 4, strike-out 8; bold italic gives 3.
    settings_.fontStyle = (chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) | (chosen.underline() ? 4 : 0)
                          | (chosen.strikeOut() ? 8 : 0);
    applyListColorsAndFont();
}

void MainWindow::openIndicationSettings()
{
    IniFile settings(paths_.programSettings);
    // The preview switch starts from whether the preview panel is shown now.
    IndicationDialog dialog(readIndicationChoice(settings, !previewPanel_->isHidden()), itemNames_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const IndicationChoice choice = dialog.choice();
    writeIndicationChoice(settings, choice);
    const WriteResult saved = settings.save();
    // A failed save is reported, but the choice still takes effect below.
    if (!saved)
        messages_.error(QStringLiteral("設定を保存できませんでした。\r\n%1\r\n%2").arg(paths_.programSettings, saved.error));
    settings_.detailsPreview = choice.preview;
    applyPreviewPanel();
    applyPageVisibility(choice.pages);
    pages_->setCurrentWidget(pages_->TabSheetKategorie);
    browser_->moneySettingsChanged();
}

void MainWindow::openItemNames()
{
    // Does nothing until the folder paths are built, since the dialog needs the item-names file
    // name.
    if (!folderPathsBuilt_)
        return;
    ItemNamesDialog dialog(folderPaths_.itemNames, itemNames_, messages_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    loadItemNames();
    browser_->itemNamesChanged();
}

void MainWindow::openItemListSettings(int tab)
{
    if (!folderPathsBuilt_)
        return;
    lastListLayoutTab_ = tab;
    // Column widths are written before the dialog opens; a failed write is reported and the dialog
    // opens anyway.
    const WriteResult saved = browser_->saveColumnWidths();
    if (!saved)
        messages_.error(saved.error);
    ItemListDialog dialog(folderPaths_.itemListSettings, itemNames_, messages_, tab, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only an accepted dialog makes the browser apply the new layout.
    browser_->listLayoutChanged();
}

void MainWindow::openCategorySettings()
{
    if (!folderPathsBuilt_)
        return;
    // Kept so restoreChooserPosition can select the same entry again after the definitions are
    // reread.
    const int position = pages_->comTree->currentIndex();
    CategoryDialog dialog(folderPaths_.categories, paths_.programSettings, itemNames_, messages_, this);
    // definitionsChanged rereads the definitions while the dialog is open; after it closes,
    // accepted or not, they are read again, the chooser position restored and the tree rebuilt.
    connect(&dialog, &CategoryDialog::definitionsChanged, browser_, &CategoryBrowser::readCategories);
    dialog.exec();
    browser_->readCategories();
    browser_->restoreChooserPosition(position);
    browser_->rebuildTree();
}

}  // namespace quillery::gui
