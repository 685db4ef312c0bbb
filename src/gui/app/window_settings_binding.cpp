// The main-window settings as the window shows them: placement, splitters,
// view modes, list colours and font, preview panel.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "common/japanese_font.h"
#include "common/qt_colors.h"
#include "datafolders/data_folder_page.h"

#include <QAction>
#include <QSplitter>

namespace quillery::gui {

// Copies the stored window settings onto the widgets and reads them back. applyWindowSettings
// places and sizes the window, splits the panes and checks the stored view-mode actions. It then
// applies the list colours, the font and the preview panel. collectWindowSettings starts from
// settings_ and overwrites only what the window itself can change, so every other field keeps its
// stored value.
void MainWindow::applyWindowSettings()
{
    const MainWindowSettings& s = settings_;
    move(s.left, s.top);
    resize(s.width, s.height);
    setWindowState(s.maximized ? Qt::WindowMaximized : Qt::WindowNoState);
    // The second pane gets the remaining width, at least 1. For example, width 800 and splitter01
    // 200 give {200, 600}.
    pages_->Splitter01->setSizes({s.splitter01, qMax(1, s.width - s.splitter01)});
    pages_->SplitterLists->setSizes({s.listViewBase, qMax(1, s.height - s.listViewBase)});
    // No action exists for a mode's index when the entry is null, and then nothing is checked.
    if (QAction* details = actions_.detailsView[int(s.detailsView)])
        details->setChecked(true);
    if (QAction* find = actions_.findView[int(s.findView)])
        find->setChecked(true);
    applyListColorsAndFont();
    applyPreviewPanel();
}

void MainWindow::applyListColorsAndFont()
{
    const MainWindowSettings& s = settings_;
    const QFont font = listFont(s.fontName, s.fontSize, s.fontStyle);
    for (QWidget* list : pages_->lists()) {
        QPalette palette = list->palette();
        const QColor background = toQColor(s.listColor, palette);
        const QColor text = toQColor(s.fontColor, palette);
        // An invalid colour from toQColor leaves the palette's own colour in place.
        if (background.isValid())
            palette.setColor(QPalette::Base, background);
        if (text.isValid())
            palette.setColor(QPalette::Text, text);
        list->setPalette(palette);
        list->setFont(font);
    }
    browser_->setRowColors({s.listOddColor, s.listEvenColor, s.listSelectColor});
}

void MainWindow::applyPreviewPanel()
{
    previewPanel_->setVisible(settings_.detailsPreview);
    // Width 1000 with a preview width of 300 gives {700, 300}. A stored width of 0 or less becomes
    // 1.
    const int width = qMax(1, settings_.detailsPreviewWidth);
    previewSplitter_->setSizes({qMax(1, settings_.width - width), width});
}

void MainWindow::applyPageVisibility(const PageVisibility& visibility)
{
    pages_->setTabVisible(pages_->indexOf(pages_->TabSheetDir), visibility.dataFolders);
    pages_->setTabVisible(pages_->indexOf(pages_->TabSheetKategorie), visibility.categories);
    pages_->setTabVisible(pages_->indexOf(pages_->TabSheetFind), visibility.find);
    pages_->setTabVisible(pages_->indexOf(pages_->TabSheetDownload), visibility.bulk);
    pages_->detailArea->setVisible(visibility.details);
}

WindowShowState MainWindow::showState() const
{
    if (isMinimized())
        return WindowShowState::Minimized;
    return isMaximized() ? WindowShowState::Maximized : WindowShowState::Normal;
}

MainWindowSettings MainWindow::collectWindowSettings() const
{
    MainWindowSettings s = settings_;
    // Placement is read only in the normal state, so a maximized or minimized window keeps its
    // last normal placement.
    if (showState() == WindowShowState::Normal) {
        s.left = pos().x();
        s.top = pos().y();
        s.width = width();
        s.height = height();
    }
    // If no mode action is checked, the stored mode is kept.
    for (int mode = 1; mode <= 4; ++mode) {
        if (actions_.detailsView[mode] && actions_.detailsView[mode]->isChecked())
            s.detailsView = ListViewMode(mode);
        if (actions_.findView[mode] && actions_.findView[mode]->isChecked())
            s.findView = ListViewMode(mode);
    }
    // isHidden reflects the panel's own setting, so a panel that is set visible counts as shown
    // even while the window itself is not shown.
    s.detailsPreview = !previewPanel_->isHidden();
    return s;
}

}  // namespace quillery::gui
