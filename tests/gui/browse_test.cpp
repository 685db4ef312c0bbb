// The category page over a small collection: tree, title and detail lists,
// sorting, totals, export, and the settings dialogs' round trips.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "app/status_panels.h"
#include "browse/category_browser.h"
#include "datafolders/data_folder_page.h"
#include "browse/category_dialog.h"
#include "browse/color_dialog.h"
#include "browse/indication_dialog.h"
#include "browse/item_list_dialog.h"
#include "browse/item_names_dialog.h"
#include "browse/row_list_model.h"
#include "common/file_type_choice.h"
#include "browse/thumbnail_list.h"
#include "entry/entry_form.h"
#include "gui_test_support.h"
#include "io/text_codec.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeView>
#include "common/file_type_choice.h"

#include <QFileDialog>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// The start arguments for MainWindow with no extra options, shared by every test that builds a
// window.
const QStringList kPlainStart = {QStringLiteral("quillery")};

// A collection line: `fields` maps item numbers to values (column = item - 1).
QString line(const QMap<int, QString>& fields)
{
    // 71 empty columns, so every line has the same number of fields whichever items are filled.
    QStringList columns(71);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        columns[it.key() - 1] = it.value();
    return columns.join(u',');
}

QString volume(const QString& isbn, const QString& title, const QString& vol, const QString& author,
               const QString& kind, const QString& publisher, const QString& price = {}, const QString& tax = {},
               const QString& purchased = QStringLiteral("購入"))
{
    // Items used: 1 ISBN, 2 title, 5 volume, 6 author, 12 kind, 13 publisher, 21 purchased, 22
    // price and 23 tax. Purchased defaults to 購入, so a volume counts in the money totals unless an
    // empty value is passed.
    return line({{1, isbn}, {2, title}, {5, vol}, {6, author}, {12, kind}, {13, publisher},
                 {21, purchased}, {22, price}, {23, tax}});
}

// Seven volumes: three of 伝説, one of 竜, under 小説; two of abc/ABC and
// one without a kind.
QString smallCollection()
{
    // The 伝説 volumes are not in ISBN order, so the detail list's ISBN sort is visible. Its volume
    // 10 is unpurchased. abc and ABC differ only in letter case, and the last volume has no kind.
    return QStringList{
        volume(QStringLiteral("9784000000003"), QStringLiteral("伝説"), QStringLiteral("2"), QStringLiteral("鈴木"),
               QStringLiteral("小説"), QStringLiteral("海鳴社"), QStringLiteral("1000"), QStringLiteral("税抜5")),
        volume(QStringLiteral("9784000000001"), QStringLiteral("伝説"), QStringLiteral("1"), QStringLiteral("鈴木"),
               QStringLiteral("小説"), QStringLiteral("海鳴社"), QStringLiteral("999"), QStringLiteral("5")),
        volume(QStringLiteral("9784000000002"), QStringLiteral("竜"), QStringLiteral("1"), QStringLiteral("山田"),
               QStringLiteral("小説"), QStringLiteral("星雲社"), QStringLiteral("500"), QStringLiteral("税込5")),
        volume(QStringLiteral("9784000000004"), QStringLiteral("伝説"), QStringLiteral("10"), QStringLiteral("鈴木"),
               QStringLiteral("小説"), QStringLiteral("海鳴社"), QStringLiteral("1000"), QStringLiteral("税抜5"),
               QString()),
        volume(QStringLiteral("9784000000005"), QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("X"),
               QStringLiteral("abc"), QStringLiteral("P")),
        volume(QStringLiteral("9784000000006"), QStringLiteral("ABC"), QStringLiteral("1"), QStringLiteral("X"),
               QStringLiteral("ABC"), QStringLiteral("P")),
        volume(QStringLiteral("9784000000007"), QStringLiteral("無分類"), QStringLiteral("1"), QStringLiteral("Z"),
               QString(), QStringLiteral("P")),
    }.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// One MainWindow over a fresh program home. The collection and any category definitions are
// written before the window is built, so the window finds them when it starts.
struct Fixture {
    ProgramHome home;
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window;

    explicit Fixture(const QString& collection = smallCollection(), const QString& categories = {})
    {
        home.writeText(QStringLiteral("data/BaseData.dat"), collection);
        if (!categories.isEmpty())
            home.writeText(QStringLiteral("data/Kategorie.dat"), categories);
        window = std::make_unique<MainWindow>(messages, kPlainStart);
    }
    CategoryBrowser* browser() const { return window->browser(); }
    MainPages* pages() const { return window->pages(); }
    // Captions of the browser's top-level nodes in tree order. The empty caption is the node for
    // volumes with no value.
    QStringList rootCaptions() const
    {
        QStringList captions;
        for (int root : browser()->tree().roots)
            captions.append(browser()->tree().nodes[size_t(root)].caption);
        return captions;
    }
    // The index in tree().nodes of the first top-level node with that caption, or -1 if there is
    // none.
    int rootNamed(const QString& caption) const
    {
        for (int root : browser()->tree().roots)
            if (browser()->tree().nodes[size_t(root)].caption == caption)
                return root;
        return -1;
    }
    // Selects through the selection model without the mouse, so it works even when the window is
    // not shown.
    void selectTitleRow(int row) const
    {
        QTreeView* list = pages()->ListViewBase;
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Looks up the column that shows `item`, since column order depends on the layout settings. A
    // missing item returns a marker text that fails any comparison.
    QString cell(RowListModel* model, int row, int item) const
    {
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->itemOfColumn(column) == item)
                return model->index(row, column).data().toString();
        return QStringLiteral("<no column>");
    }
};

}  // namespace

class BrowseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultEntryGroupsByKindWithCaseVariantsAsSiblings();
    void nodeClickFormsTitleRowsAndGroupCount();
    void titleSelectionFillsAndTotalsTheDetailList();
    void columnClickSortsUpThenDown();
    void refreshKeepsTheNodeAndTitleSelection();
    void totalsWorkerFillsTheCollectionPanels();
    void chooserChangeIsStoredAndRebuildsTheTree();
    // Qt Test runs each slot as a test, and a slot ending in _data supplies the rows for its
    // namesake.
    void exportWritesTheDetailListInTheChosenEncoding_data();
    void exportWritesTheDetailListInTheChosenEncoding();
    void exportWithoutRowsSaysThereIsNoData();
    void exportDialogReportsTheTypeTheUserChose();
    void columnWidthsAndOrderSurviveARestart();
    void listLayoutDialogKeepsRequiredItemsAndDropsUnofferedKeys();
    void indicationChoiceRoundTrip();
    void colorDialogMapsRowsToTheirKeys();
    void itemNamesDialogWritesUtf16AndRenamesColumns();
    void categoryDialogSaveReplacesTheDefaultEntry();
    // The lists as the user works them: clicks, menus, popups.
    void listCommandsFollowTheSelectedList();
    void selectAllWorksFromTheOpenEditMenu();
    void selectAllFromAListPopup();
    void layoutChangeTakesTheSortArrowAway();
    void detailTotalsKeepTheirFiguresAtTheDefaultWidth();
    void longCategoryCaptionScrollsTheTree();
    void titleListFollowsTheNodeTheKeysMakeCurrent();
    void tabbingIntoTheTitleListChoosesTheRowUnderTheFocus();
};

void BrowseTest::defaultEntryGroupsByKindWithCaseVariantsAsSiblings()
{
    Fixture f;
    // With no category file, the chooser offers only the default entry and the user categories.
    QCOMPARE(f.pages()->comTree->count(), 2);
    QCOMPARE(f.pages()->comTree->itemText(0), QStringLiteral("分類(初期値)"));
    QCOMPARE(f.pages()->comTree->itemText(1), QStringLiteral("ユーザーカテゴリー"));
    const QStringList roots = f.rootCaptions();
    QVERIFY2(roots.contains(QStringLiteral("abc")) && roots.contains(QStringLiteral("ABC")), qPrintable(roots.join(u'|')));
    QVERIFY(roots.contains(QString()));  // volumes without a kind
    // Case variants are separate sibling nodes, with ABC directly after abc.
    QCOMPARE(roots.indexOf(QStringLiteral("ABC")), roots.indexOf(QStringLiteral("abc")) + 1);
    QCOMPARE(f.pages()->TreeViewKategorie->model()->rowCount(), roots.size());
}

void BrowseTest::nodeClickFormsTitleRowsAndGroupCount()
{
    Fixture f;
    f.browser()->clickNode(f.rootNamed(QStringLiteral("小説")));
    RowListModel* titles = f.browser()->titleModel();
    // The four 小説 volumes form two titles. The detail list stays empty and export stays off until
    // a title is chosen.
    QCOMPARE(titles->rowCount(), 2);
    // Sorted by title (the default first key): 伝説 before 竜 in Japanese order.
    QCOMPARE(f.cell(titles, 0, 2), QStringLiteral("伝説"));
    QCOMPARE(f.cell(titles, 1, 2), QStringLiteral("竜"));
    QCOMPARE(f.browser()->titleRows().count[0], 2);
    QCOMPARE(f.window->panels()->panelText(4), QStringLiteral("グループ件数 ： 2件"));
    QCOMPARE(f.browser()->detailModel()->rowCount(), 0);
    QVERIFY(!f.window->actions().mnuMainExport->isEnabled());
}

void BrowseTest::titleSelectionFillsAndTotalsTheDetailList()
{
    Fixture f;
    f.browser()->clickNode(f.rootNamed(QStringLiteral("小説")));
    f.selectTitleRow(0);
    RowListModel* details = f.browser()->detailModel();
    // 伝説 has three volumes, listed by ISBN ascending: 001, 003, 004.
    QCOMPARE(details->rowCount(), 3);
    // Detail keys by default: ISBN up.
    QCOMPARE(f.cell(details, 0, 1), QStringLiteral("9784000000001"));
    QCOMPARE(f.cell(details, 2, 1), QStringLiteral("9784000000004"));
    QCOMPARE(f.cell(details, 0, 22), QStringLiteral("999円"));
    // The bare tax value 5 is shown as 5％, and the price gets its yen unit.
    QCOMPARE(f.cell(details, 0, 23), QStringLiteral("5％"));
    // 999 with "5" rounds to 1049, 1000 with "税抜5" to 1050; the unpurchased
    // third volume does not count.
    QCOMPARE(f.window->panels()->panelText(5), QStringLiteral("　【伝説】　3冊　2,099円"));
    QVERIFY(f.window->actions().mnuMainExport->isEnabled());
    QVERIFY(f.pages()->TBtnKategorieExport->isEnabled());
}

void BrowseTest::columnClickSortsUpThenDown()
{
    Fixture f;
    f.browser()->clickNode(f.rootNamed(QStringLiteral("小説")));
    f.selectTitleRow(0);
    RowListModel* details = f.browser()->detailModel();
    // Finds the column of item 5, the volume, because its position depends on the layout.
    int volumeColumn = -1;
    for (int c = 0; c < details->columnCount(); ++c)
        if (details->itemOfColumn(c) == 5)
            volumeColumn = c;
    const QString name = QStringLiteral("ListViewDetails");
    f.browser()->clickColumn(name, volumeColumn);
    QCOMPARE(f.browser()->sortState(name), 5);
    // Volume numbers sort as numbers, so 10 comes after 2.
    QCOMPARE((QStringList{f.cell(details, 0, 5), f.cell(details, 1, 5), f.cell(details, 2, 5)}),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10")}));
    f.browser()->clickColumn(name, volumeColumn);
    QCOMPARE(f.browser()->sortState(name), -5);
    QCOMPARE(f.cell(details, 0, 5), QStringLiteral("10"));
    // A tree click resets the sort of both lists.
    f.browser()->clickNode(f.rootNamed(QStringLiteral("小説")));
    QCOMPARE(f.browser()->sortState(name), 0);
}

void BrowseTest::refreshKeepsTheNodeAndTitleSelection()
{
    Fixture f;
    f.browser()->clickNode(f.rootNamed(QStringLiteral("小説")));
    f.selectTitleRow(1);  // 竜
    f.pages()->ListViewBase->setFocus();
    // A real click makes the title list the active one. The refresh must restore that, together
    // with the node and the selected title.
    QTest::mouseClick(f.pages()->ListViewBase->viewport(), Qt::LeftButton, {},
                      f.pages()->ListViewBase->visualRect(f.browser()->titleModel()->index(1, 1)).center());
    QCOMPARE(f.browser()->activeList(), QStringLiteral("ListViewBase"));
    f.window->mainRefresh();
    QCOMPARE(f.browser()->tree().nodes[size_t(f.browser()->selectedNode())].caption, QStringLiteral("小説"));
    QCOMPARE(f.browser()->titleModel()->rowCount(), 2);
    // Only 竜's single volume is listed, which shows that the title selection survived the refresh.
    QCOMPARE(f.browser()->detailModel()->rowCount(), 1);
    QCOMPARE(f.cell(f.browser()->detailModel(), 0, 2), QStringLiteral("竜"));
}

void BrowseTest::totalsWorkerFillsTheCollectionPanels()
{
    Fixture f;
    QSignalSpy shown(f.browser(), &CategoryBrowser::totalsShown);
    f.browser()->startTotals();
    // The totals come from a worker. Checking the count as well covers a signal that arrived
    // before wait began.
    QVERIFY(shown.wait(5000) || shown.count() > 0);
    QCOMPARE(f.window->panels()->panelText(1), QStringLiteral("総冊数 ： 7冊"));
    // 1050 + 1049 + 500 (税込) ; the unpurchased volume and the priceless
    // ones add nothing.
    QCOMPARE(f.window->panels()->panelText(2), QStringLiteral("総金額 ： 2,599円"));
}

void BrowseTest::chooserChangeIsStoredAndRebuildsTheTree()
{
    // Two definitions: by publisher (item 13), and by author then title (items 6 and 2). They
    // replace the default entry, and the user categories stay last.
    Fixture f(smallCollection(), QStringLiteral("発行所別,13,,,,\r\n作者別,6,2,,,\r\n"));
    QCOMPARE(f.pages()->comTree->count(), 3);
    QCOMPARE(f.pages()->comTree->currentIndex(), 0);
    QVERIFY(f.rootCaptions().contains(QStringLiteral("海鳴社")));
    f.pages()->comTree->setCurrentIndex(1);
    QVERIFY(f.rootCaptions().contains(QStringLiteral("鈴木")));
    const CategoryTree& tree = f.browser()->tree();
    // 鈴木 has one child, its single title 伝説.
    QCOMPARE(tree.nodes[size_t(f.rootNamed(QStringLiteral("鈴木")))].children.size(), size_t(1));
    IniFile folderSettings(f.home.path(QStringLiteral("data/Setting.ini")));
    // The chosen chooser index is stored under TreeCaption in the data folder's Setting.ini.
    QCOMPARE(folderSettings.readInteger(u"Main Setting", u"TreeCaption", -1), 1);
    // The user categories show their folders: at first only the root.
    f.pages()->comTree->setCurrentIndex(2);
    // Choosing the user categories shows their folder tree instead of item values.
    QCOMPARE(f.rootCaptions(), QStringList{"Quillery"});
}

void BrowseTest::exportWritesTheDetailListInTheChosenEncoding_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("head");
    // Each row gives a type index and the bytes the file must start with. Shift-JIS has no mark,
    // so the first ISBN digits come first.
    QTest::newRow("backup file type writes UTF-16") << 0 << QByteArray("\xFF\xFE", 2);
    QTest::newRow("Shift-JIS has no mark") << 1 << QByteArray("9784");
    QTest::newRow("UNICODE") << 2 << QByteArray("\xFF\xFE", 2);
    QTest::newRow("UTF8") << 3 << QByteArray("\xEF\xBB\xBF");
}

void BrowseTest::exportWritesTheDetailListInTheChosenEncoding()
{
    QFETCH(int, type);
    QFETCH(QByteArray, head);
    Fixture f;
    QString askedFolder;
    const QString typed = f.home.path(QStringLiteral("data/Books.CSV"));
    // The chooser callback replaces the save dialog. It records the folder it is offered and
    // returns the typed path with the row's type.
    f.window->setExportChooser([&](const QString& folder) {
        askedFolder = folder;
        return ExportTarget{typed, type};
    });
    f.browser()->clickNode(f.rootNamed(QStringLiteral("小説")));
    f.selectTitleRow(0);
    f.window->actions().mnuMainExport->trigger();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("保存しました")});
    QCOMPARE(QDir(askedFolder).absolutePath(), QDir(f.home.path(QStringLiteral("data"))).absolutePath());
    // The file is written under the lower-cased name books.csv. The typed Books.CSV name does not
    // exist afterwards.
    const QString written = f.home.path(QStringLiteral("data/books.csv"));
    QVERIFY(QFileInfo::exists(written));
    QVERIFY(!QFileInfo::exists(typed));
    const QByteArray bytes = readFile(written);
    QVERIFY(bytes.startsWith(head));
    const QStringList lines = decodeText(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Three lines, one per detail row, with no header row.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("9784000000001,伝説,")));
    // Only for Shift-JIS are the raw bytes checked for the CP932 encoding of the title.
    if (type == 1)
        QVERIFY(bytes.contains(encodeCp932(QStringLiteral("伝説"))));
}

// The save dialog hands back its types with the ideographic spaces turned
// into plain ones (and without the hidden patterns); the chosen type must
// still be found.
void BrowseTest::exportDialogReportsTheTypeTheUserChose()
{
    QFileDialog dialog;
    dialog.setNameFilters(exportFileTypes());
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    for (int type = 0; type < 4; ++type) {
        dialog.selectNameFilter(exportFileTypes().at(type));
        QVERIFY(dialog.selectedNameFilter() != exportFileTypes().at(type));  // what made a plain lookup fail
        // chosenFileTypeIndex has to map the dialog's altered filter text back to its index in
        // exportFileTypes().
        QCOMPARE(chosenFileTypeIndex(dialog), type);
    }
}

void BrowseTest::exportWithoutRowsSaysThereIsNoData()
{
    Fixture f;
    bool asked = false;
    f.window->setExportChooser([&](const QString&) {
        asked = true;
        return ExportTarget{};
    });
    // The button is enabled by hand, so the command runs with no detail rows. It must report no
    // data and never open the chooser.
    f.pages()->TBtnKategorieExport->setEnabled(true);
    f.pages()->TBtnKategorieExport->trigger();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("データがありません")});
    QVERIFY(!asked);
    f.messages.clear();
    // On another page, the same command still finds no data.
    f.pages()->setCurrentWidget(f.pages()->TabSheetDir);
    f.pages()->TBtnKategorieExport->trigger();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("データがありません")});
}

void BrowseTest::columnWidthsAndOrderSurviveARestart()
{
    ProgramHome home;
    home.writeText(QStringLiteral("data/BaseData.dat"), smallCollection());
    RecordingMessages messages;
    {
        MainWindow window(messages, kPlainStart);
        QHeaderView* header = window.pages()->ListViewDetails->header();
        header->resizeSection(1, 133);           // ISBN
        // Moves the 巻 section to visual position 1, so the stored order puts 5 first.
        header->moveSection(header->visualIndex(5), 1);  // 巻 to the front
        window.close();
    }
    IniFile ini(home.path(QStringLiteral("data/ItemListSet.ini")));
    // Widths go to section wDetails and order to oDetails, both keyed by position.
    QCOMPARE(ini.readInteger(u"wDetails", u"1", 0), 133);
    QCOMPARE(ini.readString(u"oDetails", u"1"), QStringLiteral("5"));
    MainWindow again(messages, kPlainStart);
    QHeaderView* header = again.pages()->ListViewDetails->header();
    QCOMPARE(header->sectionSize(1), 133);
    QCOMPARE(header->logicalIndex(1), 5);
    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

void BrowseTest::listLayoutDialogKeepsRequiredItemsAndDropsUnofferedKeys()
{
    ProgramHome home;
    const QString path = home.path(QStringLiteral("ItemListSet.ini"));
    // Stored sort keys for the title list: item 4 first, then item 6 descending.
    home.writeText(QStringLiteral("ItemListSet.ini"), QStringLiteral("[BaseSort]\r\n1=4\r\n2=6\r\nsort2=down\r\n"));
    RecordingMessages messages;
    // The last argument opens the dialog on tab 1.
    ItemListDialog dialog(path, ItemNames(), messages, 1);
    QCOMPARE(dialog.tabs->currentIndex(), 1);
    QCOMPARE(dialog.sortKeys[0][0]->currentIndex(), -1);  // item 4 is not offered
    QCOMPARE(dialog.sortKeys[0][1]->currentData().toInt(), 6);
    QCOMPARE(dialog.sortOrders[0][1]->currentIndex(), 1);
    // Unticking the title, the volume and the find list's title is undone.
    dialog.ClbBase->item(0)->setCheckState(Qt::Unchecked);
    dialog.ClbDetails->item(4)->setCheckState(Qt::Unchecked);
    dialog.ClbFind->item(1)->setCheckState(Qt::Unchecked);
    dialog.ClbDetails->item(0)->setCheckState(Qt::Unchecked);  // ISBN may go
    // This box adds the column that reads back as sBase[13].
    dialog.chkBaseVolume->setChecked(true);
    dialog.accept();
    QVERIFY(messages.messages.isEmpty());
    const IniFile ini(path);
    // On accept, the key for item 4, which is not offered, is cleared. Item 6 stays second with
    // its descending order under Sort2.
    QCOMPARE(ini.readString(u"BaseSort", u"1"), QString());
    QCOMPARE(ini.readString(u"BaseSort", u"2"), QStringLiteral("6"));
    QCOMPARE(ini.readString(u"BaseSort", u"Sort2"), QStringLiteral("down"));
    const ItemListSettings s = readItemListSettings(ini);
    QVERIFY(s.sBase[0] && s.sDetails[4] && s.sFind[1] && s.sBase[13]);
    QVERIFY(!s.sDetails[0]);
}

void BrowseTest::indicationChoiceRoundTrip()
{
    ProgramHome home;
    QDir().mkpath(home.path(QStringLiteral("temp")));
    IniFile settings(home.settingsFile());
    IndicationChoice current = readIndicationChoice(settings, true);
    QCOMPARE(current.money.sumMoney, 22);
    QCOMPARE(current.money.taxReckon, QStringLiteral("4-5"));
    ItemNames names;
    // The dialog takes its captions from ItemNames, so the list-price button reads 定価.
    IndicationDialog dialog(current, names, nullptr);
    QCOMPARE(dialog.rdoListPrice->text(), QStringLiteral("定価"));
    dialog.chkFind->setChecked(false);
    dialog.chkDetails->setChecked(false);
    dialog.chkPreview->setChecked(false);
    dialog.rdoPurchasePrice->setChecked(true);
    dialog.chkPurchase->setChecked(true);
    // Purchase price, count all, and the second rounding button, read back after the save as
    // sumMoney 24, countAll and taxReckon "-".
    dialog.rdoRound[1]->setChecked(true);
    writeIndicationChoice(settings, dialog.choice());
    QVERIFY(settings.save().ok);
    const IniFile reread(home.settingsFile());
    const IndicationChoice back = readIndicationChoice(reread, readPageVisibility(reread).details);
    // The find and details pages are hidden. Data folders and bulk were not touched and stay
    // shown.
    QVERIFY(!back.pages.find && !back.pages.details && back.pages.dataFolders && back.pages.bulk);
    QCOMPARE(back.money.sumMoney, 24);
    QVERIFY(back.money.countAll);
    QCOMPARE(back.money.taxReckon, QStringLiteral("-"));
    // Unticking the preview writes DetailsPreview as false, and no Kategorie key is written under
    // Indication.
    QVERIFY(!reread.readBool(u"Main Setting", u"DetailsPreview", true));
    QVERIFY(!reread.hasKey(u"Indication", u"Kategorie"));
}

void BrowseTest::colorDialogMapsRowsToTheirKeys()
{
    ColorDialog dialog(ListColors{}, nullptr);
    dialog.setSample(0, 0x0000FF);
    dialog.setSample(1, 0x00FF00);  // 1行目: the first row, index 0 = even
    dialog.setSample(2, 0xFF0000);  // 2行目
    dialog.setSample(3, 0x123456);
    QCOMPARE(dialog.colors().background, VclColor(0x0000FF));
    QCOMPARE(dialog.colors().even, VclColor(0x00FF00));
    QCOMPARE(dialog.colors().odd, VclColor(0xFF0000));
    QCOMPARE(dialog.colors().select, VclColor(0x123456));
    // A QColor's red goes into the low byte: 238, 238, 255 becomes 0x00FFEEEE, which is 16772846.
    QCOMPARE(vclColorOf(QColor(238, 238, 255)), VclColor(16772846));
}

void BrowseTest::itemNamesDialogWritesUtf16AndRenamesColumns()
{
    Fixture f;
    const QString path = f.home.path(QStringLiteral("data/ItemName.ini"));
    QFile::remove(path);
    ItemNamesDialog dialog(path, ItemNames(), f.messages, nullptr);
    QVERIFY(QFileInfo::exists(path));  // written first with the current names
    QString text = dialog.textBox()->toPlainText();
    QVERIFY(text.contains(QStringLiteral("=タイトル")));
    // Both line-ending forms are replaced, so the rename works whichever one the text box holds.
    text.replace(QStringLiteral("=タイトル\n"), QStringLiteral("=書名\n"));
    text.replace(QStringLiteral("=タイトル\r\n"), QStringLiteral("=書名\r\n"));
    dialog.textBox()->setPlainText(text);
    dialog.accept();
    const QByteArray bytes = readFile(path);
    // The file is saved as UTF-16 with a little-endian byte-order mark, and lines end in CRLF.
    QVERIFY(bytes.startsWith(QByteArray("\xFF\xFE", 2)));
    QVERIFY(decodeText(bytes).contains(QStringLiteral("=書名\r\n")));
    ItemNames names;
    names.LoadItemNames(path);
    QCOMPARE(names.itemCaption(2), QStringLiteral("書名"));
}

void BrowseTest::categoryDialogSaveReplacesTheDefaultEntry()
{
    Fixture f;
    const QString kategorie = f.home.path(QStringLiteral("data/Kategorie.dat"));
    CategoryDialog dialog(kategorie, f.home.settingsFile(), ItemNames(), f.messages, nullptr);
    // Connected so that every save makes the browser read the definitions again, which the chooser
    // checks below depend on.
    connect(&dialog, &CategoryDialog::definitionsChanged, f.browser(), &CategoryBrowser::readCategories);
    QVERIFY(!dialog.btnDelete->isEnabled());
    dialog.btnSave->click();  // no name, no level 1
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("「カテゴリー名」,「１」は必ず設定して下さい")});
    dialog.txtName->setText(QStringLiteral("作者別"));
    // Level 1 is author (item 6) and level 2 is kind (item 12). Both are found by item data, not
    // by list position.
    dialog.levelLists[0]->setCurrentIndex(dialog.levelLists[0]->findData(6));
    dialog.levelLists[1]->setCurrentIndex(dialog.levelLists[1]->findData(12));
    dialog.iconLists[1]->setCurrentIndex(2);
    dialog.btnSave->click();
    QVERIFY(dialog.btnDelete->isEnabled());
    // The line holds the name, then five level fields, the unused ones blank.
    QCOMPARE(decodeText(readFile(kategorie)), QStringLiteral("作者別,6,12,,,\r\n"));
    // The saved definition takes the default entry's place, so the chooser still has two entries.
    QCOMPARE(f.pages()->comTree->count(), 2);
    QCOMPARE(f.pages()->comTree->itemText(0), QStringLiteral("作者別"));
    dialog.reject();
    // Level 2's icon choice is found in the settings after the dialog is closed.
    QCOMPARE(settingValue(f.home, QStringLiteral("Main Setting"), QStringLiteral("TreeViewIcon02")), QStringLiteral("2"));
}

// ---- The lists under the user's hands ---------------------------------------

namespace {

// The main window shown and active at its default size, for tests that use
// the mouse and the keyboard.
struct ShownFixture : Fixture {
    explicit ShownFixture(const QString& collection = smallCollection()) : Fixture(collection)
    {
        window->show();
        window->activateWindow();
    }
    // Tests that click or type check this before any input.
    bool ready() const { return QTest::qWaitForWindowActive(window.get()); }
    void clickNode(const QString& caption) const
    {
        QTreeView* tree = pages()->TreeViewKategorie;
        // Matches a top-level row by exact caption. The rect is clipped to the viewport, so a long
        // caption is clicked where it is visible.
        const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, caption, 1,
                                                           Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        const QRect shown = tree->visualRect(found.first()) & tree->viewport()->rect();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, shown.center());
    }
    static void clickRow(QTreeView* list, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        // Clicks the centre of the row's column 1.
        QTest::mouseClick(list->viewport(), button, {}, list->visualRect(list->model()->index(row, 1)).center());
    }
    static QList<int> selectedRows(QTreeView* list)
    {
        QList<int> rows;
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            rows.append(index.row());
        // Sorted, so the order in which rows were selected does not matter.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// Chooses `caption` in the popup menu that opens next.
void chooseInNextPopup(const QString& caption, bool* found)
{
    // Must be called before the popup opens. If no enabled action has the caption, the menu is
    // closed and `found` stays false.
    whenShown<QMenu>([=](QMenu* menu) {
        for (QAction* action : menu->actions())
            if (action->text() == caption && action->isEnabled()) {
                *found = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
    });
}

}  // namespace

// The tool buttons of a list act on that list's selection: with only a
// title chosen, the detail buttons have nothing to show or delete.
void BrowseTest::listCommandsFollowTheSelectedList()
{
    ShownFixture f;
    QVERIFY(f.ready());
    f.window->detailThumbnails()->setMode(ListViewMode::PlainList);  // the detail list as a report
    MainPages* p = f.pages();
    f.clickNode(QStringLiteral("小説"));
    auto tool = [&f](const char* name) { return f.window->findChild<QAction*>(QLatin1String(name)); };
    auto enabled = [&] {
        QList<bool> states;
        for (const char* name : {"TBtnBaseRevision", "TBtnBaseDelete", "TBtnDetailsRevision", "TBtnDetailsDelete"})
            states.append(tool(name)->isEnabled());
        return states;
    };
    // Before any title is chosen, all four commands are off.
    QCOMPARE(enabled(), (QList<bool>{false, false, false, false}));
    ShownFixture::clickRow(p->ListViewBase, 0);  // 伝説, three volumes
    QCOMPARE(f.browser()->detailModel()->rowCount(), 3);
    QCOMPARE(enabled(), (QList<bool>{true, true, false, false}));
    // A click on a detail row hands the commands to the detail list, and the title commands go
    // off.
    ShownFixture::clickRow(p->ListViewDetails, 1);
    QCOMPARE(enabled(), (QList<bool>{false, false, true, true}));
    // Back on the title row that is still selected: the title commands again.
    ShownFixture::clickRow(p->ListViewBase, 0);
    QCOMPARE(enabled(), (QList<bool>{true, true, false, false}));
    QVERIFY(f.window->actions().mnuMainDelete->isEnabled());

    // The detail delete removes the selected volume, and only it.
    ShownFixture::clickRow(p->ListViewDetails, 1);
    const QString isbn = f.cell(f.browser()->detailModel(), 1, 1);
    tool("TBtnDetailsDelete")->trigger();
    // The one message is the confirmation. The volume is gone afterwards, so the answer went
    // through.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("削除します。よろしいですか。")});
    const QString stored = decodeText(readFile(f.home.path(QStringLiteral("data/BaseData.dat"))));
    QVERIFY(!stored.contains(isbn));
    // Six CRLF line ends remain, one for each volume left.
    QCOMPARE(stored.count(QStringLiteral("\r\n")), 6);
}

// The 編集 menu opened from the keyboard keeps "すべて選択" on for the list
// that had the focus, and choosing it selects every row.
void BrowseTest::selectAllWorksFromTheOpenEditMenu()
{
    ShownFixture f;
    QVERIFY(f.ready());
    f.clickNode(QStringLiteral("小説"));
    QTreeView* titles = f.pages()->ListViewBase;
    ShownFixture::clickRow(titles, 0);
    QVERIFY(titles->hasFocus());
    QAction* selectAll = f.window->actions().mnuMainSelectAll;
    QVERIFY(selectAll->isEnabled());
    // Moving on to another control turns it off, coming back on again.
    f.pages()->TreeViewKategorie->setFocus(Qt::TabFocusReason);
    QVERIFY(!selectAll->isEnabled());
    ShownFixture::clickRow(titles, 0);
    QVERIFY(selectAll->isEnabled());

    bool sawItEnabled = false;
    // The menu is checked as it appears, then Return chooses the action.
    whenShown<QMenu>([&](QMenu* menu) {
        sawItEnabled = menu->actions().contains(selectAll) && selectAll->isEnabled();
        menu->setActiveAction(selectAll);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Alt+E opens the 編集 menu through its mnemonic while the title list has focus.
    QTest::keyClick(titles, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(sawItEnabled);
    // Both titles of 小説 end up selected, and the command stays on afterwards.
    QCOMPARE(ShownFixture::selectedRows(titles), (QList<int>{0, 1}));
    QVERIFY(selectAll->isEnabled());
}

void BrowseTest::selectAllFromAListPopup()
{
    ShownFixture f;
    QVERIFY(f.ready());
    f.window->detailThumbnails()->setMode(ListViewMode::PlainList);  // the detail list as a report
    f.clickNode(QStringLiteral("小説"));
    ShownFixture::clickRow(f.pages()->ListViewBase, 0);
    QTreeView* details = f.pages()->ListViewDetails;
    ShownFixture::clickRow(details, 2);
    bool found = false;
    // The handler is set before the popup opens. It chooses the entry and records that it found
    // it.
    chooseInNextPopup(QStringLiteral("すべて選択"), &found);
    // A right press, then the menu request the platform sends with it.
    const QPoint at = details->visualRect(details->model()->index(2, 1)).center();
    QTest::mousePress(details->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(details->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, details->viewport()->mapToGlobal(at));
    QApplication::sendEvent(details->viewport(), &request);
    QVERIFY(found);
    // All three volumes are selected, and the details list stays the active one.
    QCOMPARE(ShownFixture::selectedRows(details), (QList<int>{0, 1, 2}));
    QCOMPARE(f.browser()->activeList(), QStringLiteral("ListViewDetails"));
}

// After the layout dialog the rows follow the initial keys again; no arrow
// may point at a column (whichever now stands where the clicked one was).
void BrowseTest::layoutChangeTakesTheSortArrowAway()
{
    ShownFixture f;
    QVERIFY(f.ready());
    f.clickNode(QStringLiteral("小説"));
    QTreeView* titles = f.pages()->ListViewBase;
    QHeaderView* header = titles->header();
    int authorColumn = -1;
    for (int c = 0; c < f.browser()->titleModel()->columnCount(); ++c)
        if (f.browser()->titleModel()->itemOfColumn(c) == 6)
            authorColumn = c;
    // The click lands 10 pixels into the author header section, at half the header's height.
    const QPoint onAuthor(header->sectionViewportPosition(authorColumn) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onAuthor);  // 作者1 up: 竜 (山田) first
    QCOMPARE(f.browser()->sortState(QStringLiteral("ListViewBase")), 6);
    QCOMPARE(header->sortIndicatorSection(), authorColumn);
    QCOMPARE(f.cell(f.browser()->titleModel(), 0, 2), QStringLiteral("竜"));

    // Show the title's kana too: it comes in before 作者1.
    whenShown<ItemListDialog>([](ItemListDialog* dialog) {
        QListWidget* list = dialog->ClbBase;
        list->setFocus();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    f.window->actions().mnuMainItemListSet->trigger();
    // Item 3, the new kana column, now stands where the author column was.
    QCOMPARE(f.browser()->titleModel()->itemOfColumn(authorColumn), 3);
    QCOMPARE(f.browser()->sortState(QStringLiteral("ListViewBase")), 0);
    QCOMPARE(header->sortIndicatorSection(), -1);
    // With the sort reset, the initial keys put 伝説 before 竜 again.
    QCOMPARE(f.cell(f.browser()->titleModel(), 0, 2), QStringLiteral("伝説"));
}

// At the default window width a long title leaves the count and the sum
// in view; the title gives way.
void BrowseTest::detailTotalsKeepTheirFiguresAtTheDefaultWidth()
{
    const QString title = QStringLiteral("暗川都市伝説大全　失われた地下水路をめぐる記録と証言");
    ShownFixture f(QStringList{volume(QStringLiteral("9784000000011"), title, QStringLiteral("1"),
                                      QStringLiteral("鈴木"), QStringLiteral("小説"), QStringLiteral("海鳴社"),
                                      QStringLiteral("1000"), QStringLiteral("税抜5")),
                               volume(QStringLiteral("9784000000012"), title, QStringLiteral("2"),
                                      QStringLiteral("鈴木"), QStringLiteral("小説"), QStringLiteral("海鳴社"),
                                      QStringLiteral("1000"), QStringLiteral("税抜5"))}
                       .join(QStringLiteral("\r\n")));
    QVERIFY(f.ready());
    // 755 is the default width. The checks below confirm the window keeps it.
    QCOMPARE(f.window->width(), 755);
    StatusPanels* panels = f.window->panels();
    // Small totals show whole: there is room for them.
    for (int panel : {1, 2}) {
        auto* shown = panels->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel));
        // Polled, because the labels may be laid out after the window is shown.
        QTRY_COMPARE(shown->text(), panels->panelText(panel));
        QVERIFY(!shown->text().isEmpty());
    }
    f.clickNode(QStringLiteral("小説"));
    ShownFixture::clickRow(f.pages()->ListViewBase, 0);
    // 2,100 is 1000 with 税抜5 twice, 1050 each.
    const QString whole = QStringLiteral("　【") + title + QStringLiteral("】　2冊　2,100円");
    QCOMPARE(panels->panelText(5), whole);
    auto* label = panels->findChild<QLabel*>(QStringLiteral("StatusPanel5"));
    // The title is cut and ends in an ellipsis before the closing bracket, so the count and the
    // sum stay whole.
    QTRY_VERIFY2(label->text().endsWith(QStringLiteral("…】　2冊　2,100円")), qPrintable(label->text()));
    QVERIFY(label->text().startsWith(QStringLiteral("　【暗")));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    QCOMPARE(label->toolTip(), whole);
    // A large collection's totals give way too: their captions are cut, the
    // figures stay, and the window keeps the width the user gave it.
    panels->setPanelText(1, QString(), QStringLiteral("総冊数 ： "), QStringLiteral("1000000冊"));
    panels->setPanelText(2, QString(), QStringLiteral("総金額 ： "), QStringLiteral("1,480,569,940円"));
    QTest::qWait(100);
    QCOMPARE(f.window->width(), 755);
    for (const char* panel : {"StatusPanel1", "StatusPanel2", "StatusPanel5"}) {
        auto* shown = panels->findChild<QLabel*>(QString::fromLatin1(panel));
        QVERIFY2(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->contentsRect().width(),
                 qPrintable(shown->text()));
        // Each shown text ends with the last six characters of its full text, so the figure is
        // never cut.
        QVERIFY2(shown->text().endsWith(panels->panelText(QString::fromLatin1(panel).right(1).toInt()).right(6)),
                 qPrintable(shown->text()));
    }
    // With room to spare the whole title shows.
    f.window->resize(1600, f.window->height());
    QTRY_COMPARE(label->text(), whole);
}

void BrowseTest::longCategoryCaptionScrollsTheTree()
{
    const QString kind = QStringLiteral("現代日本の幻想文学と都市伝説に関する研究書および資料集成（第二期・増補改訂版）");
    ShownFixture f(volume(QStringLiteral("9784000000021"), QStringLiteral("竜"), QStringLiteral("1"),
                          QStringLiteral("山田"), kind, QStringLiteral("星雲社")));
    QVERIFY(f.ready());
    QTreeView* tree = f.pages()->TreeViewKategorie;
    const QModelIndex node = tree->model()->index(0, 0);
    QCOMPARE(node.data().toString(), kind);
    // The caption is laid out whole, wider than the pane, and the pane scrolls.
    QTRY_VERIFY(tree->horizontalScrollBar()->maximum() > 0);
    QVERIFY(tree->visualRect(node).width() > tree->viewport()->width());
    // The column is at least as wide as the caption, so the caption is laid out whole, not elided.
    QVERIFY(tree->columnWidth(0) >= tree->fontMetrics().horizontalAdvance(kind));
    // The chooser above it shows each of its entries whole, at the start.
    QComboBox* chooser = f.pages()->comTree;
    for (int i = 0; i < chooser->count(); ++i)
        QVERIFY2(chooser->width() > chooser->fontMetrics().horizontalAdvance(chooser->itemText(i)) + 16,
                 qPrintable(chooser->itemText(i)));
    // End on the scroll bar moves the tree fully to the right.
    QTest::keyClick(tree->horizontalScrollBar(), Qt::Key_End);
    QCOMPARE(tree->horizontalScrollBar()->value(), tree->horizontalScrollBar()->maximum());
    // A click on the node still chooses it.
    f.clickNode(kind);
    QCOMPARE(f.browser()->titleModel()->rowCount(), 1);
}

// Tab from the tree into the title list chooses the row under the focus
// frame, so the details show and Down goes on to the next title.
void BrowseTest::tabbingIntoTheTitleListChoosesTheRowUnderTheFocus()
{
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTreeView* tree = f.pages()->TreeViewKategorie;
    QTreeView* titles = f.pages()->ListViewBase;
    const QModelIndexList novels =
        tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("小説"), 1, Qt::MatchExactly);
    QVERIFY(!novels.isEmpty());
    // Clicking a node gives the tree focus but selects no title yet.
    click(tree->viewport(), tree->visualRect(novels.first()).center());
    QCOMPARE(QApplication::focusWidget(), tree);
    QCOMPARE(titles->selectionModel()->selectedRows().size(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), titles);
    // Polled, because the row under the focus is chosen after the focus arrives.
    QTRY_COMPARE(titles->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(titles->selectionModel()->selectedRows().first().row(), 0);
    QVERIFY(f.browser()->detailModel()->rowCount() > 0);
    QCOMPARE(f.cell(f.browser()->detailModel(), 0, 2), QStringLiteral("伝説"));
    // Down moves the selection on to 竜, and the details follow.
    QTest::keyClick(titles, Qt::Key_Down);
    QCOMPARE(titles->selectionModel()->selectedRows().first().row(), 1);
    QCOMPARE(f.cell(f.browser()->detailModel(), 0, 2), QStringLiteral("竜"));
}

// Moving through the tree with the keys shows the titles of the node the
// keys made current, and editing a title opens a volume of that title: the
// lists never keep the node left behind.
void BrowseTest::titleListFollowsTheNodeTheKeysMakeCurrent()
{
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTreeView* tree = f.pages()->TreeViewKategorie;
    QTreeView* titles = f.pages()->ListViewBase;
    const QMap<QString, QStringList> titlesOfNode = {{QString(), {QStringLiteral("無分類")}},
                                                     {QStringLiteral("abc"), {QStringLiteral("abc")}},
                                                     {QStringLiteral("ABC"), {QStringLiteral("ABC")}},
                                                     {QStringLiteral("小説"), {QStringLiteral("伝説"), QStringLiteral("竜")}}};
    // The caption of the node the browser holds as selected.
    const auto currentCaption = [&] { return f.browser()->tree().nodes[size_t(f.browser()->selectedNode())].caption; };
    const auto shownTitles = [&] {
        QStringList shown;
        for (int row = 0; row < f.browser()->titleModel()->rowCount(); ++row)
            shown.append(f.cell(f.browser()->titleModel(), row, 2));
        return shown;
    };
    // The top-level row whose caption matches, or -1.
    const auto rowOf = [&](const QString& caption) {
        for (int row = 0; row < tree->model()->rowCount(); ++row)
            if (tree->model()->index(row, 0).data().toString() == caption)
                return row;
        return -1;
    };
    // Start on the node before 小説, so that Down lands on it; and on 小説
    // itself when it comes first.
    const int novels = rowOf(QStringLiteral("小説"));
    QVERIFY(novels >= 0);
    const int start = novels > 0 ? novels - 1 : novels + 1;
    click(tree->viewport(), tree->visualRect(tree->model()->index(start, 0)).center());
    // Whichever node was clicked, the list shows the titles mapped to its caption.
    QCOMPARE(shownTitles(), titlesOfNode.value(currentCaption()));
    QTest::keyClick(tree, novels > 0 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(currentCaption(), QStringLiteral("小説"));
    QCOMPARE(shownTitles(), titlesOfNode.value(QStringLiteral("小説")));
    // Changing the node clears the details until a title is chosen.
    QCOMPARE(f.browser()->detailModel()->rowCount(), 0);

    // The title clicked is 竜 of 小説; edit opens its volume.
    click(titles->viewport(), titles->visualRect(titles->model()->index(1, 1)).center());
    QCOMPARE(f.browser()->detailModel()->rowCount(), 1);
    QCOMPARE(f.cell(f.browser()->detailModel(), 0, 2), QStringLiteral("竜"));
    // Return on the title list opens the entry form on 竜's one volume, whose ISBN ends in 002.
    QTest::keyClick(titles, Qt::Key_Return);
    QTRY_VERIFY(f.window->entryForm());
    QCOMPARE(f.window->entryForm()->fieldText(2), QStringLiteral("竜"));
    QCOMPARE(f.window->entryForm()->fieldText(1), QStringLiteral("9784000000002"));
    // Discarded, so closing the form writes nothing and the next steps see the same collection.
    f.window->entryForm()->discardAndClose();
    QTRY_VERIFY(!f.window->entryForm());

    // Home, End and typing a caption make other nodes current alike.
    tree->setFocus();
    // Home and End move to the first and last nodes. Each time, the titles follow and the details
    // clear.
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(tree, key);
        QCOMPARE(shownTitles(), titlesOfNode.value(currentCaption()));
        QCOMPARE(f.browser()->detailModel()->rowCount(), 0);
    }
    // Typing searches by caption prefix without regard to case, so the current node is abc or ABC.
    QTest::keyClicks(tree, QStringLiteral("ab"));
    QCOMPARE(currentCaption().toLower(), QStringLiteral("abc"));
    QCOMPARE(shownTitles(), titlesOfNode.value(currentCaption()));
}

QUILLERY_GUI_TEST_MAIN(BrowseTest)
#include "browse_test.moc"
