#pragma once
// The entry form's buttons beside its file fields and its multi-line
// fields: "選択" puts a chosen file into the field, "開く" opens what the
// field names, and "編集" hands a multi-line field to the external editor.

#include <QList>
#include <QString>
#include <QStringView>

namespace quillery {

struct FileFieldButtons {
    int item;                // the field
    const char* chooseName;  // the "選択" button's object name
    const char* openName;    // the "開く" button's object name
    bool shopLink;           // a link into the online shop is opened with the associate path
    bool webOnly;            // the field is a link: only a web address opens
};
const QList<FileFieldButtons>& fileFieldButtons();

struct EditorButton {
    int item;          // the multi-line field
    const char* name;  // the button's object name
};
const QList<EditorButton>& editorButtons();

// What "開く" opens for a field holding `text`: the text itself, or for a
// shop-link field the shop link made of it (`shopBase` marks the shop). For
// the link field it is empty unless that is an http: or https: address.
QString fileFieldTarget(const FileFieldButtons& buttons, QStringView text, QStringView shopBase);

}  // namespace quillery
