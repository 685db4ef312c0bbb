#pragma once
// The entry form's "参照" buttons: the field each fills, the related fields
// that narrow its values, and what a pick fills besides.

#include <QList>
#include <QString>
#include <functional>

namespace quillery {

// After a pick: `item` takes the picked record's `item`, always or only when
// the field is still empty.
struct AfterPick {
    int item = 0;
    bool onlyIfEmpty = false;
};

struct ReferenceButton {
    const char* name;          // the button's object name
    int item;                  // the field it fills (OtherAuthor: appended as a line)
    int narrowFirst = 0;       // the related field that narrows the values; 0 for none
    int narrowSecond = 0;      // used when the first field is empty
    QList<AfterPick> after;
};

const QList<ReferenceButton>& referenceButtons();

// The narrowing of a button with the form's current texts: the first related
// field when it has text, else the second; {0, ""} when narrowing is off.
struct Narrowing {
    int item = 0;
    QString value;
};
Narrowing narrowingFor(const ReferenceButton& button, bool referenceIn,
                       const std::function<QString(int)>& formText);

}  // namespace quillery
