#pragma once
// The entry form's typing aids: input-method modes per field, key filters
// with the error sound, the focus moving on once a date part or a code is
// complete, today's date on one click, values derived when a field is left,
// and the kana reading of typed titles and authors. Each aid that can be
// switched off follows the form's entry settings as they are at that moment.

#include "entry/composition_reading.h"
#include "entry/entry_items.h"
#include "entry/entry_settings.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QLineEdit;
class QWidget;
class QInputMethodEvent;
class QKeyEvent;

namespace quillery::gui {

class TfrmEntry;

class EntryInputAids : public QObject {
    Q_OBJECT
public:
    // `settings` is the form's own copy, re-read whenever the form re-reads it.
    EntryInputAids(TfrmEntry& form, const EntrySettings& settings);

    // The unit of the edition field ("版"), from the item names.
    void setEditionUnit(const QString& unit) { editionUnit_ = unit; }
    // The error sound of a refused key (tests count it).
    std::function<void()> beep;

Q_SIGNALS:
    // Enter in the code field: look the code up.
    void lookupRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Keys { Any, Code, Digits, Year, Isbn };
    enum class Mode { Keep, Hiragana, HalfKatakana };
    struct Role {
        int item = 0;
        Keys keys = Keys::Any;
        Mode mode = Mode::Keep;
        int advanceAt = 0;  // the focus moves on when an edit leaves this many characters
    };

    void watch(int item, Keys keys, Mode mode = Mode::Keep, int advanceAt = 0);
    bool keyPress(QWidget* widget, const Role& role, QKeyEvent* key);
    bool refuses(Keys keys, QChar c) const;
    void inputMethod(QWidget* widget, const Role& role, QInputMethodEvent* event);
    bool directJapanese(QWidget* widget, const Role& role, QKeyEvent* key);
    void focusIn(QWidget* widget, const Role& role);
    void focusOut(const Role& role);
    void click(const Role& role);
    void fillToday(int yearItem);
    void advanceFrom(QWidget* widget);
    void derive(const std::function<void(VolumeFields&)>& rule);

    TfrmEntry& form_;
    const EntrySettings& settings_;
    QString editionUnit_;
    QHash<QObject*, Role> roles_;
    // The reading of the conversion under way in the field being typed in.
    CompositionReading composition_;
    // Japanese typed straight from the keyboard, without a composition
    // (a kana keyboard layout), and the reading it gave so far: the run is
    // read as a whole, as its words read differently from their characters.
    QString directRun_;
    QString directReading_;
    // Set while a key is being handled: an edit that completes a field moves
    // the focus on after the key, not in the middle of it.
    bool inKey_ = false;
    QPointer<QWidget> advanceAfterKey_;
};

}  // namespace quillery::gui
