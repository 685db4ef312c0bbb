// The entry form's typing aids driven with real keys and clicks on the
// focused field, and input-method events as an input method sends them:
// dates that move on, refused keys, the code field, readings, today's date
// on a click, derived values, and the settings dialog that switches them.

#include "app/main_menus.h"
#include "app/main_window.h"
#include "collection/comma_text.h"
#include "entry/entry_form.h"
#include "entry/entry_settings_dialog.h"
#include "entry/input_aids.h"
#include "entry/item_edit_dialog.h"
#include "gui_test_support.h"
#include "io/text_codec.h"
#include "settings/ini_file.h"

#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QSignalSpy>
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

void typeKeys(const QString& keys)
{
    QTest::keyClicks(focused(), keys);
}

// What an input method sends: the composition while the user types, then
// the converted text.
void compose(const QString& preedit)
{
    QInputMethodEvent event(preedit, {});
    QApplication::sendEvent(focused(), &event);
}
// Japanese typed from a kana keyboard layout: keys, no composition.
void typeDirect(const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focused(), &press);
    }
}
void commit(const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(focused(), &event);
}
// The first part of a conversion committed, the rest still composed.
void commitPart(const QString& text, const QString& rest)
{
    QInputMethodEvent event(rest, {});
    event.setCommitString(text);
    QApplication::sendEvent(focused(), &event);
}

// The main window on screen with a new volume open in the entry form.
struct NewVolume {
    ProgramHome home;
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window;
    int beeps = 0;

    explicit NewVolume(const QString& folderSettings = {})
    {
        if (!folderSettings.isEmpty())
            home.writeText(QStringLiteral("data/Setting.ini"), folderSettings);
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the main window did not become active");
        window->actions().mnuMainNew->trigger();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == form(); }))
            qFatal("the entry form did not take the keyboard");
        form()->inputAids()->beep = [this] { ++beeps; };
    }
    TfrmEntry* form() const { return window->entryForm(); }
    QWidget* field(int item) const { return form()->control(item); }
    QString text(int item) const { return form()->fieldText(item); }
    // Clicks into a field as the user does; its page comes to the front.
    void clickInto(int item)
    {
        // After a dialog closes, the window manager gives the form the
        // keyboard back (the offscreen platform has none to do it).
        if (!QApplication::activeWindow())
            form()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form());
        QWidget* w = field(item);
        for (int page = 0; page < form()->pages()->count(); ++page)
            if (form()->pages()->widget(page)->isAncestorOf(w))
                form()->pages()->setCurrentIndex(page);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
        QCOMPARE(focused(), w);
    }
    QStringList savedFields()
    {
        form()->btnBaseSave->click();
        const QString text = decodeText(readFile(home.path(QStringLiteral("data/BaseData.dat"))));
        return splitCommaText(text.section(QStringLiteral("\r\n"), 0, 0));
    }
    QString saved(const QStringList& fields, int item) const { return fields.at(item - 1); }
};

QString today(const char* format)
{
    return QDate::currentDate().toString(QString::fromLatin1(format));
}

}  // namespace

class EntryAidsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void datesMoveOnAndTheEditionFollowsTheFirstEdition();
    void keyFiltersRefuseWithTheErrorSound();
    void codeFieldMovesOnTurnsStarIntoXAndLooksUpOnEnter();
    void committedTitlesAndAuthorsGiveTheirReadings();
    void partlyCommittedAndPredictedConversionsReadAsCommitted();
    void readingsKeepDigitsLettersAndBlanks();
    void oneClickDatesAndDerivedValuesFollowTheirSettings();
    void settingsDialogWritesEveryKeyAndTheFormFollows();
    void selfMadeListIsEditedAndOffered();
    void fieldsAreNamedByTheirLabels();
};

void EntryAidsTest::datesMoveOnAndTheEditionFollowsTheFirstEdition()
{
    NewVolume f;
    f.clickInto(Item::Title);
    commit(QStringLiteral("星の本"));
    f.clickInto(Item::FirstY);
    typeKeys(QStringLiteral("2001"));
    QCOMPARE(focused(), f.field(Item::FirstM));
    typeKeys(QStringLiteral("0"));  // one digit: the month waits for more
    QCOMPARE(focused(), f.field(Item::FirstM));
    typeKeys(QStringLiteral("4"));
    QCOMPARE(f.text(Item::FirstM), QStringLiteral("04"));
    QCOMPARE(focused(), f.field(Item::FirstD));
    typeKeys(QStringLiteral("10"));
    // Leaving the first-edition day gave the edition and its date.
    QVERIFY(focused() != f.field(Item::FirstD));
    QCOMPARE(f.text(Item::Edition), QStringLiteral("1版"));
    QCOMPARE(f.text(Item::EditionY), QStringLiteral("2001"));

    // A pasted two-digit month moves on as well.
    f.clickInto(Item::FirstM);
    QApplication::clipboard()->setText(QStringLiteral("12"));
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.text(Item::FirstM), QStringLiteral("12"));
    QCOMPARE(focused(), f.field(Item::FirstD));

    const QStringList saved = f.savedFields();
    QCOMPARE(f.saved(saved, Item::Edition), QStringLiteral("1版"));
    QCOMPARE(f.saved(saved, Item::EditionY), QStringLiteral("2001"));
    QCOMPARE(f.saved(saved, Item::EditionD), QStringLiteral("10"));
}

void EntryAidsTest::keyFiltersRefuseWithTheErrorSound()
{
    NewVolume f;
    const struct {
        int item;
        const char* typed;
        const char* kept;
        int refused;
    } cases[] = {
        {Item::Price, "1a2,0", "120", 2},
        {Item::Page, "-2", "2", 1},
        {Item::FirstY, "H13", "H13", 0},    // era letters belong to years
        {Item::FirstM, "H1", "1", 1},       // but not to months
        {Item::ReadEndD, "x", "", 1},
        {Item::Title, "a1-", "a1-", 0},
    };
    for (const auto& c : cases) {
        f.clickInto(c.item);
        const int before = f.beeps;
        typeKeys(QString::fromUtf8(c.typed));
        QCOMPARE(f.text(c.item), QString::fromUtf8(c.kept));
        QCOMPARE(f.beeps - before, c.refused);
    }
    // Editing keys and shortcuts always pass.
    f.clickInto(Item::Price);
    QTest::keyClick(focused(), Qt::Key_End);
    QTest::keyClick(focused(), Qt::Key_Backspace);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(f.text(Item::Price), QStringLiteral("12"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
}

void EntryAidsTest::codeFieldMovesOnTurnsStarIntoXAndLooksUpOnEnter()
{
    NewVolume f;
    QSignalSpy lookups(f.form()->BtnBaseNetSearch, &QToolButton::clicked);
    QCOMPARE(focused(), f.field(Item::ISBN));  // a new volume starts in the code
    typeKeys(QStringLiteral("400000000*"));
    QCOMPARE(f.text(Item::ISBN), QStringLiteral("400000000X"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(lookups.count(), 1);
    QCOMPARE(focused(), f.field(Item::ISBN));

    // A hyphenated thirteen-digit code stays in the field, where Enter
    // (the keypad's too) looks it up; hyphens do not count towards the 16
    // characters after which the field moves on.
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("978-4-00-000000-+"));
    QCOMPARE(f.text(Item::ISBN), QStringLiteral("978-4-00-000000-X"));
    QCOMPARE(focused(), f.field(Item::ISBN));
    QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(lookups.count(), 2);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("9784000000000123"));
    QCOMPARE(focused(), f.field(Item::ISBN));
    typeKeys(QStringLiteral("4"));
    QCOMPARE(f.text(Item::ISBN), QStringLiteral("97840000000001234"));
    QVERIFY(focused() != f.field(Item::ISBN));

    // The classification code takes letters and digits; Enter moves on.
    f.clickInto(Item::KindCD);
    typeKeys(QStringLiteral("C0-93"));
    QCOMPARE(f.text(Item::KindCD), QStringLiteral("C093"));
    QCOMPARE(f.beeps, 1);
    QWidget* code = focused();
    QTest::keyClick(focused(), Qt::Key_Return);
    QVERIFY(focused() != code);
}

void EntryAidsTest::committedTitlesAndAuthorsGiveTheirReadings()
{
    NewVolume f;
    f.clickInto(Item::Title);
    // The input method showed the kana before converting: that is the reading.
    compose(QStringLiteral("ほん"));
    compose(QStringLiteral("本"));
    commit(QStringLiteral("本"));
    QCOMPARE(f.text(Item::Title), QStringLiteral("本"));
    QCOMPARE(f.text(Item::TitleKana), QStringLiteral("ﾎﾝ"));
    commit(QStringLiteral("の"));
    QCOMPARE(f.text(Item::TitleKana), QStringLiteral("ﾎﾝﾉ"));

    // No composition seen (a paste from the input method's dictionary):
    // the reading comes from the dictionary.
    f.clickInto(Item::Author1);
    commit(QStringLiteral("夏目漱石"));
    QCOMPARE(f.text(Item::Author1Kana), QStringLiteral("ﾅﾂﾒｿｳｾｷ"));
    // A cancelled composition leaves nothing behind for the next commit.
    f.clickInto(Item::Author2);
    compose(QStringLiteral("やまだ"));
    compose(QString());
    commit(QStringLiteral("本"));
    QCOMPARE(f.text(Item::Author2Kana), QStringLiteral("ﾎﾝ"));

    // Typed without a composition, the run is read as a whole: 東京 is
    // ﾄｳｷｮｳ, not the reading of 東 followed by that of 京.
    f.clickInto(Item::Title);
    QTest::keyClick(focused(), Qt::Key_End);
    typeDirect(QStringLiteral("東京"));
    QCOMPARE(f.text(Item::Title), QStringLiteral("本の東京"));
    QCOMPARE(f.text(Item::TitleKana), QStringLiteral("ﾎﾝﾉﾄｳｷｮｳ"));

    // What is typed into a kana field becomes half-width katakana.
    f.clickInto(Item::Author2Kana);
    QTest::keyClick(focused(), Qt::Key_End);
    commit(QStringLiteral("やまだ"));
    QCOMPARE(f.text(Item::Author2Kana), QStringLiteral("ﾎﾝﾔﾏﾀﾞ"));

    const QStringList saved = f.savedFields();
    QCOMPARE(f.saved(saved, Item::TitleKana), QStringLiteral("ﾎﾝﾉﾄｳｷｮｳ"));
    QCOMPARE(f.saved(saved, Item::Author1Kana), QStringLiteral("ﾅﾂﾒｿｳｾｷ"));

    // Switched off, a commit adds no reading.
    NewVolume off(QStringLiteral("[Entry]\r\nKanaOutSet=0\r\nIMEOutSet=0\r\n"));
    off.clickInto(Item::Title);
    commit(QStringLiteral("本"));
    QCOMPARE(off.text(Item::TitleKana), QString());
    off.clickInto(Item::TitleKana);
    commit(QStringLiteral("ほん"));
    QCOMPARE(off.text(Item::TitleKana), QStringLiteral("ほん"));
}

void EntryAidsTest::readingsKeepDigitsLettersAndBlanks()
{
    NewVolume f;
    // Kana typed with a digit are the reading of what they turned into.
    f.clickInto(Item::Title);
    compose(QStringLiteral("3がつのらいおん"));
    compose(QStringLiteral("3月のライオン"));
    commit(QStringLiteral("3月のライオン"));
    QCOMPARE(f.text(Item::TitleKana), QStringLiteral("3ｶﾞﾂﾉﾗｲｵﾝ"));

    // Typed without a composition, a Latin letter between kanji stays in
    // the reading, and so do the letters and the blank of a Latin title.
    f.clickInto(Item::Author1);
    typeDirect(QStringLiteral("容疑者"));
    QTest::keyClicks(focused(), QStringLiteral("X"));
    typeDirect(QStringLiteral("の献身"));
    QCOMPARE(f.text(Item::Author1), QStringLiteral("容疑者Xの献身"));
    QCOMPARE(f.text(Item::Author1Kana), QStringLiteral("ﾖｳｷﾞｼｬXﾉｹﾝｼﾝ"));
    f.clickInto(Item::Author2);
    QTest::keyClicks(focused(), QStringLiteral("ONE PIECE"));
    QCOMPARE(f.text(Item::Author2Kana), QStringLiteral("ONE PIECE"));
    // A letter put into the middle mends the name; the reading keeps its end.
    QTest::keyClick(focused(), Qt::Key_Home);
    QTest::keyClicks(focused(), QStringLiteral("A "));
    QCOMPARE(f.text(Item::Author2), QStringLiteral("A ONE PIECE"));
    QCOMPARE(f.text(Item::Author2Kana), QStringLiteral("ONE PIECE"));
}

void EntryAidsTest::partlyCommittedAndPredictedConversionsReadAsCommitted()
{
    NewVolume f;
    // The first segment committed with the rest in the same step.
    f.clickInto(Item::Title);
    compose(QStringLiteral("わがはいはねこである"));
    compose(QStringLiteral("吾輩は猫である"));
    commitPart(QStringLiteral("吾輩は"), QStringLiteral("猫である"));
    QCOMPARE(f.text(Item::TitleKana), QStringLiteral("ﾜｶﾞﾊｲﾊ"));
    commit(QStringLiteral("猫である"));
    QCOMPARE(f.text(Item::Title), QStringLiteral("吾輩は猫である"));
    QCOMPARE(f.text(Item::TitleKana), QStringLiteral("ﾜｶﾞﾊｲﾊﾈｺﾃﾞｱﾙ"));

    // The rest shown in a step of its own: the whole reading added with the
    // first part gives the rest its share back.
    f.clickInto(Item::Author1);
    compose(QStringLiteral("なつめそうせき"));
    compose(QStringLiteral("夏目漱石"));
    commit(QStringLiteral("夏目"));
    compose(QStringLiteral("漱石"));
    QCOMPARE(f.text(Item::Author1Kana), QStringLiteral("ﾅﾂﾒ"));
    commit(QStringLiteral("漱石"));
    QCOMPARE(f.text(Item::Author1Kana), QStringLiteral("ﾅﾂﾒｿｳｾｷ"));

    // A candidate predicted from わが is read whole, not as ﾜｶﾞ.
    f.clickInto(Item::Author2);
    compose(QStringLiteral("わ"));
    compose(QStringLiteral("わが"));
    commit(QStringLiteral("吾輩は猫である"));
    QCOMPARE(f.text(Item::Author2Kana), QStringLiteral("ﾜｶﾞﾊｲﾊﾈｺﾃﾞｱﾙ"));
}

void EntryAidsTest::oneClickDatesAndDerivedValuesFollowTheirSettings()
{
    NewVolume f(QStringLiteral("[Entry]\r\nOtherOutSet=1\r\nReadOutSet=1\r\nReadOutSetTxt=読了\r\nReadSet=未読\r\n"));
    f.form()->setFieldText(Item::LendY, QStringLiteral("1999"));
    f.form()->setFieldText(Item::LendM, QStringLiteral("01"));
    f.clickInto(Item::LendM);
    QCOMPARE(f.text(Item::LendY), today("yyyy"));
    QCOMPARE(f.text(Item::LendM), today("MM"));
    QCOMPARE(f.text(Item::LendD), today("dd"));
    QCOMPARE(focused(), f.field(Item::LendM));  // a click fills, it does not move on
    f.clickInto(Item::ScheduleD);
    QCOMPARE(f.text(Item::ScheduleY), today("yyyy"));

    // A read-end year alone makes the volume read once the field is left.
    QCOMPARE(f.text(Item::Read), QStringLiteral("未読"));
    f.clickInto(Item::ReadEndY);
    typeKeys(QStringLiteral("20"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(f.text(Item::Read), QStringLiteral("読了"));

    // Leaving the price gives the purchase price, only while it is empty.
    f.clickInto(Item::Price);
    typeKeys(QStringLiteral("1200"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(f.text(Item::PurchasePrice), QStringLiteral("1200"));
    f.clickInto(Item::Price);
    QTest::keyClick(focused(), Qt::Key_End);
    typeKeys(QStringLiteral("0"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(f.text(Item::PurchasePrice), QStringLiteral("1200"));

    f.clickInto(Item::Title);  // a title, so that the volume saves
    commit(QStringLiteral("本"));
    const QStringList saved = f.savedFields();
    QCOMPARE(f.saved(saved, Item::Read), QStringLiteral("読了"));
    QCOMPARE(f.saved(saved, Item::PurchasePrice), QStringLiteral("1200"));
    QCOMPARE(f.saved(saved, Item::Price), QStringLiteral("12000"));

    // Switched off (the defaults of the other page), a click changes nothing.
    NewVolume off;
    off.clickInto(Item::LendY);
    QCOMPARE(off.text(Item::LendY), QString());
    off.form()->setFieldText(Item::Edition, QString());
    off.form()->setFieldText(Item::Read, QStringLiteral("未読"));
    off.clickInto(Item::ReadEndY);
    typeKeys(QStringLiteral("20"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(off.text(Item::Read), QStringLiteral("未読"));
}

void EntryAidsTest::settingsDialogWritesEveryKeyAndTheFormFollows()
{
    NewVolume f(QStringLiteral("[Entry]\r\nVolumeClear3=1\r\n"));
    bool checked = false;
    whenShown<TfrmEntrySet>([&](TfrmEntrySet* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("登録画面設定"));
        // The cursor starts on the first switch; Space flips it.
        QTRY_COMPARE(focused(), d->ChkbTitleItemRevision);
        QTest::keyClick(focused(), Qt::Key_Space);
        d->ChkbTitleKana->click();
        QVERIFY(!d->cmbOther02->isEnabled());
        d->chkOther01->click();
        QVERIFY(d->cmbOther02->isEnabled());
        // The title is grouped: unticking it does not hold.
        QListWidget* list = d->ClbNewVolume;
        QCOMPARE(list->item(1)->text(), QStringLiteral("タイトル"));
        QCOMPARE(list->item(3)->checkState(), Qt::Checked);
        list->item(1)->setCheckState(Qt::Unchecked);
        list->item(3)->setCheckState(Qt::Unchecked);
        QCOMPARE(list->item(1)->checkState(), Qt::Checked);
        d->txtEditPash->clear();
        QTest::keyClicks(d->txtEditPash, QStringLiteral("/usr/bin/editor"));
        checked = true;
        d->accept();
    });
    f.form()->btnEntrySet->click();
    QVERIFY(checked);

    const IniFile folder(f.home.path(QStringLiteral("data/Setting.ini")));
    QCOMPARE(folder.readString(u"Entry", u"ItemRevision"), QStringLiteral("1"));
    QCOMPARE(folder.readString(u"Entry", u"KanaOutSet"), QStringLiteral("0"));
    QCOMPARE(folder.readString(u"Entry", u"ReadOutSet"), QStringLiteral("1"));
    QCOMPARE(folder.readString(u"Entry", u"ReferenceSort"), QStringLiteral("1"));
    QCOMPARE(folder.readString(u"Entry", u"VolumeClear1"), QStringLiteral("1"));
    QCOMPARE(folder.readString(u"Entry", u"VolumeClear3"), QStringLiteral("0"));
    QCOMPARE(folder.readString(u"Entry", u"VolumeClear45"), QStringLiteral("0"));
    QCOMPARE(settingValue(f.home, QStringLiteral("Out Soft"), QStringLiteral("Edit")), QStringLiteral("/usr/bin/editor"));
    QVERIFY(hasSetting(f.home, QStringLiteral("Out Soft"), QStringLiteral("ImageSoft")));

    // The form read the settings again: readings are off now.
    f.clickInto(Item::Title);
    commit(QStringLiteral("本"));
    QCOMPARE(f.text(Item::TitleKana), QString());

    // Cancel writes nothing.
    const QByteArray before = readFile(f.home.path(QStringLiteral("data/Setting.ini")));
    whenShown<TfrmEntrySet>([](TfrmEntrySet* d) {
        d->ChkbTitleIME->click();
        d->reject();
    });
    f.form()->btnEntrySet->click();
    QCOMPARE(readFile(f.home.path(QStringLiteral("data/Setting.ini"))), before);
}

void EntryAidsTest::selfMadeListIsEditedAndOffered()
{
    NewVolume f(QStringLiteral("[Entry]\r\nSelfMenu=1\r\n"));
    auto* note = qobject_cast<QComboBox*>(f.field(Item::DetailsNote1));
    QCOMPARE(note->count(), 0);  // no file yet: an empty list
    f.form()->pages()->setCurrentIndex(1);
    QVERIFY(f.form()->BtnDetailsNote1Reference->isVisible());
    whenShown<TfrmItemEdit>([](TfrmItemEdit* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("備考1メニュー修正"));
        QTRY_COMPARE(focused(), d->txtEdit);
        QTest::keyClicks(focused(), QStringLiteral("signed"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::keyClicks(focused(), QStringLiteral("first"));
        d->accept();
    });
    f.form()->BtnDetailsNote1Reference->click();
    QCOMPARE(decodeText(readFile(f.home.path(QStringLiteral("data/comDetaisNote")))),
             QStringLiteral("signed\r\nfirst\r\n"));
    QCOMPARE(note->count(), 2);
    QCOMPARE(note->itemText(1), QStringLiteral("first"));
}

// Assistive technology announces each field by its caption, and the label
// is the field's buddy.
void EntryAidsTest::fieldsAreNamedByTheirLabels()
{
    NewVolume f;
    const auto labelOf = [&](QWidget* field) -> QLabel* {
        for (QLabel* label : f.form()->findChildren<QLabel*>())
            if (label->buddy() == field)
                return label;
        return nullptr;
    };
    for (int item : {int(Item::Title), int(Item::Author1), int(Item::Price), int(Item::FirstY)}) {
        QLabel* label = labelOf(f.field(item));
        QVERIFY2(label, qPrintable(QString::number(item)));
        QVERIFY(f.field(item)->accessibleName().startsWith(label->text()));
    }
    QVERIFY(f.field(Item::FirstM)->accessibleName().endsWith(QStringLiteral("（月）")));
    QVERIFY(f.field(Item::FirstD)->accessibleName().endsWith(QStringLiteral("（日）")));
}

QUILLERY_GUI_TEST_MAIN(EntryAidsTest)
#include "entry_aids_test.moc"
