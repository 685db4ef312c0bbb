#pragma once
// Keys that press a button beside a field while the field has the focus.
// The entry form keeps those buttons out of the Tab chain, so that Tab goes
// from field to field; these keys keep every button in reach of the
// keyboard.

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace quillery::gui {

// What a button beside a field does, and so the keys that press it.
enum class FieldAction {
    Reference,   // the reference picker: F4 or Alt+Down
    Edit,        // the external editor, the code table, the own list: F2
    ChooseFile,  // a file dialog: Ctrl+O
    OpenFile,    // opening the file or address: Ctrl+Shift+O
    Scan,        // reading a bar code: Ctrl+B
};

QList<QKeySequence> keysOf(FieldAction action);
// The keys as the tooltip and the manual name them ("F4 / Alt+↓").
QString keyNames(FieldAction action);

class FieldKeys : public QObject {
public:
    explicit FieldKeys(QObject* parent) : QObject(parent) {}

    // The keys of `action` pressed in `field` click `button` while the
    // button is shown and enabled.
    void bind(QWidget* field, FieldAction action, QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QKeyCombination key;
        QPointer<QAbstractButton> button;
    };
    QAbstractButton* buttonFor(QObject* watched, QKeyCombination key) const;

    QHash<QObject*, QList<Binding>> bindings_;
};

}  // namespace quillery::gui
