/*
 * Key filters for the bulk registration page's fields. The code memo's filter swallows "*" and "+"
 * and inserts "X" in their place. The digit filter lets copy and paste shortcuts, keys that type
 * nothing or a control character, and single digits through, and it beeps and swallows the rest.
 * With advancing on, it also moves focus to the next tab stop once the user's typing fills the
 * field to its maximum length.
 */
#include "bulk/bulk_key_filters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quillery::gui {
namespace {

class CodeMemoKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() != u"*" && key->text() != u"+")
            return false;
        // Returning true keeps the key from also typing its own character after the "X".
        static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("X"));
        return true;
    }
};

class DigitKeys : public QObject {
public:
    DigitKeys(QLineEdit* edit, bool advanceWhenFull) : QObject(edit), edit_(edit)
    {
        if (advanceWhenFull)
            connect(edit, &QLineEdit::textEdited, this, [this] {
                // With a maximum length of 4, the fourth typed digit makes the size 4 and focus
                // moves on.
                if (edit_->hasFocus() && edit_->text().size() >= edit_->maxLength())
                    focusNext();
            });
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy))
            return false;
        const QString text = key->text();
        // Keys that type nothing (arrows, Delete) or a control character
        // (Backspace, Tab, Enter) move and edit as usual.
        if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
            return false;
        if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9')
            return false;
        QApplication::beep();
        return true;
    }

private:
    void focusNext()
    {
        // The focus chain wraps round, so coming back to the edit ends the walk with focus
        // unchanged.
        for (QWidget* w = edit_->nextInFocusChain(); w && w != edit_; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(edit_->window())) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
    }

    QLineEdit* edit_;
};

}  // namespace

void installCodeMemoKeyFilter(QPlainTextEdit* memo)
{
    memo->installEventFilter(new CodeMemoKeys(memo));
}

void installDigitKeyFilter(QLineEdit* edit, bool advanceWhenFull)
{
    edit->installEventFilter(new DigitKeys(edit, advanceWhenFull));
}

}  // namespace quillery::gui
