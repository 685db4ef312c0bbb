/*
 * Shows the statistics table's groups as a bar chart and saves the drawn chart as a PNG file.
 * showGroups keeps a copy of the groups, the item and its caption, refills the value chooser from
 * the column captions and marks the chart stale. It draws at once only while the widget is
 * visible; otherwise showEvent draws it when the page is next shown, so updates on a hidden tab
 * cost nothing. redraw orders the groups with statisticsChartOrder, caps them at kMostBars, builds
 * a new QChart and swaps it in. savePng renders the view into memory and writes the file in one
 * step through the path chooser.
 */
#include "stats/statistics_chart.h"

#include "app/user_messages.h"
#include "io/atomic_file.h"
#include "stats/chart_scale.h"
#include "stats/statistics_chart_order.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// Columns 2, 3 and 4 pick pages, list price and purchase price; column 1 and any other number fall
// back to volumes, so an unexpected column still draws counts.
qint64 valueOf(const StatisticsGroup& g, int column)
{
    switch (column) {
    case 2: return g.pages;
    case 3: return g.listPrice;
    case 4: return g.purchasePrice;
    default: return g.volumes;
    }
}

// An empty result means the dialog was cancelled or returned no file, and savePng then does
// nothing; the default suffix adds ".png" when the user types a name without one.
QString choosePngPath(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("グラフを画像として保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("PNG画像 (*.png)"), QStringLiteral("すべてのファイル (*)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

// The real file dialog is the default chooser; setPathChooser replaces it.
StatisticsChart::StatisticsChart(UserMessages& messages, QWidget* parent)
    : QWidget(parent), messages_(messages), chooser_(choosePngPath)
{
    setObjectName(QStringLiteral("StatisticsChart"));
    auto* label = new QLabel(QStringLiteral("グラフの値(&V)"), this);
    comValue = new QComboBox(this);
    comValue->setObjectName(QStringLiteral("comValue"));
    comValue->setAccessibleName(QStringLiteral("グラフの値"));
    label->setBuddy(comValue);
    btnSavePng = new QPushButton(QStringLiteral("画像として保存(&P)..."), this);
    btnSavePng->setObjectName(QStringLiteral("btnSavePng"));
    chartView = new QChartView(this);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setAccessibleName(QStringLiteral("集計グラフ"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setFocusPolicy(Qt::NoFocus);
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(comValue, 1);
    top->addWidget(btnSavePng);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chartView, 1);
    layout->addWidget(lblNote);

    // A hidden chart is only marked stale here; showEvent draws it with the new column once the
    // page is shown.
    connect(comValue, &QComboBox::currentIndexChanged, this, [this] {
        stale_ = true;
        if (isVisible())
            redraw();
    });
    connect(btnSavePng, &QPushButton::clicked, this, &StatisticsChart::savePng);
}

void StatisticsChart::showGroups(const std::vector<StatisticsGroup>& groups, int item, const QString& itemCaption,
                                 const QStringList& columnCaptions)
{
    groups_ = groups;
    item_ = item;
    itemCaption_ = itemCaption;
    // The position is taken before the list is cleared; qMax turns the -1 of an empty list into 0.
    const int chosen = qMax(0, comValue->currentIndex());
    {
        // Without the blocker, clear and the refill would fire currentIndexChanged and redraw from
        // a half-built list.
        const QSignalBlocker quiet(comValue);
        comValue->clear();
        // Column 0 holds the item's own value, which is not a number, so entries start at 1 and
        // each keeps its column number as data; five captions give entries for columns 1 to 4.
        for (int c = 1; c < columnCaptions.size(); ++c)
            comValue->addItem(columnCaptions[c], c);
        // The earlier position is kept when it still exists and clamped to the last entry
        // otherwise; with no entries count() - 1 is -1, which leaves nothing chosen.
        comValue->setCurrentIndex(qMin(chosen, comValue->count() - 1));
    }
    stale_ = true;
    if (isVisible())
        redraw();
}

void StatisticsChart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_)
        redraw();
}

void StatisticsChart::redraw()
{
    stale_ = false;
    // With nothing chosen the data is invalid and the chart falls back to column 1, the volumes.
    const int column = comValue->currentData().isValid() ? comValue->currentData().toInt() : 1;
    const std::vector<size_t> order = statisticsChartOrder(groups_, item_);
    // With 350 groups, for example, 200 bars are drawn and the note below reports 200 of 350.
    const int shown = int(qMin<size_t>(order.size(), kMostBars));

    auto* set = new QBarSet(comValue->currentText());
    labels_.clear();
    qint64 highest = 0;
    for (int i = 0; i < shown; ++i) {
        const StatisticsGroup& g = groups_[order[size_t(i)]];
        const qint64 v = valueOf(g, column);
        set->append(double(v));
        highest = qMax(highest, v);
        // An empty group value gets a visible placeholder so its bar still has a label.
        labels_ << (g.value.isEmpty() ? QStringLiteral("（空欄）") : g.value);
    }
    bars_ = shown;
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->addSeries(series);
    // The chart draws its title and labels as rich text: values go in escaped.
    chart->setTitle(itemCaption_.toHtmlEscaped());
    chart->legend()->hide();
    auto* categories = new QBarCategoryAxis;
    for (const QString& label : std::as_const(labels_))
        categories->append(label.toHtmlEscaped());
    // Many bars leave each label a narrow slot: turned upright, a label
    // needs only the line height, and is shown whole rather than cut short.
    categories->setTruncateLabels(false);
    // Worked example: a view 800 px wide with 40 bars gives a slot of 680 / 40 = 17, so 14 px,
    // bounded to 12; with 200 bars the slot is 3, so 0, raised to the least size of 6.
    if (shown > 12) {
        categories->setLabelsAngle(-90);
        const int slot = int(chartView->width() * 0.85) / shown;
        QFont small = categories->labelsFont();
        small.setPixelSize(qBound(6, slot - 3, 12));
        categories->setLabelsFont(small);
    }
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.0f"));
    // The axis runs from 0 to the scale's top, with ticks anchored at 0 and spaced by its step;
    // the values are whole numbers, so labels show no decimals.
    const ChartScale scale = chartScale(highest);
    values->setRange(0, double(scale.top));
    values->setTickType(QValueAxis::TicksDynamic);
    values->setTickAnchor(0);
    values->setTickInterval(double(scale.step));
    values->setMinorTickCount(0);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    // The view gives up ownership of its previous chart when a new one is set, so the old one is
    // deleted here, only after the view no longer points to it.
    QChart* old = chartView->chart();
    chartView->setChart(chart);
    delete old;
    // With no groups there are no bars, and saving stays off.
    btnSavePng->setEnabled(shown > 0);
    // The note appears only when bars were left out; otherwise it is emptied.
    lblNote->setText(int(order.size()) > shown
                         ? QStringLiteral("先頭の%1件を表示しています（全%2件）").arg(shown).arg(order.size())
                         : QString());
}

void StatisticsChart::savePng()
{
    const QString path = chooser_(this);
    if (path.isEmpty())
        return;
    // The image is encoded into memory first so that writeFileAtomically writes the file whole; a
    // failed write reports both the path and the reason.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    chartView->grab().save(&buffer, "PNG");
    const WriteResult written = writeFileAtomically(path, bytes);
    if (!written) {
        messages_.error(QStringLiteral("ファイルを保存できませんでした。\r\n%1\r\n%2").arg(path, written.error));
        return;
    }
    messages_.information(QStringLiteral("保存しました"));
}

}  // namespace quillery::gui
