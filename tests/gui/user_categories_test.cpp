// The user's folders on the category page, driven with the mouse and the
// keyboard: the folder commands and their files, and filing volumes by
// dragging rows onto tree nodes and title rows.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/thumbnail_list.h"
#include "browse/category_browser.h"
#include "browse/category_tree_model.h"
#include "browse/row_list_model.h"
#include "collection/item_numbers.h"
#include "entry/entry_form.h"
#include "gui_test_support.h"
#include "io/text_codec.h"
#include "usercat/user_category_files.h"

#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>
#include <functional>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// The offscreen platform ends every drag before it moves; CTest runs this
// program under xvfb-run.
#define SKIP_WITHOUT_DRAG_AND_DROP()                                                   \
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))                \
    QSKIP("the offscreen platform has no drag and drop")

const QStringList kPlainStart = {QStringLiteral("quillery")};

// Builds one collection record as comma-joined text with 71 columns. Each column stays empty
// unless `fields` names it, and the keys are 1-based column numbers, so {2, "伝説"} fills the second
// column. Keys must lie in 1..71, and values are not quoted, so a value must hold no comma.
QString line(const QMap<int, QString>& fields)
{
    // QStringList(71) starts with 71 empty strings, so every unnamed column still keeps its place
    // and the join below always yields 70 commas.
    QStringList columns(71);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        columns[it.key() - 1] = it.value();
    // For example, {{1, "a"}, {3, "b"}} gives "a,,b" followed by the remaining 68 separators.
    return columns.join(u',');
}

// 伝説 (two volumes) and 竜 under 小説, 海 under 漫画; 伝説 1 is filed in
// folder 2 when the folders exist.
QString collection()
{
    // Four records, each ended with CR LF, the last one included, since the join alone would leave
    // the last line unended. Only the first record sets column 41, the one the comment above says
    // puts 伝説 1 in folder 2.
    return QStringList{
        line({{1, "9784000000001"}, {2, "伝説"}, {5, "1"}, {6, "鈴木"}, {12, "小説"}, {13, "海鳴社"}, {41, "2"}}),
        line({{1, "9784000000002"}, {2, "伝説"}, {5, "2"}, {6, "鈴木"}, {12, "小説"}, {13, "海鳴社"}}),
        line({{1, "9784000000003"}, {2, "竜"}, {5, "1"}, {6, "山田"}, {12, "小説"}, {13, "星雲社"}}),
        line({{1, "9784000000004"}, {2, "海"}, {5, "1"}, {6, "佐藤"}, {12, "漫画"}, {13, "星雲社"}}),
    }.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The file's lines without the empty one after the last line end.
QStringList fileLines(const QString& path)
{
    // The bytes are decoded to text before the split. Every empty line is dropped, not only the
    // trailing one, so a blank line inside the file would not show up either.
    const QString text = decodeText(readFile(path));
    QStringList lines;
    for (QStringView l : splitLines(text))
        if (!l.isEmpty())
            lines.append(l.toString());
    return lines;
}

// Japanese text arrives as the input method commits it.
void commitText(QWidget* editor, const QString& text)
{
    // A commit-only event with no preedit text, so the editor takes the text as finished input.
    // The key clicks used elsewhere cannot type these characters.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(editor, &event);
}

// Each test builds its own Fixture. It writes the collection into `home`, and with `folders` also
// the folder files, then opens the main window on the category page. The members are destroyed in
// reverse order, so `window` goes before `messages` and `home`, which it was built with.
struct Fixture {
    ProgramHome home;
    // Collects the messages the window raises, so a test can compare texts() or a message's kind
    // and clear() them between steps.
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window;

    // `folders`: Quillery(0) { 本棚(1) { 上段(2) }, 貸出中(3) } is written first.
    explicit Fixture(bool folders = true, const QString& extraLine = {})
    {
        // A non-empty `extraLine` becomes a further record after the four, with its own CR LF. An
        // empty one adds nothing.
        home.writeText(QStringLiteral("data/BaseData.dat"),
                       collection() + (extraLine.isEmpty() ? QString() : extraLine + QStringLiteral("\r\n")));
        if (folders) {
            // The four folders are numbered 0 to 3 in nesting order. The root uses the same image
            // for both of its states.
            UserFolder root{rootFolderCaption(), kRootFolderImage, kRootFolderImage, "0", {}};
            UserFolder shelf{QStringLiteral("本棚"), kFolderImage, kFolderSelectedImage, "1", {}};
            shelf.children.push_back({QStringLiteral("上段"), kFolderImage, kFolderSelectedImage, "2", {}});
            root.children.push_back(shelf);
            root.children.push_back({QStringLiteral("貸出中"), kFolderImage, kFolderSelectedImage, "3", {}});
            // UK.dat holds the folder tree and UKNO.dat the folder numbers. captionsFile() and
            // numbersFile() below read them back.
            const UserCategoryFiles files{home.path("data/UK.dat"), home.path("data/UKNO.dat")};
            // Inside a lambda, a failed check ends only the lambda. The failure is still recorded,
            // and the window is built below all the same.
            [&] { QVERIFY(SaveUserCategories(UserCategoryTree({root}), files)); }();
        }
        window = std::make_unique<MainWindow>(messages, kPlainStart);
        window->resize(1100, 700);
        window->show();
        // The keyboard and focus steps in the tests need a window that is both exposed and active.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Rows are dragged from the detail list as a report, as the user
        // switches it; a drag needs the list on the screen.
        window->detailThumbnails()->setMode(ListViewMode::PlainList);
        pages()->setCurrentWidget(pages()->TabSheetKategorie);
    }
    CategoryBrowser* browser() const { return window->browser(); }
    MainPages* pages() const { return window->pages(); }
    // The tree view on the category page. Its model is the CategoryTreeModel that nodeCenter()
    // casts to.
    QTreeView* tree() const { return pages()->TreeViewKategorie; }

    // The chooser's last entry, picked from the keyboard.
    void showFolders() const
    {
        // The chooser must hold focus for the End key to reach it. The comparison then proves that
        // the last entry is the one now shown.
        pages()->comTree->setFocus();
        QTest::keyClick(pages()->comTree, Qt::Key_End);
        QCOMPARE(pages()->comTree->currentText(), QStringLiteral("ユーザーカテゴリー"));
    }
    int nodeNamed(const QString& caption) const
    {
        // Returns the index of the first node whose caption matches, or -1. A caption used twice
        // always yields its first node.
        const auto& nodes = browser()->tree().nodes;
        for (size_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].caption == caption)
                return int(n);
        return -1;
    }
    QPoint nodeCenter(const QString& caption) const
    {
        const QModelIndex index = static_cast<CategoryTreeModel*>(tree()->model())->indexOfNode(nodeNamed(caption));
        // Scrolling first keeps the node's rectangle inside the viewport, so the returned point
        // can be clicked.
        tree()->scrollTo(index);
        return tree()->visualRect(index).center();
    }
    void clickNode(const QString& caption) const
    {
        // Checked before clicking, so a caption that is missing fails with the caption as its
        // message instead of a click on a wrong point.
        QVERIFY2(nodeNamed(caption) >= 0, qPrintable(caption));
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, nodeCenter(caption));
    }
    QPoint rowCenter(QTreeView* list, int row) const
    {
        // The centre of the row's cell in column 1, in viewport coordinates, as the mouse
        // functions expect.
        return list->visualRect(list->model()->index(row, 1)).center();
    }
    int titleRow(const QString& title) const
    {
        // Each row of the title list maps through recordAt() to a record in the store's table. The
        // first row whose record's title matches is returned, and -1 if none does.
        RowListModel* model = browser()->titleModel();
        for (int row = 0; row < model->rowCount(); ++row)
            if (window->store().table()[size_t(model->recordAt(row))].text(Item::Title) == title)
                return row;
        return -1;
    }
    void clickTitle(const QString& title, Qt::KeyboardModifiers modifiers = {}) const
    {
        QVERIFY2(titleRow(title) >= 0, qPrintable(title));
        // The modifiers are passed through, so a Ctrl click adds the row to the selection instead
        // of replacing it.
        QTest::mouseClick(pages()->ListViewBase->viewport(), Qt::LeftButton, modifiers,
                          rowCenter(pages()->ListViewBase, titleRow(title)));
    }
    void clickTool(const char* name) const
    {
        auto* bar = browser()->folderToolBar();
        // The action is found by its object name. It must exist and be enabled, and the check
        // fails with that name otherwise.
        QAction* action = bar->findChild<QAction*>(QLatin1String(name));
        QVERIFY2(action && action->isEnabled(), name);
        // widgetForAction() gives the tool bar's button, so the command runs from a real mouse
        // click, not from trigger().
        QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
    }
    bool toolEnabled(const char* name) const
    {
        // Only reads the action's state and clicks nothing.
        return browser()->folderToolBar()->findChild<QAction*>(QLatin1String(name))->isEnabled();
    }

    // A drag with the left button from `from` in one view's viewport to `to`
    // in another's: press, move past the drag distance, then, inside the
    // drag, move over the target in steps and release there.
    void drag(QWidget* source, QPoint from, QWidget* target, QPoint to) const
    {
        QTest::mousePress(source, Qt::LeftButton, {}, from);
        // The release is queued before the moves because the drag, once the moves below start it,
        // runs its own event loop. A zero timer fires inside that loop. The loop moves to `to`
        // plus 6, 4, 2 and 0 pixels, so the target sees the drag enter and move before the release
        // lands on `to`.
        QTimer::singleShot(0, target, [target, to] {
            for (int step = 3; step >= 0; --step)
                QTest::mouseMove(target, to + QPoint(step * 2, 0));
            QTest::mouseRelease(target, Qt::LeftButton, {}, to);
        });
        // Four pixels past the start distance, so the first move alone starts the drag. The second
        // move goes further still.
        const int far = QApplication::startDragDistance() + 4;
        QTest::mouseMove(source, from + QPoint(far, 0));
        QTest::mouseMove(source, from + QPoint(2 * far, 2));
        // The drop is handed on once the drag is over.
        QTest::qWait(50);
    }

    // Item `item` of every volume, as the collection file holds it now.
    QStringList fileItems(int item) const
    {
        // Each line's field is split on commas. value() gives an empty string when a line has
        // fewer fields than `item`.
        const QStringList lines = fileLines(home.path("data/BaseData.dat"));
        QStringList out;
        for (const QString& l : lines) {
            QString value = l.split(u',').value(item - 1);
            // An empty folder item reads as "0", so filed and unfiled volumes can be compared the
            // same way whether the file holds "" or "0". The last test reads the raw file to tell
            // these apart.
            out << (item == Item::UKNO && value.isEmpty() ? QStringLiteral("0") : value);
        }
        return out;
    }
    QStringList numbersFile() const
    {
        // One line per folder number, in the same order as captionsFile(). After the
        // folder-command test adds 下段, the numbers "0,1,2,4,3" line up with "Quillery, 本棚, 上段, 下段,
        // 貸出中".
        return fileLines(home.path("data/UKNO.dat"));
    }
    // The captions the tree view shows, top to bottom.
    QStringList shownCaptions() const
    {
        QStringList out;
        // A std::function lets the lambda call itself. Each node is listed before its children, so
        // a parent always comes before its subtree.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < tree()->model()->rowCount(parent); ++row) {
                const QModelIndex index = tree()->model()->index(row, 0, parent);
                out << index.data().toString();
                walk(index);
            }
        };
        walk({});
        return out;
    }
    QStringList captionsFile() const
    {
        UserCategoryTree tree;
        QString error;
        // The decode error is not checked. Whatever folders `tree` holds afterwards are listed in
        // folderAt() order, which the tests expect to match shownCaptions().
        decodeUserCategoryTree(readFile(home.path("data/UK.dat")), &tree, &error);
        QStringList out;
        for (int i = 0; i < tree.count(); ++i)
            out << tree.folderAt(i)->caption;
        return out;
    }
};

}  // namespace

// QtTest runs the private slots in declaration order, each with its own Fixture, so every slot
// starts from freshly written files.
class UserCategoriesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstShowMakesTheRootAndItsFiles();
    void folderCommandsFollowTheSelectionAndSave();
    void rootCannotBeRenamedOrDeleted();
    void deletingAFolderReturnsItsSubfoldersVolumesToTheRoot();
    void draggingTwoTitlesOntoAFolderFilesAllTheirVolumes();
    void draggingATitleOntoACategoryNodeSetsItsItem();
    void draggingDetailRowsOntoATitleJoinsThem();
    void draggingAFolderOntoAFolderNestsIt();
    void mismatchedNumbersAreReportedAndNothingIsSaved();
    void newTitleFromTheTreePopupStartsInTheFolder();
    void entryFormChecksTheVolumesFolder();
    // The _data suffix pairs this slot with the next one by QtTest's naming. Each row added here
    // runs the next slot once.
    void savingFromTheEntryFormKeepsTheFolderCaptions_data();
    void savingFromTheEntryFormKeepsTheFolderCaptions();
};

void UserCategoriesTest::firstShowMakesTheRootAndItsFiles()
{
    // Without folder files, showing the folders makes only the root: caption Quillery, image index
    // 15, and a numbers file holding just "0".
    Fixture f(false);
    f.showFolders();
    QCOMPARE(f.browser()->tree().nodes.size(), size_t(1));
    QCOMPARE(f.browser()->tree().nodes[0].caption, QStringLiteral("Quillery"));
    QCOMPARE(f.browser()->tree().nodes[0].imageIndex, 15);
    // Compared as bytes against utf16(), so the encoding and the CR LF line end are checked as
    // well as the text.
    QCOMPARE(readFile(f.home.path("data/UKNO.dat")), utf16("0\r\n"));
    QVERIFY(f.browser()->folderToolBar()->isVisible());
    // Nothing selected yet: no command.
    QVERIFY(!f.window->actions().mnuMainUserCategoryAdd->isEnabled());
}

void UserCategoriesTest::folderCommandsFollowTheSelectionAndSave()
{
    Fixture f;
    f.showFolders();
    f.clickNode(QStringLiteral("Quillery"));
    // With the root selected, New is the only command enabled. Rename, Up, Down and Delete stay
    // off for it.
    QVERIFY(f.toolEnabled("TBtnUKNew"));
    for (const char* name : {"TBtnUKRe", "TBtnUKUP", "TBtnUKDown", "TBtnUKDel"})
        QVERIFY2(!f.toolEnabled(name), name);

    // Create under 本棚: the next free number (4), its caption typed in place.
    f.clickNode(QStringLiteral("本棚"));
    QVERIFY(f.window->actions().mnuMainUserCategoryDelete->isEnabled());
    f.clickTool("TBtnUKNew");
    // New opens an editor in place, and that editor takes the focus.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    // Ctrl+A selects the default caption, so the committed text replaces it instead of adding to
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    commitText(editor, QStringLiteral("下段"));
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY_ waits for the files to be written after the edit ends. The new folder gets number 4,
    // the next after 0 to 3, and both files list it after 上段.
    QTRY_COMPARE(f.captionsFile(), (QStringList{"Quillery", "本棚", "上段", "下段", "貸出中"}));
    QCOMPARE(f.numbersFile(), (QStringList{"0", "1", "2", "4", "3"}));

    // 下段 is the last of its level: down does nothing; up puts it first.
    f.clickNode(QStringLiteral("下段"));
    // 下段 is the last child of 本棚, so Down leaves the order alone. The first Up swaps it with 上段,
    // and the second changes nothing.
    f.clickTool("TBtnUKDown");
    QCOMPARE(f.captionsFile(), (QStringList{"Quillery", "本棚", "上段", "下段", "貸出中"}));
    f.clickTool("TBtnUKUP");
    QCOMPARE(f.captionsFile(), (QStringList{"Quillery", "本棚", "下段", "上段", "貸出中"}));
    f.clickTool("TBtnUKUP");  // first of its level now
    QCOMPARE(f.captionsFile(), (QStringList{"Quillery", "本棚", "下段", "上段", "貸出中"}));
    // The selection follows the moved folder. Its number is still 4.
    QCOMPARE(f.browser()->selectedUserCategory(), QStringLiteral("4"));

    // Rename with F2 from the keyboard.
    f.tree()->setFocus();
    // F2 edits the selected node, which is still 下段, so 文庫 replaces it in third place.
    QTest::keyClick(f.tree(), Qt::Key_F2);
    editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    commitText(editor, QStringLiteral("文庫"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(f.captionsFile(), (QStringList{"Quillery", "本棚", "文庫", "上段", "貸出中"}));
}

void UserCategoriesTest::rootCannotBeRenamedOrDeleted()
{
    Fixture f;
    f.showFolders();
    f.clickNode(QStringLiteral("Quillery"));
    f.tree()->setFocus();
    // The root's editor still opens, but the caption it commits is dropped both in the view and in
    // the file.
    QTest::keyClick(f.tree(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    commitText(editor, QStringLiteral("私の本"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(f.tree()->model()->index(0, 0).data().toString(), QStringLiteral("Quillery"));
    QCOMPARE(f.captionsFile().value(0), QStringLiteral("Quillery"));

    // The Delete key on the root says it cannot go.
    f.tree()->setFocus();
    QTest::keyClick(f.tree(), Qt::Key_Delete);
    QCOMPARE(f.messages.texts(), QStringList{"このフォルダは削除できません"});
    // The four folders are all still there after the refusal.
    QCOMPARE(f.browser()->tree().nodes.size(), size_t(4));
}

void UserCategoriesTest::deletingAFolderReturnsItsSubfoldersVolumesToTheRoot()
{
    Fixture f;
    f.showFolders();
    // Before the delete, only 伝説 1 is filed, in folder 2 (上段, a child of 本棚).
    QCOMPARE(f.fileItems(Item::UKNO), (QStringList{"2", "0", "0", "0"}));
    f.clickNode(QStringLiteral("本棚"));
    f.tree()->setFocus();
    // Deleting 本棚 after the confirmation also removes 上段. The volume filed there drops to 0, and
    // both files lose the two folders' lines.
    QTest::keyClick(f.tree(), Qt::Key_Delete);
    QCOMPARE(f.messages.texts(), QStringList{"削除してよろしいですか"});
    QCOMPARE(f.fileItems(Item::UKNO), (QStringList{"0", "0", "0", "0"}));
    QCOMPARE(f.captionsFile(), (QStringList{"Quillery", "貸出中"}));
    QCOMPARE(f.numbersFile(), (QStringList{"0", "3"}));
    // The parent is selected and shows every title again.
    QCOMPARE(f.browser()->selectedNode(), 0);
    // Three title rows: 伝説's two volumes share one row, alongside 竜 and 海.
    QCOMPARE(f.browser()->titleModel()->rowCount(), 3);
}

void UserCategoriesTest::draggingTwoTitlesOntoAFolderFilesAllTheirVolumes()
{
    SKIP_WITHOUT_DRAG_AND_DROP();
    Fixture f;
    f.showFolders();
    f.clickNode(QStringLiteral("Quillery"));
    QCOMPARE(f.browser()->titleModel()->rowCount(), 3);  // 伝説 2, 竜, 海 at the root
    // Undo is off before the drop, so its being on later shows that the drop recorded an undo
    // step.
    QVERIFY(!f.window->actions().mnuMainUndo->isEnabled());
    f.clickTitle(QStringLiteral("竜"));
    f.clickTitle(QStringLiteral("伝説"), Qt::ControlModifier);
    QCOMPARE(f.browser()->selectedRecordsOf("ListViewBase").size(), size_t(2));

    QTreeView* titles = f.pages()->ListViewBase;
    // The drag starts on a selected row, so it carries both selected titles, not only 伝説.
    f.drag(titles->viewport(), f.rowCenter(titles, f.titleRow(QStringLiteral("伝説"))), f.tree()->viewport(),
           f.nodeCenter(QStringLiteral("貸出中")));
    // Both of 伝説 at the root, and 竜; 伝説 1 stays in its own folder.
    QTRY_COMPARE(f.fileItems(Item::UKNO), (QStringList{"2", "3", "3", "0"}));
    QVERIFY(f.messages.texts().isEmpty());
    QVERIFY(f.window->actions().mnuMainUndo->isEnabled());
    QCOMPARE(readFile(f.home.path("data/Undo.dat")).size() > 0, true);
    QCOMPARE(f.browser()->titleModel()->rowCount(), 1);  // only 海 left at the root
    f.clickNode(QStringLiteral("貸出中"));
    // Under 貸出中 the title list shows two rows: 伝説 for its second volume, and 竜.
    QCOMPARE(f.browser()->titleModel()->rowCount(), 2);

    // Undo restores the state before the drop.
    f.window->mnuMainUndoClick();
    QCOMPARE(f.messages.texts().last(), QStringLiteral("一括修正前の状態に戻します。よろしいですか。"));
    QCOMPARE(f.fileItems(Item::UKNO), (QStringList{"2", "0", "0", "0"}));
}

void UserCategoriesTest::draggingATitleOntoACategoryNodeSetsItsItem()
{
    SKIP_WITHOUT_DRAG_AND_DROP();
    Fixture f;
    // Without showFolders() the tree shows the categories of column 12, so 小説 and 漫画 are nodes
    // here.
    f.clickNode(QStringLiteral("小説"));
    f.clickTitle(QStringLiteral("伝説"));
    QTreeView* titles = f.pages()->ListViewBase;
    f.drag(titles->viewport(), f.rowCenter(titles, f.titleRow(QStringLiteral("伝説"))), f.tree()->viewport(),
           f.nodeCenter(QStringLiteral("漫画")));
    // Both 伝説 volumes move to 漫画, including the one filed in folder 2. Their folder items are left
    // as they were.
    QTRY_COMPARE(f.fileItems(12), (QStringList{"漫画", "漫画", "小説", "漫画"}));
    QCOMPARE(f.fileItems(Item::UKNO), (QStringList{"2", "0", "0", "0"}));
    QCOMPARE(f.browser()->titleModel()->rowCount(), 1);  // 竜 left under 小説
}

void UserCategoriesTest::draggingDetailRowsOntoATitleJoinsThem()
{
    SKIP_WITHOUT_DRAG_AND_DROP();
    Fixture f;
    f.clickNode(QStringLiteral("小説"));
    f.clickTitle(QStringLiteral("伝説"));
    QTreeView* details = f.pages()->ListViewDetails;
    // 伝説 has two volumes. Row 1 is the one whose fields change below, the second record.
    QCOMPARE(details->model()->rowCount(), 2);
    QTest::mouseClick(details->viewport(), Qt::LeftButton, {}, f.rowCenter(details, 1));
    // From the title list onto itself: only a hint.
    QTreeView* titles = f.pages()->ListViewBase;
    // The first drag starts from the title list itself. It gives only the hint and changes no
    // record.
    f.drag(titles->viewport(), f.rowCenter(titles, f.titleRow(QStringLiteral("伝説"))), titles->viewport(),
           f.rowCenter(titles, f.titleRow(QStringLiteral("竜"))));
    QTRY_COMPARE(f.messages.texts(), QStringList{"詳細一覧からドラッグしてください。"});
    f.messages.clear();

    // The title and row 1 are selected again, so the next drag starts from the detail list
    // carrying that volume.
    f.clickTitle(QStringLiteral("伝説"));
    QTest::mouseClick(details->viewport(), Qt::LeftButton, {}, f.rowCenter(details, 1));
    f.drag(details->viewport(), f.rowCenter(details, 1), titles->viewport(),
           f.rowCenter(titles, f.titleRow(QStringLiteral("竜"))));
    QTRY_COMPARE(f.messages.texts(),
                 QStringList{"「竜」とグループ化します。よろしいですか？\r\nバックアップを取得することをお勧めします。"});
    // Title, author and publisher (the identity items switched on) come from 竜.
    QCOMPARE(f.fileItems(2), (QStringList{"伝説", "竜", "竜", "海"}));
    QCOMPARE(f.fileItems(6), (QStringList{"鈴木", "山田", "山田", "佐藤"}));
    QCOMPARE(f.fileItems(13), (QStringList{"海鳴社", "星雲社", "星雲社", "星雲社"}));
    QCOMPARE(f.fileItems(5), (QStringList{"1", "2", "1", "1"}));  // its own volume number stays
    QVERIFY(f.window->actions().mnuMainUndo->isEnabled());
}

void UserCategoriesTest::draggingAFolderOntoAFolderNestsIt()
{
    SKIP_WITHOUT_DRAG_AND_DROP();
    Fixture f;
    f.showFolders();
    f.clickNode(QStringLiteral("貸出中"));
    // 貸出中 becomes a child of 上段. The captions file keeps the same order, since its place after
    // 上段's subtree is unchanged.
    f.drag(f.tree()->viewport(), f.nodeCenter(QStringLiteral("貸出中")), f.tree()->viewport(),
           f.nodeCenter(QStringLiteral("上段")));
    QTRY_COMPARE(f.captionsFile(), (QStringList{"Quillery", "本棚", "上段", "貸出中"}));
    // Quillery, 本棚, 上段 and 貸出中 are levels 1 to 4, so the root counts as level 1.
    QCOMPARE(f.browser()->tree().nodes[size_t(f.nodeNamed(QStringLiteral("貸出中")))].level, 4);

    // Into its own child: refused.
    f.clickNode(QStringLiteral("本棚"));
    // 貸出中 now lies inside 本棚's subtree, so dropping 本棚 onto it is refused and the files stay
    // unchanged.
    f.drag(f.tree()->viewport(), f.nodeCenter(QStringLiteral("本棚")), f.tree()->viewport(),
           f.nodeCenter(QStringLiteral("貸出中")));
    QTRY_COMPARE(f.messages.texts(), QStringList{"移動に失敗しました。もう一度行って下さい"});
    QCOMPARE(f.captionsFile(), (QStringList{"Quillery", "本棚", "上段", "貸出中"}));

    // Onto the empty space below the folders: not a move.
    f.messages.clear();
    // A point five pixels above the viewport's bottom, below the last folder, where no node is
    // hit.
    f.drag(f.tree()->viewport(), f.nodeCenter(QStringLiteral("本棚")), f.tree()->viewport(),
           QPoint(10, f.tree()->viewport()->height() - 5));
    QTRY_COMPARE(f.messages.texts(), QStringList{"この移動はできません。"});
    QCOMPARE(f.captionsFile(), (QStringList{"Quillery", "本棚", "上段", "貸出中"}));
}

void UserCategoriesTest::mismatchedNumbersAreReportedAndNothingIsSaved()
{
    Fixture f;
    // The numbers file is overwritten with only two numbers while the tree file holds four
    // folders.
    f.home.writeText(QStringLiteral("data/UKNO.dat"), QStringLiteral("0\r\n1\r\n"));
    // The tree file's bytes are kept here, so that after the switch away they can be compared
    // unchanged.
    const QByteArray tree = readFile(f.home.path("data/UK.dat"));
    f.showFolders();
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(f.messages.texts()[0].startsWith(QStringLiteral("ユーザーカテゴリーファイルが不正です\r\n")));
    QVERIFY(f.messages.texts()[0].contains(QStringLiteral("UKNO.dat")));
    // The four folders are still shown, but with New disabled (checked below), so no folder
    // command can run on them.
    QCOMPARE(f.browser()->tree().nodes.size(), size_t(4));  // shown without numbers
    f.clickNode(QStringLiteral("本棚"));
    QVERIFY(!f.window->actions().mnuMainUserCategoryAdd->isEnabled());
    f.pages()->comTree->setFocus();
    QTest::keyClick(f.pages()->comTree, Qt::Key_Home);  // switching away saves the shown folders
    QCOMPARE(readFile(f.home.path("data/UK.dat")), tree);
    // The short numbers file also keeps its two lines.
    QCOMPARE(f.numbersFile(), (QStringList{"0", "1"}));
}

void UserCategoriesTest::newTitleFromTheTreePopupStartsInTheFolder()
{
    Fixture f;
    f.showFolders();
    f.clickNode(QStringLiteral("上段"));
    // The menu handler is set up before the menu opens. It picks PopupMainNew by its object name
    // and confirms it with Return.
    whenShown<QMenu>([](QMenu* menu) {
        QAction* entry = menu->findChild<QAction*>(QStringLiteral("PopupMainNew"));
        QVERIFY(entry);
        menu->setActiveAction(entry);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at = f.nodeCenter(QStringLiteral("上段"));
    // The right click selects under the mouse. QTest mouse clicks produce no context menu event,
    // so one is sent by hand next.
    QTest::mouseClick(f.tree()->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, f.tree()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.tree()->viewport(), &menuEvent);
    QTRY_VERIFY(f.window->entryForm());
    // The new title's folder field starts at 2, the number of 上段.
    QCOMPARE(f.window->entryForm()->fieldText(Item::UKNO), QStringLiteral("2"));
}

void UserCategoriesTest::entryFormChecksTheVolumesFolder()
{
    Fixture f;
    f.showFolders();
    QTreeView* details = f.pages()->ListViewDetails;
    f.clickNode(QStringLiteral("上段"));
    f.clickTitle(QStringLiteral("伝説"));
    QTest::mouseClick(details->viewport(), Qt::LeftButton, {}, f.rowCenter(details, 0));
    // The double click on 伝説 1's row opens the entry form for that volume.
    QTest::mouseDClick(details->viewport(), Qt::LeftButton, {}, f.rowCenter(details, 0));
    QTRY_VERIFY(f.window->entryForm() && f.window->entryForm()->isVisible());
    auto* check = f.window->entryForm()->findChild<QPushButton*>(QStringLiteral("btnUKNO"));
    QVERIFY(check && check->isEnabled());
    QTest::mouseClick(check, Qt::LeftButton);
    // The check names the volume's folder as its path from the root.
    QCOMPARE(f.messages.texts(),
             QStringList{"このデータは以下のユーザーカテゴリーに登録されています。\r\n\r\n[Quillery]-[本棚]-[上段]"});

    // The folder goes while the form still shows the volume in it.
    f.messages.clear();
    f.clickNode(QStringLiteral("上段"));
    f.clickTool("TBtnUKDel");
    // fileItems() shows an empty item as "0", so this comparison cannot tell "" from "0". The raw
    // read below does.
    QCOMPARE(f.fileItems(Item::UKNO).first(), QStringLiteral("0"));
    f.messages.clear();
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(f.messages.texts(), QStringList{"このデータのユーザーカテゴリーを見つけることが出来ませんでした。\r\n\r\n"
                                             "[Quillery]　に戻しますか。"});
    // The missing folder is reported as a warning, and the form's folder field is set back to 0.
    QCOMPARE(f.messages.messages[0].kind, MessageKind::Warning);
    QCOMPARE(f.window->entryForm()->fieldText(Item::UKNO), QStringLiteral("0"));
    // Written as "0" now, where the deletion had left it empty.
    QCOMPARE(fileLines(f.home.path("data/BaseData.dat")).first().split(u',').value(Item::UKNO - 1),
             QStringLiteral("0"));
}

void UserCategoriesTest::savingFromTheEntryFormKeepsTheFolderCaptions_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("new title from the Insert key") << QStringLiteral("insert");
    QTest::newRow("new title from the tree popup") << QStringLiteral("popup");
    QTest::newRow("volume opened from the detail list") << QStringLiteral("detail");
    QTest::newRow("folder just renamed, then a new title") << QStringLiteral("rename");
    QTest::newRow("new folder's name still composing, then a new title") << QStringLiteral("composing");
}

// A folder selected, the entry form opened as the user opens it, a volume
// saved with Alt+S and the form closed: every folder keeps its caption in
// the tree and in the files.
void UserCategoriesTest::savingFromTheEntryFormKeepsTheFolderCaptions()
{
    // Each row selects 上段 and then opens the entry form in its own way. `expected` holds the
    // captions every step must keep seeing.
    QFETCH(QString, how);
    Fixture f;
    f.showFolders();
    const QStringList captions{"Quillery", "本棚", "上段", "貸出中"};
    QCOMPARE(f.shownCaptions(), captions);
    f.clickNode(QStringLiteral("上段"));
    QStringList expected = captions;
    if (how == QLatin1String("rename")) {
        f.tree()->setFocus();
        QTest::keyClick(f.tree(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        commitText(editor, QStringLiteral("中段"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The renamed folder keeps its place as the third caption.
        expected[2] = QStringLiteral("中段");
        QTRY_COMPARE(f.shownCaptions(), expected);
    }
    if (how == QLatin1String("composing")) {
        f.clickTool("TBtnUKNew");
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        // Preedit text with no attributes. The editor shows it as composing and never commits it,
        // so the new folder is expected to keep its default caption, which goes in place four,
        // right after 上段.
        QInputMethodEvent composing(QStringLiteral("ちゅうだん"), {});
        QApplication::sendEvent(editor, &composing);
        expected.insert(3, QStringLiteral("新しいフォルダ"));
    }
    if (how == QLatin1String("popup")) {
        whenShown<QMenu>([](QMenu* menu) {
            menu->setActiveAction(menu->findChild<QAction*>(QStringLiteral("PopupMainNew")));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // The menu key on the selected folder.
        f.tree()->setFocus();
        const QPoint at = f.nodeCenter(QStringLiteral("上段"));
        // A Keyboard reason, as the menu key sends, unlike the Mouse reason the other popup test
        // uses.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, f.tree()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(f.tree()->viewport(), &menuKey);
    } else if (how == QLatin1String("detail")) {
        f.clickTitle(QStringLiteral("伝説"));
        QTreeView* details = f.pages()->ListViewDetails;
        QTest::mouseClick(details->viewport(), Qt::LeftButton, {}, f.rowCenter(details, 0));
        QTest::mouseDClick(details->viewport(), Qt::LeftButton, {}, f.rowCenter(details, 0));
    } else if (how == QLatin1String("composing")) {
        // Insert goes to the caption editor, which still has the focus while its text is
        // uncommitted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    } else {
        f.tree()->setFocus();
        QTest::keyClick(f.tree(), Qt::Key_Insert);
    }
    // The keys below go to the focused widget, so the form must be the active window first.
    QTRY_VERIFY(f.window->entryForm() && f.window->entryForm()->isActiveWindow());
    TfrmEntry* form = f.window->entryForm();
    // An opened volume is typed into its Memo field, and a new title into its Title field.
    QWidget* field = form->control(how == QLatin1String("detail") ? Item::Memo : Item::Title);
    // Switches to the form page that holds the field, so the click lands on a visible widget.
    for (int page = 0; page < form->pages()->count(); ++page)
        if (form->pages()->widget(page)->isAncestorOf(field))
            form->pages()->setCurrentIndex(page);
    QTest::mouseClick(field, Qt::LeftButton);
    // Confirms the commit below goes to the field and not to another widget.
    QCOMPARE(QApplication::focusWidget(), field);
    commitText(field, QStringLiteral("新しい本"));
    QTest::keyClick(field, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(form->saved());
    QCOMPARE(f.shownCaptions(), expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    // The form is closed when the window no longer gives one back.
    QTRY_VERIFY(!f.window->entryForm());
    QCOMPARE(f.shownCaptions(), expected);
    QCOMPARE(f.captionsFile(), expected);
    // One number line per folder, so the numbers file matches the captions in length.
    QCOMPARE(f.numbersFile().size(), expected.size());
    // Leaving the tree and coming back does not change them either.
    f.pages()->comTree->setFocus();
    f.tree()->setFocus();
    QCOMPARE(f.shownCaptions(), expected);
    QCOMPARE(f.captionsFile(), expected);
}

// The class is declared in this .cpp, so the generated moc file must be included here for
// Q_OBJECT.
QUILLERY_GUI_TEST_MAIN(UserCategoriesTest)
#include "user_categories_test.moc"
