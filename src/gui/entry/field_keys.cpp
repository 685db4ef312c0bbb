/*
 * Maps each FieldAction to its keys and clicks the buttons bound to a field when those keys are
 * pressed there. bind installs this object as an event filter on the field, and on an editable
 * combo's line edit too, and records each key with its button. eventFilter claims
 * ShortcutOverride, so window shortcuts do not take the key, then clicks the button on the
 * KeyPress.
 */
#include "entry/field_keys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace quillery::gui {

// Must match keyNames case for case, or the tooltips name the wrong keys.
QList<QKeySequence> keysOf(FieldAction action)
{
    switch (action) {
    case FieldAction::Reference:
        return {QKeySequence(Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_Down)};
    case FieldAction::Edit:
        return {QKeySequence(Qt::Key_F2)};
    case FieldAction::ChooseFile:
        return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case FieldAction::OpenFile:
        return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)};
    case FieldAction::Scan:
        return {QKeySequence(Qt::CTRL | Qt::Key_B)};
    }
    // Reached only by a value outside the enum.
    return {};
}

QString keyNames(FieldAction action)
{
    switch (action) {
    case FieldAction::Reference:
        return QStringLiteral("F4 / Alt+↓");
    case FieldAction::Edit:
        return QStringLiteral("F2");
    case FieldAction::ChooseFile:
        return QStringLiteral("Ctrl+O");
    case FieldAction::OpenFile:
        return QStringLiteral("Ctrl+Shift+O");
    case FieldAction::Scan:
        return QStringLiteral("Ctrl+B");
    }
    return {};
}

void FieldKeys::bind(QWidget* field, FieldAction action, QAbstractButton* button)
{
    QList<QWidget*> targets{field};
    // An editable box has the keyboard in its line edit.
    if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
        targets << box->lineEdit();
    for (QWidget* target : targets) {
        // The filter is installed once per target; a later bind only adds bindings.
        if (!bindings_.contains(target))
            target->installEventFilter(this);
        for (const QKeySequence& key : keysOf(action))
            bindings_[target].append({key[0], button});
    }
}

QAbstractButton* FieldKeys::buttonFor(QObject* watched, QKeyCombination key) const
{
    // The keypad's Enter or arrows are the same keys here.
    key = QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
    // Bindings are checked in bind order, and the first live, enabled and shown button wins; a
    // deleted button's QPointer is null and skipped.
    for (const Binding& b : bindings_.value(watched))
        if (b.key == key && b.button && b.button->isEnabled() && b.button->isVisibleTo(b.button->window()))
            return b.button;
    return nullptr;
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QAbstractButton* button = buttonFor(watched, key->keyCombination());
    if (!button)
        return false;
    // The field's key, not a shortcut of the window: the press comes here.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override only claims the key; the click waits for the KeyPress that
        // follows.
        event->accept();
        return true;
    }
    // Returning true keeps the field from handling the key as well.
    button->click();
    return true;
}

}  // namespace quillery::gui
