/*
 * Statistics dialog: the user picks an item, and the window groups the record table by it under
 * the ticked filters (groupVolumes), sorts the groups by sort_ and shows them in the table tab and
 * the chart tab. Geometry, ticks, column widths, visible columns and the sort are read from the
 * program settings at construction and written back by storeSettings, which done runs once and
 * openItemChoice runs before opening the item dialog. While the user steps through the chooser
 * with keys or the wheel, each step recomputes at once, but moving the chosen item to the top of
 * the list waits until focus leaves or the list opens.
 */
#include "stats/statistics_window.h"

#include "browse/price_with_tax.h"
#include "common/file_type_choice.h"
#include "stats/statistics_chart.h"
#include "stats/statistics_file.h"
#include "stats/statistics_items.h"
#include "stats/statistics_set_dialog.h"
#include "stats/statistics_table_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// Data of the blank first chooser entry; chosenItem returns it when nothing is chosen.
constexpr int kNoItem = -1;

// The order matters: the handler in saveTable takes index 0 as text, 1 as CSV and the rest as any
// file.
QStringList saveFileTypes()
{
    return {QStringLiteral("テキスト（カンマ区切り）　（*.txt） (*.txt)"),
            QStringLiteral("CSV（カンマ区切り）　（*.csv） (*.csv)"),
            QStringLiteral("すべてのファイル　（*.*） (*)")};
}

QCheckBox* checkBox(const QString& caption, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Whether an event of the chooser steps through its entries while it is
// closed (arrow keys, the wheel), or is about to show them all.
bool stepsThroughChooser(const QEvent* event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Alt with an arrow opens the list (see opensChooser), so it is not a step.
    if (key->modifiers() & Qt::AltModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

bool opensChooser(const QEvent* event)
{
    // A mouse press, F4, Space and Alt with Up or Down open the chooser's list.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space
        || ((key->modifiers() & Qt::AltModifier) && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
}

}  // namespace

TfrmStatistics::TfrmStatistics(const RecordTable& table, const ItemNames& names, const QString& programSettings,
                               UserMessages& messages, const StatisticsLook& look, QWidget* parent)
    : QDialog(parent),
      table_(table),
      names_(names),
      messages_(messages),
      settings_(programSettings),
      taxReckon_(readMoneySettings(settings_).taxReckon)
{
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(QStringLiteral("集計"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    buildControls();
    layOut();
    applyLook(look);
    // restoreSettings fills the chooser and sets item_ and sort_, which the first recompute below
    // needs.
    restoreSettings();
    connectControls();
    recompute();
}

TfrmStatistics::~TfrmStatistics() = default;

void TfrmStatistics::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show widens the window; later shows keep the size the user left.
    if (!widened_) {
        widened_ = true;
        widenToShowEveryColumn();
    }
}

void TfrmStatistics::widenToShowEveryColumn()
{
    if (isMaximized())
        return;
    QTableView* table = ListViewStatistics;
    // The needed width counts the header, the vertical header when shown, both frame edges and a
    // vertical scroll bar; for a 600 px header, 1 px frames and a 17 px bar that is 619, so a 500
    // px table makes the window 119 px wider, capped at the screen's available width.
    const int needed = table->horizontalHeader()->length()
                       + (table->verticalHeader()->isVisible() ? table->verticalHeader()->width() : 0)
                       + 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    const int shortBy = needed - table->width();
    if (shortBy <= 0)
        return;
    // Without a screen there is no cap.
    const int most = screen() ? screen()->availableGeometry().width() : width() + shortBy;
    resize(qMin(width() + shortBy, most), height());
}

void TfrmStatistics::buildControls()
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("集計する項目"));
    ComboBox1->setMaxVisibleItems(20);
    btnStatisticsSet = new QToolButton(this);
    btnStatisticsSet->setObjectName(QStringLiteral("btnStatisticsSet"));
    btnStatisticsSet->setText(QStringLiteral("..."));
    btnStatisticsSet->setToolTip(QStringLiteral("表示集計項目"));
    btnStatisticsSet->setAccessibleName(QStringLiteral("表示集計項目"));
    btnStatisticsSet->setFocusPolicy(Qt::StrongFocus);

    ChkItemSort = checkBox(QStringLiteral("項目ごとｿｰﾄ自動保存"), QStringLiteral("ChkItemSort"), this);
    // The caption joins the names of both author items.
    ChkAuthor = checkBox(names_.itemCaption(Item::Author1) + u'・' + names_.itemCaption(Item::Author2)
                             + QStringLiteral("区別なし"),
                         QStringLiteral("ChkAuthor"), this);
    ChkPurachase = checkBox(QStringLiteral("未購入は集計しない"), QStringLiteral("ChkPurachase"), this);
    ChkRead = checkBox(QStringLiteral("未読は集計しない"), QStringLiteral("ChkRead"), this);
    ChkSpace = checkBox(QStringLiteral("集計項目の空欄は表示しない"), QStringLiteral("ChkSpace"), this);

    model_ = new StatisticsTableModel(this);
    model_->setNames(names_);
    ListViewStatistics = new QTableView(this);
    ListViewStatistics->setObjectName(QStringLiteral("ListViewStatistics"));
    ListViewStatistics->setAccessibleName(QStringLiteral("集計結果"));
    ListViewStatistics->setModel(model_);
    ListViewStatistics->setShowGrid(true);
    ListViewStatistics->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewStatistics->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListViewStatistics->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewStatistics->setWordWrap(false);
    ListViewStatistics->verticalHeader()->hide();
    // Rows get the font's line height plus 6 px.
    ListViewStatistics->verticalHeader()->setDefaultSectionSize(ListViewStatistics->fontMetrics().height() + 6);
    ListViewStatistics->horizontalHeader()->setSectionsClickable(true);
    ListViewStatistics->horizontalHeader()->setHighlightSections(false);

    ClbStatistics = new QListWidget(this);
    ClbStatistics->setObjectName(QStringLiteral("ClbStatistics"));
    ClbStatistics->setAccessibleName(QStringLiteral("表示する列"));
    const QStringList captions = statisticsColumnCaptions(names_);
    const StatisticsColumnsShown shown = readStatisticsColumnsShown(settings_);
    // Column 0, the item, is always shown and has no entry, so list row r stands for column r + 1.
    for (int c = 1; c < kStatisticsColumns; ++c) {
        auto* entry = new QListWidgetItem(captions[c], ClbStatistics);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        entry->setCheckState(shown[size_t(c)] ? Qt::Checked : Qt::Unchecked);
    }
    ClbStatistics->setCurrentRow(0);

    chart = new StatisticsChart(messages_, this);
    btnSave = new QPushButton(QStringLiteral("保存(&S)..."), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Neither button is auto-default, so Enter does not save or close.
    btnClose->setAutoDefault(false);
    btnSave->setAutoDefault(false);
}

void TfrmStatistics::layOut()
{
    auto* itemLabel = new QLabel(QStringLiteral("集計する項目(&I)"), this);
    itemLabel->setBuddy(ComboBox1);
    auto* top = new QHBoxLayout;
    top->addWidget(itemLabel);
    top->addWidget(ComboBox1, 1);
    top->addWidget(btnStatisticsSet);

    auto* checks = new QGridLayout;
    checks->addWidget(ChkItemSort, 0, 0);
    checks->addWidget(ChkAuthor, 0, 1);
    checks->addWidget(ChkPurachase, 1, 0);
    checks->addWidget(ChkRead, 1, 1);
    checks->addWidget(ChkSpace, 2, 0, 1, 2);

    auto* columnsLabel = new QLabel(QStringLiteral("表示する列(&L)"), this);
    columnsLabel->setBuddy(ClbStatistics);
    ClbStatistics->setMaximumWidth(140);
    auto* side = new QVBoxLayout;
    side->addWidget(columnsLabel);
    side->addWidget(ClbStatistics, 1);
    auto* tablePage = new QWidget(this);
    auto* tableRow = new QHBoxLayout(tablePage);
    tableRow->addWidget(ListViewStatistics, 1);
    tableRow->addLayout(side);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl"));
    tabs->addTab(tablePage, QStringLiteral("表(&T)"));
    tabs->addTab(chart, QStringLiteral("グラフ(&G)"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(checks);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    setTabOrder(ComboBox1, btnStatisticsSet);
}

void TfrmStatistics::applyLook(const StatisticsLook& look)
{
    ListViewStatistics->setFont(look.font);
    QPalette palette = ListViewStatistics->palette();
    if (look.background.isValid())
        palette.setColor(QPalette::Base, look.background);
    if (look.text.isValid())
        palette.setColor(QPalette::Text, look.text);
    ListViewStatistics->setPalette(palette);
}

void TfrmStatistics::restoreSettings()
{
    fillChooser();
    const StatisticsWindowSettings s = readStatisticsWindowSettings(settings_);
    // Lower bounds of 200 by 150 keep a usable window if the stored size is too small.
    setGeometry(s.left, s.top, qMax(200, s.width), qMax(150, s.height));
    if (s.maxSize)
        setWindowState(windowState() | Qt::WindowMaximized);
    ChkItemSort->setChecked(s.autItemSort);
    ChkAuthor->setChecked(s.author);
    ChkPurachase->setChecked(s.purachase);
    ChkRead->setChecked(s.read);
    ChkSpace->setChecked(s.space);
    const StatisticsColumnWidths widths = readStatisticsColumnWidths(settings_);
    for (int c = 0; c < kStatisticsColumns; ++c)
        ListViewStatistics->setColumnWidth(c, widths[size_t(c)]);
    item_ = s.item;
    sort_ = readStatisticsSort(settings_, s.autItemSort, s.item);
    // If the stored item is not offered, findData gives -1 and nothing is chosen.
    ComboBox1->setCurrentIndex(ComboBox1->findData(s.item));
}

void TfrmStatistics::connectControls()
{
    // activated fires only for the user's choices, not for the index changes made in fillChooser
    // or moveChosenToTop.
    connect(ComboBox1, &QComboBox::activated, this, &TfrmStatistics::recompute);
    ComboBox1->installEventFilter(this);
    for (QCheckBox* box : {ChkPurachase, ChkRead, ChkSpace})
        connect(box, &QCheckBox::clicked, this, &TfrmStatistics::recompute);
    connect(ChkAuthor, &QCheckBox::clicked, this, [this] {
        // The author tick matters only for an item that has a partner author item; for others the
        // table stays as it is.
        if (partnerAuthorItem(chosenItem()) >= 0)
            recompute();
    });
    connect(ListViewStatistics->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmStatistics::headerClicked);
    connect(ClbStatistics, &QListWidget::itemChanged, this, &TfrmStatistics::applyColumnChoice);
    connect(btnStatisticsSet, &QToolButton::clicked, this, &TfrmStatistics::openItemChoice);
    connect(btnSave, &QPushButton::clicked, this, &TfrmStatistics::saveTable);
    // Close rejects, which goes through done and so stores the settings.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmStatistics::chosenItem() const
{
    const QVariant data = ComboBox1->currentData();
    return data.isValid() ? data.toInt() : kNoItem;
}

StatisticsOptions TfrmStatistics::currentOptions() const
{
    StatisticsOptions o;
    o.authorsTogether = ChkAuthor->isChecked();
    o.skipUnpurchased = ChkPurachase->isChecked();
    o.skipUnread = ChkRead->isChecked();
    o.skipEmpty = ChkSpace->isChecked();
    o.taxReckon = taxReckon_;
    return o;
}

const std::vector<StatisticsGroup>& TfrmStatistics::groups() const { return model_->groups(); }

void TfrmStatistics::fillChooser()
{
    // The current choice is kept across the refill, with signals blocked so the refill triggers no
    // recompute.
    const int chosen = chosenItem();
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    // The blank first entry means no item; it always stays at index 0.
    ComboBox1->addItem(QString(), kNoItem);
    for (int item : offeredStatisticsItems(settings_))
        ComboBox1->addItem(statisticsItemCaption(names_, item), item);
    // A choice that is no longer offered gives -1 and leaves nothing chosen.
    ComboBox1->setCurrentIndex(chosen == kNoItem ? -1 : ComboBox1->findData(chosen));
}

void TfrmStatistics::recompute()
{
    const int item = chosenItem();
    if (item == kNoItem) {
        // With nothing chosen, the table and chart are emptied.
        showGroups({});
        return;
    }
    // With auto-save ticked, the sort of the item shown so far is stored under that item before
    // the new item's sort is read, so each item keeps its own order; isStatisticsItem skips the -1
    // of the first run.
    if (ChkItemSort->isChecked()) {
        if (isStatisticsItem(item_))
            writeStatisticsSort(settings_, true, item_, sort_);
        sort_ = readStatisticsSort(settings_, true, item);
    }
    item_ = item;
    showGroups(groupVolumes(table_, item, currentOptions()));
    applyColumnChoice();
    // Reordering the list during key or wheel steps would change where the next step lands, so the
    // move waits for the event filter.
    if (stepping_)
        movePending_ = true;
    else
        moveChosenToTop();
    stepping_ = false;
}

bool TfrmStatistics::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboBox1) {
        // The chooser answers a step at once (activated); any later event
        // ends it, so a step that changed nothing is not taken for one.
        stepping_ = stepsThroughChooser(event);
        // A pending move is done once focus leaves the chooser or its list is about to open.
        if (movePending_ && (event->type() == QEvent::FocusOut || opensChooser(event))) {
            movePending_ = false;
            moveChosenToTop();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmStatistics::showGroups(std::vector<StatisticsGroup> groups)
{
    // sort_ holds column + 1 with the sign as direction: -3 sorts column 2 descending and puts the
    // indicator there, while 0 shows no indicator.
    sortStatisticsGroups(groups, sort_);
    model_->setGroups(std::move(groups));
    QHeaderView* header = ListViewStatistics->horizontalHeader();
    const int column = std::abs(sort_) - 1;
    header->setSortIndicatorShown(column >= 0 && column < kStatisticsColumns);
    if (column >= 0 && column < kStatisticsColumns)
        header->setSortIndicator(column, sort_ > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    const int item = chosenItem();
    // The chart gets the sorted groups; with nothing chosen its caption is empty.
    chart->showGroups(model_->groups(), item, item == kNoItem ? QString() : statisticsItemCaption(names_, item),
                      statisticsColumnCaptions(names_));
}

void TfrmStatistics::headerClicked(int column)
{
    const int item = chosenItem();
    if (item == kNoItem)
        return;
    // The click changes sort_, and the groups are built again from the table and sorted by it.
    sort_ = clickStatisticsSort(sort_, column);
    showGroups(groupVolumes(table_, item, currentOptions()));
}

void TfrmStatistics::applyColumnChoice()
{
    // A hidden column has no usable width, so only visible columns store theirs before the choice
    // is applied.
    for (int c = 0; c < kStatisticsColumns; ++c)
        if (!ListViewStatistics->isColumnHidden(c))
            writeStatisticsColumnWidth(settings_, c, ListViewStatistics->columnWidth(c));
    // Column 0, the item, is always shown.
    StatisticsColumnsShown shown{true, true, true, true, true};
    for (int c = 1; c < kStatisticsColumns; ++c)
        shown[size_t(c)] = ClbStatistics->item(c - 1)->checkState() == Qt::Checked;
    writeStatisticsColumnsShown(settings_, shown);
    // Widths are read back so a column shown again gets its last stored width.
    const StatisticsColumnWidths widths = readStatisticsColumnWidths(settings_);
    for (int c = 0; c < kStatisticsColumns; ++c) {
        ListViewStatistics->setColumnHidden(c, !shown[size_t(c)]);
        if (shown[size_t(c)])
            ListViewStatistics->setColumnWidth(c, widths[size_t(c)]);
    }
}

void TfrmStatistics::moveChosenToTop()
{
    const int index = ComboBox1->currentIndex();
    // Index 0 is the blank entry and index 1 is already the top.
    if (index <= 1)
        return;
    const QSignalBlocker quiet(ComboBox1);
    const QString caption = ComboBox1->itemText(index);
    const QVariant item = ComboBox1->itemData(index);
    ComboBox1->removeItem(index);
    ComboBox1->insertItem(1, caption, item);
    ComboBox1->setCurrentIndex(1);
}

void TfrmStatistics::openItemChoice()
{
    // The window's own settings are stored and saved first, since the dialog works on the same
    // IniFile; if saving fails, the dialog is not opened.
    storeSettings();
    if (const WriteResult saved = saveSettingsFile(); !saved)
        return;
    TfrmStatisticsSet dialog(settings_, names_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // After OK the ticks are saved and the chooser is refilled with the items now offered.
    saveSettingsFile();
    fillChooser();
    // An item no longer offered leaves nothing chosen: its table goes too.
    if (chosenItem() == kNoItem)
        recompute();
}

void TfrmStatistics::saveTable()
{
    QFileDialog dialog(this, QStringLiteral("名前を付けて保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList types = saveFileTypes();
    dialog.setNameFilters(types);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // The reported filter is mapped to its index, and the default suffix follows it: txt, csv, or
    // none for all files.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& reported) {
        const int type = fileTypeIndex(dialog, reported);
        dialog.setDefaultSuffix(type == 0 ? QStringLiteral("txt") : type == 1 ? QStringLiteral("csv") : QString());
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // The file gets the columns visible in the table; column 0 is always included.
    StatisticsColumnsShown shown{true, true, true, true, true};
    for (int c = 1; c < kStatisticsColumns; ++c)
        shown[size_t(c)] = !ListViewStatistics->isColumnHidden(c);
    // The button stays off while the file is written, so it cannot be pressed twice.
    btnSave->setEnabled(false);
    const WriteResult written = saveStatisticsFile(path, model_->groups(), shown, names_);
    btnSave->setEnabled(true);
    if (!written) {
        messages_.error(QStringLiteral("ファイルを保存できませんでした。\r\n%1\r\n%2").arg(path, written.error));
        return;
    }
    messages_.information(QStringLiteral("保存しました"));
}

void TfrmStatistics::storeSettings()
{
    StatisticsWindowSettings s = readStatisticsWindowSettings(settings_);
    s.maxSize = isMaximized();
    // When maximized, the stored normal position and size are kept.
    if (!s.maxSize) {
        s.left = x();
        s.top = y();
        s.width = width();
        s.height = height();
    }
    s.autItemSort = ChkItemSort->isChecked();
    s.author = ChkAuthor->isChecked();
    s.purachase = ChkPurachase->isChecked();
    s.read = ChkRead->isChecked();
    s.space = ChkSpace->isChecked();
    const int chosen = chosenItem();
    // No chosen item is stored as 0.
    s.item = chosen == kNoItem ? 0 : chosen;
    writeStatisticsWindowSettings(settings_, s);
    for (int c = 0; c < kStatisticsColumns; ++c)
        if (!ListViewStatistics->isColumnHidden(c))
            writeStatisticsColumnWidth(settings_, c, ListViewStatistics->columnWidth(c));
    // With auto-save, the sort goes under item_, the last item recomputed; otherwise it goes under
    // the chosen item.
    writeStatisticsSort(settings_, s.autItemSort, s.autItemSort ? item_ : s.item, sort_);
}

WriteResult TfrmStatistics::saveSettingsFile()
{
    const WriteResult saved = settings_.save();
    if (!saved)
        messages_.error(QStringLiteral("設定を保存できませんでした。\r\n%1\r\n%2").arg(settings_.path(), saved.error));
    return saved;
}

void TfrmStatistics::done(int result)
{
    // done can run more than once; closing_ makes sure settings are stored and saved only the
    // first time.
    if (!closing_) {
        closing_ = true;
        storeSettings();
        saveSettingsFile();
    }
    QDialog::done(result);
}

}  // namespace quillery::gui
