// The entry form from the keyboard alone: Tab from field to field, the keys
// of the buttons beside the fields, Ctrl+Enter and Escape; and the form's
// window coming back where and as large as it was closed. Keys go to the
// focused widget, as a user's keys do.

#include "app/main_window.h"
#include "collection/comma_text.h"
#include "collection/record_line.h"
#include "entry/entry_form.h"
#include "entry/kind_code_dialog.h"
#include "entry/reference_dialog.h"
#include "gui_test_support.h"
#include "io/text_codec.h"
#include "settings/ini_file.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

QWidget* focused()
{
    return QApplication::focusWidget();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), key, modifiers);
}

// A collection of one volume, the main window on screen; Insert opens the
// entry form on a new volume.
struct Fixture {
    ProgramHome home;
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window;

    explicit Fixture(const QString& programSettings = {})
    {
        std::array<QString, kLastItem + 1> f;
        f[Item::Title] = QStringLiteral("既にある本");
        f[Item::Author1] = QStringLiteral("山田太郎");
        home.writeText(QStringLiteral("data/BaseData.dat"), recordLineFromFields(f) + QStringLiteral("\r\n"));
        if (!programSettings.isEmpty())
            home.writeText(QStringLiteral("temp/Setting.ini"), programSettings);
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the main window did not become active");
    }
    TfrmEntry* form() const { return window->entryForm(); }
    QWidget* field(int item) const { return form()->control(item); }
    void openNewVolume()
    {
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        QTest::keyClick(window.get(), Qt::Key_Insert);
        QTRY_VERIFY(form() && form()->isActiveWindow());
        QTRY_COMPARE(focused(), field(Item::ISBN));
    }
    // The field (by item) that holds the focus, 0 for none.
    int focusedItem() const
    {
        for (int item = 1; item <= kLastItem; ++item)
            if (QWidget* w = form()->control(item); w && (w == focused() || w->isAncestorOf(focused())))
                return item;
        return 0;
    }
    QStringList collectionLines() const
    {
        const QString text = decodeText(readFile(home.path(QStringLiteral("data/BaseData.dat"))));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }
};

}  // namespace

class EntryKeysTest : public QObject {
    Q_OBJECT
public:
    // The form is larger than the offscreen platform's own screen (800×600):
    // these tests give it a screen of a desktop's size, so that a place and
    // a size the user chose fit on it.
    static void initMain()
    {
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QT_TESTCASE_SOURCEDIR "/offscreen_desktop.json");
    }

private Q_SLOTS:
    void tabGoesFromFieldToFieldInTheOrderTheyStand();
    void sideButtonsAreReachedByTheirKeys();
    void ctrlEnterSavesAndEscapeCloses();
    void formReopensWhereAndAsLargeAsItWasClosed();
};

void EntryKeysTest::tabGoesFromFieldToFieldInTheOrderTheyStand()
{
    Fixture f;
    f.openNewVolume();
    const QList<int> titlePage = {Item::ISBN,        Item::Title,      Item::TitleKana, Item::SubTitle,
                                  Item::Volume,      Item::Author1,    Item::Author1Kana, Item::Author2,
                                  Item::Author2Kana, Item::OtherAuthor, Item::KindCD,  Item::Kind,
                                  Item::Publication, Item::Labels,     Item::Series,    Item::Size,
                                  Item::BaseNote1,   Item::BaseNote2};
    QList<int> reached{f.focusedItem()};
    for (int i = 1; i < titlePage.size(); ++i) {
        press(Qt::Key_Tab);
        reached << f.focusedItem();
    }
    QCOMPARE(reached, titlePage);
    // Shift+Tab goes back the same way.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f.focusedItem(), int(Item::BaseNote1));

    // The other pages, reached with Ctrl+Tab, run from their first field on.
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.form()->pages()->currentIndex(), 1);
    f.field(Item::Link)->setFocus();
    const QList<int> detailsPage = {Item::Link, Item::Purachase, Item::Price, Item::Tax1, Item::PurchasePrice,
                                    Item::Tax2, Item::FirstY, Item::FirstM, Item::FirstD, Item::Edition};
    reached = {f.focusedItem()};
    for (int i = 1; i < detailsPage.size(); ++i) {
        press(Qt::Key_Tab);
        reached << f.focusedItem();
    }
    QCOMPARE(reached, detailsPage);

    // No button beside a field takes the focus; each tooltip names its keys.
    QList<QToolButton*> side = f.form()->fieldButtons;
    side << f.form()->BtnBaseNetSearch << f.form()->btnScan << f.form()->BtnDetailsNote1Reference;
    for (QToolButton* b : side) {
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QVERIFY2(b->toolTip().contains(QRegularExpression(QStringLiteral("（(F\\d|Ctrl|Enter).*）$"))),
                 qPrintable(b->objectName() + u' ' + b->toolTip()));
    }
    QCOMPARE(f.form()->findChild<QToolButton*>(QStringLiteral("btnTitleReference"))->toolTip(),
             QStringLiteral("参照（F4 / Alt+↓）"));
}

void EntryKeysTest::sideButtonsAreReachedByTheirKeys()
{
    Fixture f;
    f.openNewVolume();
    // F4 in the title opens its picker; the pick lands in the field.
    press(Qt::Key_Tab);
    QCOMPARE(f.focusedItem(), int(Item::Title));
    QString caption;
    whenShown<TfrmReference>([&](TfrmReference* picker) {
        caption = picker->windowTitle();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(picker->ListBoxReference));
        press(Qt::Key_Return);
    });
    press(Qt::Key_F4);
    QCOMPARE(caption, QStringLiteral("タイトル参照"));
    QCOMPARE(f.form()->fieldText(Item::Title), QStringLiteral("既にある本"));
    QTRY_COMPARE(focused(), f.field(Item::Title));

    // Alt+Down does the same in the author field.
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(f.focusedItem(), int(Item::Author1));
    caption.clear();
    whenShown<TfrmReference>([&](TfrmReference* picker) {
        caption = picker->windowTitle();
        picker->reject();
    });
    press(Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(caption, QStringLiteral("作者1参照"));
    QTRY_COMPARE(focused(), f.field(Item::Author1));

    // F2 in the classification code opens the code tables.
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(f.focusedItem(), int(Item::KindCD));
    bool tables = false;
    whenShown<TfrmKindCodeRevision>([&](TfrmKindCodeRevision* d) {
        tables = true;
        d->reject();
    });
    press(Qt::Key_F2);
    QVERIFY(tables);

    // A list box without a picker keeps its own F4: its list opens.
    f.form()->activateWindow();
    QTRY_VERIFY(f.form()->isActiveWindow());
    f.form()->pages()->setCurrentIndex(1);
    auto* purchase = qobject_cast<QComboBox*>(f.field(Item::Purachase));
    purchase->setFocus();
    press(Qt::Key_F4);
    QTRY_VERIFY(purchase->view()->isVisible());
    // The open list has the keyboard: Escape goes to it.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!purchase->view()->isVisible());
    QVERIFY(f.form()->isVisible());  // Escape closed the list, not the form

    // Ctrl+O in the cover field chooses a file.
    f.field(Item::FrontCover)->setFocus();
    const QString picture = f.home.path(QStringLiteral("cover.jpg"));
    writeFile(picture, jpeg({20, 30}, Qt::red));
    answerFileDialog(picture, 0);
    press(Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(f.form()->fieldText(Item::FrontCover), picture);
}

void EntryKeysTest::ctrlEnterSavesAndEscapeCloses()
{
    Fixture f;
    f.openNewVolume();
    press(Qt::Key_Tab);
    QTest::keyClicks(focused(), QStringLiteral("Keyboard"));
    // Ctrl+Enter on the keypad, from the title field.
    press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(f.collectionLines().size(), 2);
    QCOMPARE(splitCommaText(f.collectionLines()[1]).at(Item::Title - 1), QStringLiteral("Keyboard"));
    QCOMPARE(f.form()->shownRecord(), 1);
    QVERIFY(f.messages.texts().isEmpty());

    // An unsaved change is asked about; Cancel keeps the form, No closes it.
    // (After a save the volume list has the cursor: back to the title.)
    QWidget* title = f.field(Item::Title);
    QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(title->width() - 4, title->height() / 2));
    QCOMPARE(focused(), title);
    QTest::keyClick(focused(), Qt::Key_End);
    QTest::keyClicks(focused(), QStringLiteral("s"));
    f.messages.threeWayAnswer = MessageAnswer::Cancel;
    press(Qt::Key_Escape);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("【Keyboards】は保存されていません。保存しますか。")});
    QVERIFY(f.form() && f.form()->isVisible());
    f.messages.threeWayAnswer = MessageAnswer::No;
    press(Qt::Key_Escape);
    QTRY_VERIFY(!f.form());
    QCOMPARE(splitCommaText(f.collectionLines()[1]).at(Item::Title - 1), QStringLiteral("Keyboard"));

    // With nothing changed it closes without a question; Ctrl+Return saves too.
    f.openNewVolume();
    f.messages.clear();
    press(Qt::Key_Escape);
    QTRY_VERIFY(!f.form());
    QVERIFY(f.messages.texts().isEmpty());
    f.openNewVolume();
    press(Qt::Key_Tab);
    QTest::keyClicks(focused(), QStringLiteral("Second"));
    press(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(f.collectionLines().size(), 3);
}

void EntryKeysTest::formReopensWhereAndAsLargeAsItWasClosed()
{
    // A place left far off the screen by an earlier run comes back on it,
    // below room for the title bar.
    Fixture f(QStringLiteral("[Entry Setting]\r\nTOP=-400\r\nLeft=-3000\r\nWidth=1000\r\nHeight=760\r\n"));
    f.openNewVolume();
    const QRect screen = f.form()->screen()->availableGeometry();
    QVERIFY(screen.contains(f.form()->geometry()));
    QVERIFY(f.form()->geometry().top() >= screen.top() + 16);
    QCOMPARE(f.form()->size(), QSize(1000, 760));

    // The user moves and widens it; ten openings later it is still there.
    const QRect chosen(screen.left() + 120, screen.top() + 90, f.form()->width() + 40, f.form()->height() + 30);
    f.form()->setGeometry(chosen);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!f.form());
    for (int opening = 0; opening < 10; ++opening) {
        f.openNewVolume();
        QCOMPARE(f.form()->geometry(), chosen);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!f.form());
    }
    QCOMPARE(settingValue(f.home, QStringLiteral("Entry Setting"), QStringLiteral("TOP")), QString::number(chosen.top()));
    QCOMPARE(settingValue(f.home, QStringLiteral("Entry Setting"), QStringLiteral("Height")),
             QString::number(chosen.height()));
}

QUILLERY_GUI_TEST_MAIN(EntryKeysTest)
#include "entry_keys_test.moc"
