// The main window's statistics command: the window "集計" over the
// collection in memory, drawn with the title list's font and colours.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "stats/statistics_window.h"

#include <QTreeView>

namespace quillery::gui {

void MainWindow::openStatistics()
{
    const QWidget* titles = pages_->ListViewBase;
    const StatisticsLook look{titles->font(), titles->palette().color(QPalette::Base),
                              titles->palette().color(QPalette::Text)};
    TfrmStatistics window(store_.table(), itemNames_, paths_.programSettings, messages_, look, this);
    window.exec();
}

}  // namespace quillery::gui
