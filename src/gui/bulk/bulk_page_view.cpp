/*
 * Shows a bulk run's plug-in, progress, codes and summary on the main pages' widgets.
 */
#include "bulk/bulk_page_view.h"

#include "app/main_pages.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace quillery::gui {

void BulkPageView::showPlugin(const QString& name)
{
    // An empty name clears the label.
    pages_.lblMessageDLL01->setText(name.isEmpty() ? QString()
                                                   : QStringLiteral("  【") + name + QStringLiteral("】 にて検索"));
}

void BulkPageView::showProgress(int current, int maximum)
{
    if (maximum == 0)
        return;
    // The product is taken in 64 bits so large counts do not overflow int; 3 of 8 gives 300 / 8 =
    // 37 percent, rounded down.
    pages_.ProgressBarDownload->setValue(int(qint64(current) * 100 / maximum));
    pages_.lblCountDownload->setText(QStringLiteral("%1/%2").arg(current).arg(maximum));
}

void BulkPageView::appendCodes(const QStringList& codes)
{
    for (const QString& code : codes)
        pages_.txtISBNLump->appendPlainText(code);
}

void BulkPageView::showSummary(const QString& text)
{
    QString shown = text;
    // Trailing newlines are cut so the box ends on its last line; visibility still follows the
    // text as given.
    while (shown.endsWith(u'\n'))
        shown.chop(1);
    pages_.txtDLSummary->setPlainText(shown);
    pages_.txtDLSummary->setVisible(!text.isEmpty());
    pages_.lblDLSummary->setVisible(!text.isEmpty());
}

void BulkPageView::resetProgress()
{
    pages_.ProgressBarDownload->setValue(0);
    pages_.lblCountDownload->clear();
}

}  // namespace quillery::gui
