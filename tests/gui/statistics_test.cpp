// The statistics window from the main window: choosing an item from the
// keyboard, the author box, header sorting with the per-item memory, hidden
// columns in the saved file, the offered items, the chart and the settings
// kept on close.

#include "app/main_menus.h"
#include "app/main_window.h"
#include "collection/item_numbers.h"
#include "collection/record_line.h"
#include "gui_test_support.h"
#include "io/text_codec.h"
#include "settings/ini_file.h"
#include "stats/statistics_chart.h"

#include <QChartView>
#include <QValueAxis>
#include <cmath>
#include "stats/statistics_set_dialog.h"
#include "stats/statistics_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// A command line with only the program, so the main window starts with no switch.
const QStringList kPlainStart = {QStringLiteral("quillery")};

// Builds one record line from item and text pairs. The array has a slot for every item number up
// to kLastItem, indexed directly by the item, and unset items stay empty. The line ends in CRLF.
QString line(std::initializer_list<std::pair<int, QString>> values)
{
    std::array<QString, kLastItem + 1> fields;
    for (const auto& [item, text] : values)
        fields[size_t(item)] = text;
    return recordLineFromFields(fields) + QStringLiteral("\r\n");
}

// Three volumes. 一 has authors A and B, dated 2003/05, priced 1000. 二 has author A, dated 1998/01,
// priced 2000. 三 has author C, no date, priced 300. The grouping and sum checks below rest on
// these values.
void writeCollection(const ProgramHome& home)
{
    home.writeText(QStringLiteral("data/BaseData.dat"),
                   line({{Item::Title, "一"}, {Item::Author1, "A"}, {Item::Author2, "B"}, {Item::FirstY, "2003"},
                         {Item::FirstM, "05"}, {Item::Price, "1000"}, {Item::Tax1, "0"}})
                       + line({{Item::Title, "二"}, {Item::Author1, "A"}, {Item::FirstY, "1998"}, {Item::FirstM, "01"},
                               {Item::Price, "2000"}, {Item::Tax1, "0"}})
                       + line({{Item::Title, "三"}, {Item::Author1, "C"}, {Item::Price, "300"}, {Item::Tax1, "0"}}));
}

// Reads the display text of column c for every row, in the view's current order.
QStringList column(const TfrmStatistics* w, int c)
{
    QStringList out;
    const QAbstractItemModel* model = w->ListViewStatistics->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, c).data().toString();
    return out;
}

void clickHeader(TfrmStatistics* w, int c)
{
    QHeaderView* header = w->ListViewStatistics->horizontalHeader();
    // Four pixels into the section at half its height lands inside column c's header and not on a
    // section border.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(c) + 4, header->height() / 2));
}

// Opens the window from the menu and runs `act` on it; the window is closed
// with its button afterwards.
void withStatistics(MainWindow& main, std::function<void(TfrmStatistics*)> act)
{
    bool ran = false;
    // The handler is registered before the trigger. ran is checked right after trigger returns, so
    // act must have run while the menu command was being handled.
    whenShown<TfrmStatistics>([&](TfrmStatistics* w) {
        ran = true;
        act(w);
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    QVERIFY(main.actions().mnuMainStatistics->isEnabled());
    main.actions().mnuMainStatistics->trigger();
    QVERIFY(ran);
}

}  // namespace

class StatisticsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyboardChoiceAuthorsSortAndSavedFile();
    void sortRememberedPerItem();
    void offeredItemsAndChartInTimeOrder();
};

void StatisticsTest::keyboardChoiceAuthorsSortAndSavedFile()
{
    ProgramHome home;
    writeCollection(home);
    RecordingMessages messages;
    MainWindow main(messages, kPlainStart);
    main.show();
    const QString saved = home.path(QStringLiteral("out/集計.csv"));
    QDir().mkpath(home.path(QStringLiteral("out")));
    withStatistics(main, [&](TfrmStatistics* w) {
        // At the stored size (500 x 420 by default) every column shows,
        // 購入価格 last among them.
        QHeaderView* header = w->ListViewStatistics->horizontalHeader();
        QVERIFY2(header->length() <= w->ListViewStatistics->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(header->length()).arg(w->ListViewStatistics->viewport()->width())));
        QCOMPARE(w->ListViewStatistics->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("購入価格"));
        // No item is chosen until the user picks one.
        QCOMPARE(w->chosenItem(), -1);
        QCOMPARE(w->ChkAuthor->text(), QStringLiteral("作者1・作者2区別なし"));
        QCOMPARE(w->chosenItem(), -1);
        // Entry 0 is the empty entry, and entry 1 starts as item 3.
        QCOMPARE(w->ComboBox1->itemData(1).toInt(), int(Item::TitleKana));
        w->ComboBox1->setFocus();
        for (int i = 0; i < 3; ++i)  // the empty entry, 3 and then 6
            QTest::keyClick(w->ComboBox1, Qt::Key_Down);
        QCOMPARE(w->chosenItem(), int(Item::Author1));
        // While the keys step through the entries the order stays; once
        // the user goes on, the chosen entry moves up below the empty one.
        QCOMPARE(w->ComboBox1->currentIndex(), 2);
        QTest::keyClick(w->ComboBox1, Qt::Key_Down);
        QTest::keyClick(w->ComboBox1, Qt::Key_Up);
        // Down and back Up returns to the same entry.
        QCOMPARE(w->chosenItem(), int(Item::Author1));
        QTest::keyClick(w->ComboBox1, Qt::Key_Tab);
        // Tab leaves the box, which ends the choice. Author1 moves to index 1 and item 3 shifts to
        // index 2.
        QCOMPARE(w->ComboBox1->currentIndex(), 1);
        QCOMPARE(w->chosenItem(), int(Item::Author1));
        QCOMPARE(w->ComboBox1->itemData(2).toInt(), int(Item::TitleKana));
        // Grouped by first author, A has 一 and 二 and C has 三. List prices sum to 1000 + 2000 =
        // 3,000円 for A and 300円 for C.
        QCOMPARE(column(w, 0), QStringList({"A", "C"}));
        QCOMPARE(column(w, 1), QStringList({"2冊", "1冊"}));
        QCOMPARE(column(w, 3), QStringList({"3,000円", "300円"}));

        // Space ticks the author box, so second authors count too. B comes from 一. The empty group
        // holds 二 and 三, which have no second author, so it has 2冊.
        QTest::keyClick(w->ChkAuthor, Qt::Key_Space);
        QCOMPARE(column(w, 0), QStringList({"A", "B", "", "C"}));
        QCOMPARE(column(w, 1), QStringList({"2冊", "1冊", "2冊", "1冊"}));

        clickHeader(w, 3);
        // The sort state is the column plus one, and its sign is the direction. Column 3 ascending
        // gives 4.
        QCOMPARE(w->sortState(), 4);
        // The list prices are C 300, B 1000, the empty group 2000 + 300 = 2300 and A 3000, so
        // ascending order is C, B, empty, A.
        QCOMPARE(column(w, 0), QStringList({"C", "B", "", "A"}));
        clickHeader(w, 3);
        // A second click on the same header turns the direction, giving -4. A third click turns it
        // back.
        QCOMPARE(w->sortState(), -4);
        QCOMPARE(column(w, 0), QStringList({"A", "", "B", "C"}));
        clickHeader(w, 3);
        QCOMPARE(w->sortState(), 4);

        // Hide the page and list price columns from the keyboard.
        w->ClbStatistics->setFocus();
        // Rows 1 and 2 of the check list control columns 2 and 3. Space on each hides its column.
        for (int row : {1, 2}) {
            w->ClbStatistics->setCurrentRow(row);
            QTest::keyClick(w->ClbStatistics->viewport(), Qt::Key_Space);
        }
        QVERIFY(w->ListViewStatistics->isColumnHidden(2));
        QVERIFY(w->ListViewStatistics->isColumnHidden(3));
        QVERIFY(!w->ListViewStatistics->isColumnHidden(4));

        // Queues the path for the save dialog that btnSave opens.
        answerFileDialog(saved, 1);
        QTest::mouseClick(w->btnSave, Qt::LeftButton);
        QVERIFY(w->btnSave->isEnabled());
    });
    QCOMPARE(messages.texts(), QStringList({"保存しました"}));
    // The file holds only the visible columns, encoded in CP932 with CRLF, in the sort-4 order. No
    // volume has a purchase price, so each group shows 0円.
    QCOMPARE(readFile(saved), encodeCp932(QStringLiteral("集計項目,総冊数,購入価格\r\n"
                                                         "C,1冊,0円\r\nB,1冊,0円\r\n,2冊,0円\r\nA,2冊,0円\r\n")));

    const IniFile ini(home.settingsFile());
    // The item is stored by its number, the sort as its signed state, and the hidden columns under
    // sStatistic keyed by column index.
    QCOMPARE(ini.readInteger(u"Statistics Setting", u"Item", 0), int(Item::Author1));
    QCOMPARE(ini.readInteger(u"Statistics Setting", u"Sort", 0), 4);
    QVERIFY(ini.readBool(u"Statistics Setting", u"Author", false));
    QVERIFY(!ini.readBool(u"sStatistic", u"2", true));
    QVERIFY(ini.readBool(u"sStatistic", u"4", false));
    QVERIFY(ini.hasKey(u"Statistics Setting", u"Width"));

    // Opening again restores the item, the sort and the check boxes.
    withStatistics(main, [&](TfrmStatistics* w) {
        QCOMPARE(w->chosenItem(), int(Item::Author1));
        QVERIFY(w->ChkAuthor->isChecked());
        // The restored sort 4 shows again as C, B, empty, A.
        QCOMPARE(column(w, 0), QStringList({"C", "B", "", "A"}));
        QVERIFY(w->ListViewStatistics->isColumnHidden(2));
    });
}

void StatisticsTest::sortRememberedPerItem()
{
    ProgramHome home;
    writeCollection(home);
    home.writeText(QStringLiteral("temp/Setting.ini"),
                   QStringLiteral("[Statistics Setting]\r\nAutItemSort=1\r\nItem=6\r\nSort6=-2\r\n"));
    RecordingMessages messages;
    MainWindow main(messages, kPlainStart);
    main.show();
    withStatistics(main, [&](TfrmStatistics* w) {
        QVERIFY(w->ChkItemSort->isChecked());
        QCOMPARE(w->sortState(), -2);
        // -2 sorts by column 1, the count, descending, so A with 2冊 comes before C with 1冊.
        QCOMPARE(column(w, 0), QStringList({"A", "C"}));
        w->ComboBox1->setFocus();
        QTest::keyClick(w->ComboBox1, Qt::Key_Down);  // the next entry: item 3
        QCOMPARE(w->chosenItem(), int(Item::TitleKana));
        QCOMPARE(w->sortState(), 0);  // an item without a stored sort
        clickHeader(w, 0);
        // Column 0 ascending is 0 + 1 = 1.
        QCOMPARE(w->sortState(), 1);
        // The header click ended the choice: item 3 moved to the top, item 6
        // is the next entry.
        QTest::keyClick(w->ComboBox1, Qt::Key_Down);
        QCOMPARE(w->chosenItem(), int(Item::Author1));
        // Returning to item 6 brings back its stored -2.
        QCOMPARE(w->sortState(), -2);
    });
    const IniFile ini(home.settingsFile());
    QCOMPARE(ini.readInteger(u"Statistics Setting", u"Sort3", 0), 1);
    QCOMPARE(ini.readInteger(u"Statistics Setting", u"Sort6", 0), -2);
    // With per-item memory on, no plain Sort key is written.
    QVERIFY(!ini.hasKey(u"Statistics Setting", u"Sort"));
}

void StatisticsTest::offeredItemsAndChartInTimeOrder()
{
    ProgramHome home;
    writeCollection(home);
    home.writeText(QStringLiteral("temp/Setting.ini"), QStringLiteral("[Statistics Setting]\r\nItem=27\r\n"));
    RecordingMessages messages;
    MainWindow main(messages, kPlainStart);
    main.show();
    withStatistics(main, [&](TfrmStatistics* w) {
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("初版発行日－年月"));
        // The table keeps its unsorted order, 2003/05 before 1998/01, with the empty group last.
        QCOMPARE(column(w, 0), QStringList({"2003/05", "1998/01", ""}));
        auto* tabBar = w->tabs->findChild<QTabBar*>();
        tabBar->setFocus();
        // Right on the focused tab bar moves to the chart tab.
        QTest::keyClick(tabBar, Qt::Key_Right);
        QCOMPARE(w->tabs->currentWidget(), w->chart);
        // The chart puts the dates in time order and labels the empty group （空欄）, last.
        QCOMPARE(w->chart->barLabels(), QStringList({"1998/01", "2003/05", "（空欄）"}));
        // The count axis labels whole numbers only, one step each.
        auto* axis = qobject_cast<QValueAxis*>(
            w->chart->findChild<QChartView*>()->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(axis->tickInterval(), 1.0);
        QCOMPARE(axis->min(), 0.0);
        // The top of the axis has to be a whole number no smaller than 1.
        QVERIFY(axis->max() >= 1.0 && axis->max() == std::floor(axis->max()));
        // The chart follows the table.
        QTest::keyClick(w->ChkSpace, Qt::Key_Space);
        QCOMPARE(w->chart->barCount(), 2);
        const QString png = home.path(QStringLiteral("グラフ.png"));
        // The chooser returns the path instead of opening a dialog.
        w->chart->setPathChooser([&](QWidget*) { return png; });
        QTest::mouseClick(w->chart->btnSavePng, Qt::LeftButton);
        // A PNG file begins with this signature.
        QVERIFY(readFile(png).startsWith("\x89PNG"));

        // The dialog unticks row 0, item 3, and confirms.
        whenShown<TfrmStatisticsSet>([](TfrmStatisticsSet* set) {
            set->ClbItems->setFocus();
            set->ClbItems->setCurrentRow(0);  // タイトルカナ
            QTest::keyClick(set->ClbItems->viewport(), Qt::Key_Space);
            set->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        QTest::mouseClick(w->btnStatisticsSet, Qt::LeftButton);
        // Item 3 is no longer offered, and the chosen item from the settings stays chosen.
        QCOMPARE(w->ComboBox1->findData(int(Item::TitleKana)), -1);
        QCOMPARE(w->chosenItem(), int(Item::FirstM));  // the chosen item stays chosen
    });
    // The only message is the one from saving the PNG.
    QCOMPARE(messages.texts(), QStringList({"保存しました"}));
    const IniFile ini(home.settingsFile());
    // Each item's offer is saved as ShowItem followed by its number.
    QVERIFY(!ini.readBool(u"Statistics Setting", u"ShowItem3", true));
    QVERIFY(ini.readBool(u"Statistics Setting", u"ShowItem6", false));
}

QUILLERY_GUI_TEST_MAIN(StatisticsTest)
#include "statistics_test.moc"
