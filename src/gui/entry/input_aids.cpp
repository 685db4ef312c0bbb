#include "entry/input_aids.h"

#include "entry/derived_values.h"
#include "entry/entry_form.h"
#include "entry/readings.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace quillery::gui {
namespace {

constexpr int kIsbnAdvanceLength = 16;

const int kHiraganaFields[] = {Item::Title,   Item::SubTitle, Item::Author1,    Item::Author2,
                               Item::OtherAuthor, Item::Kind, Item::Publication};
const int kKanaFields[] = {Item::TitleKana, Item::Author1Kana, Item::Author2Kana};
// The fields whose committed text gives a reading, and the kana field it goes to.
const std::pair<int, int> kReadingFields[] = {
    {Item::Title, Item::TitleKana}, {Item::Author1, Item::Author1Kana}, {Item::Author2, Item::Author2Kana}};
const int kDigitFields[] = {Item::Price, Item::PurchasePrice, Item::Page, Item::Tax1, Item::Tax2};
const int kOtherPageDates[] = {Item::LendY,  Item::ReadStartY, Item::ReadEndY, Item::Date1Y,
                               Item::Date2Y, Item::Date3Y,     Item::Date4Y};

int readingTarget(int item)
{
    for (const auto& [typed, kana] : kReadingFields)
        if (typed == item)
            return kana;
    return 0;
}

// The year item of a date part, or 0.
int dateOf(int item)
{
    for (int year : kDateYearItems)
        if (item >= year && item <= year + 2)
            return year;
    return 0;
}

}  // namespace

EntryInputAids::EntryInputAids(TfrmEntry& form, const EntrySettings& settings)
    : QObject(&form), form_(form), settings_(settings), editionUnit_(QStringLiteral("版"))
{
    beep = [] { QApplication::beep(); };
    watch(Item::ISBN, Keys::Isbn);
    watch(Item::KindCD, Keys::Code);
    for (int item : kHiraganaFields)
        watch(item, Keys::Any, Mode::Hiragana);
    for (int item : kKanaFields)
        watch(item, Keys::Any, Mode::HalfKatakana);
    for (int item : kDigitFields)
        watch(item, Keys::Digits);
    for (int year : kDateYearItems) {
        watch(year, Keys::Year, Mode::Keep, 4);
        watch(year + 1, Keys::Digits, Mode::Keep, 2);
        watch(year + 2, Keys::Digits, Mode::Keep, 2);
    }
    for (int tax : {Item::Tax1, Item::Tax2})
        if (auto* box = qobject_cast<QComboBox*>(form_.control(tax)); box && box->lineEdit())
            box->lineEdit()->setMaxLength(5);
}

void EntryInputAids::watch(int item, Keys keys, Mode mode, int advanceAt)
{
    QWidget* widget = form_.control(item);
    if (!widget)
        return;
    const Role role{item, keys, mode, advanceAt};
    QList<QWidget*> targets{widget};
    // An editable box types into its line edit.
    if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit())
        targets << box->lineEdit();
    for (QWidget* target : targets) {
        roles_.insert(target, role);
        target->installEventFilter(this);
    }
    // Codes are typed, not composed; numbers and dates take no input method.
    if (keys == Keys::Isbn)
        widget->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    else if (keys != Keys::Any)
        for (QWidget* target : targets)
            target->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (advanceAt > 0)
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            connect(edit, &QLineEdit::textEdited, this, [this, edit, advanceAt] {
                if (!edit->hasFocus() || edit->text().size() != advanceAt)
                    return;
                if (inKey_)
                    advanceAfterKey_ = edit;
                else  // a paste from the context menu: move on once it is done
                    QTimer::singleShot(0, edit, [this, edit] { advanceFrom(edit); });
            });
}

bool EntryInputAids::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = roles_.constFind(watched);
    if (found == roles_.cend())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(widget, *found, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        inputMethod(widget, *found, static_cast<QInputMethodEvent*>(event));
        return false;
    case QEvent::FocusIn:
        focusIn(widget, *found);
        return false;
    case QEvent::FocusOut: {
        composition_.reset();
        directRun_.clear();
        // Another window or a popup menu taking the keyboard is no leaving
        // of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            focusOut(*found);
        return false;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            click(*found);
        return false;
    default:
        return false;
    }
}

bool EntryInputAids::refuses(Keys keys, QChar c) const
{
    static const QString kDigits = QStringLiteral("0123456789");
    static const QString kYear = QStringLiteral("0123456789HhSs");
    switch (keys) {
    case Keys::Code:
        return !(c.isDigit() && c.unicode() < 0x80) && !(c.unicode() < 0x80 && c.isLetter());
    case Keys::Digits:
        return !kDigits.contains(c);
    case Keys::Year:
        return !kYear.contains(c);
    default:
        return false;
    }
}

bool EntryInputAids::keyPress(QWidget* widget, const Role& role, QKeyEvent* key)
{
    const QString text = key->text();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Shortcuts (copy, paste, select all, undo) and keys that type nothing
    // are never refused.
    const bool typesCharacter = !text.isEmpty() && text.front().unicode() >= 0x20 &&
                                !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (role.keys == Keys::Isbn && enter) {
        Q_EMIT lookupRequested();
        return true;
    }
    if (role.keys == Keys::Code && enter) {
        advanceFrom(widget);
        return true;
    }
    if (typesCharacter && directJapanese(widget, role, key))
        return true;
    if (!typesCharacter && key->key() != Qt::Key_Shift)
        directRun_.clear();
    if (typesCharacter && refuses(role.keys, text.front())) {
        beep();
        return true;
    }
    if (role.keys == Keys::Isbn && (text == u"*" || text == u"+")) {
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
        if (!keyPress(widget, role, &x))
            static_cast<QObject*>(widget)->event(&x);
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(widget);
    // Hyphens do not count: a hyphenated ISBN stays in the field, where
    // Enter looks it up.
    const bool isbnFull = role.keys == Keys::Isbn && typesCharacter && edit &&
                          edit->text().size() - edit->text().count(u'-') >= kIsbnAdvanceLength;
    if (!isbnFull && role.advanceAt == 0)
        return false;
    // Handle the key here, then move on if it completed the field.
    inKey_ = true;
    static_cast<QObject*>(widget)->event(key);
    inKey_ = false;
    QPointer<QWidget> next = advanceAfterKey_;
    advanceAfterKey_ = nullptr;
    if (isbnFull)
        advanceFrom(widget);
    else if (next)
        advanceFrom(next);
    return true;
}

bool EntryInputAids::directJapanese(QWidget* widget, const Role& role, QKeyEvent* key)
{
    const QString text = key->text();
    const bool japanese = std::ranges::any_of(text, [](QChar c) { return c.unicode() >= 0x80; });
    const int kanaItem = readingTarget(role.item);
    // The reading grows at the end of the kana field: only text added at the
    // end of the field adds to it (a letter put into the middle of a title
    // to mend it is no part of the reading's end).
    auto* edit = qobject_cast<QLineEdit*>(widget);
    const bool appending = edit && !edit->hasSelectedText() && edit->cursorPosition() == edit->text().size();
    const bool read = kanaItem != 0 && settings_.kanaOutSet && widget == form_.control(role.item) && appending;
    // Digits, Latin letters and blanks typed into a field with a reading
    // are part of it as they stand (容疑者Xの献身 reads ﾖｳｷﾞｼｬXﾉｹﾝｼﾝ).
    if (!japanese && !read) {
        directRun_.clear();
        return false;
    }
    if (japanese && role.mode == Mode::HalfKatakana && settings_.imeOutSet) {
        const QString kana = halfWidthKatakana(text);
        if (kana == text)
            return false;
        QKeyEvent converted(key->type(), key->key(), key->modifiers(), kana);
        static_cast<QObject*>(widget)->event(&converted);
        return true;
    }
    if (!read) {
        directRun_.clear();
        return false;
    }
    static_cast<QObject*>(widget)->event(key);
    QString kana = form_.fieldText(kanaItem);
    if (directRun_.isEmpty() || !kana.endsWith(directReading_)) {
        directRun_.clear();
        directReading_.clear();
    }
    kana.chop(directReading_.size());
    directRun_ += text;
    directReading_ = dictionaryReading(directRun_);
    form_.setFieldText(kanaItem, kana + directReading_);
    return true;
}

void EntryInputAids::inputMethod(QWidget* widget, const Role& role, QInputMethodEvent* event)
{
    directRun_.clear();
    if (role.mode == Mode::HalfKatakana && settings_.imeOutSet && !event->commitString().isEmpty()) {
        // The kana fields hold half-width katakana whatever the input method
        // composed.
        event->setCommitString(halfWidthKatakana(event->commitString()), event->replacementStart(),
                               event->replacementLength());
        return;
    }
    const int kana = readingTarget(role.item);
    if (kana == 0 || !settings_.kanaOutSet || widget != form_.control(role.item))
        return;
    const CompositionReading::Change change = composition_.step(event->commitString(), event->preeditString());
    if (change.retract.isEmpty() && change.append.isEmpty())
        return;
    QString reading = form_.fieldText(kana);
    if (!change.retract.isEmpty() && reading.endsWith(change.retract))
        reading.chop(change.retract.size());
    form_.setFieldText(kana, reading + change.append);
}

void EntryInputAids::focusIn(QWidget* widget, const Role& role)
{
    if (role.mode == Mode::Keep || !settings_.imeOutSet)
        return;
    // Qt offers no hint for a kana mode: the field opens the input method
    // for Japanese, and the kana fields turn what it commits into
    // half-width katakana.
    widget->setAttribute(Qt::WA_InputMethodEnabled, true);
    widget->setInputMethodHints(Qt::ImhNone);
}

void EntryInputAids::focusOut(const Role& role)
{
    if (role.item == Item::Price && settings_.detailsOutSet)
        derive([](VolumeFields& f) { derivePurchasePrice(f); });
    else if (role.item == Item::FirstD && settings_.detailsOutSet)
        derive([this](VolumeFields& f) { deriveFirstEdition(f, editionUnit_); });
    else if (dateOf(role.item) == Item::ReadEndY && settings_.readOutSet)
        derive([this](VolumeFields& f) { deriveReadState(f, settings_.readOutSetTxt); });
}

void EntryInputAids::click(const Role& role)
{
    const int date = dateOf(role.item);
    if (date == Item::ScheduleY && settings_.detailsOutSet)
        fillToday(date);
    else if (date != 0 && settings_.otherOutSet && std::ranges::find(kOtherPageDates, date) != std::end(kOtherPageDates))
        fillToday(date);
}

void EntryInputAids::fillToday(int yearItem)
{
    const QDate today = QDate::currentDate();
    form_.setFieldText(yearItem, today.toString(QStringLiteral("yyyy")));
    form_.setFieldText(yearItem + 1, today.toString(QStringLiteral("MM")));
    form_.setFieldText(yearItem + 2, today.toString(QStringLiteral("dd")));
}

void EntryInputAids::advanceFrom(QWidget* widget)
{
    // As a Tab press would: the next control in the tab order.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &tab);
}

void EntryInputAids::derive(const std::function<void(VolumeFields&)>& rule)
{
    VolumeFields before;
    for (int item = 1; item <= kLastItem; ++item)
        before[size_t(item)] = form_.fieldText(item);
    VolumeFields after = before;
    rule(after);
    for (int item = 1; item <= kLastItem; ++item)
        if (after[size_t(item)] != before[size_t(item)])
            form_.setFieldText(item, after[size_t(item)]);
}

}  // namespace quillery::gui
