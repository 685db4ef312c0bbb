// The entry form and the user categories: the folder a new title starts in,
// and the check that tells which folder holds the shown volume.

#include "collection/item_numbers.h"
#include "entry/entry_form.h"
#include "entry/entry_host.h"
#include "usercat/set_records_field.h"
#include "usercat/user_category_tree.h"

#include <QLabel>

namespace quillery::gui {

void TfrmEntry::startInUserCategory(const QString& number)
{
    setFieldText(Item::UKNO, number);
    takeUnchangedSnapshot();
}

void TfrmEntry::btnUKNOClick()
{
    const QString number = fieldText(Item::UKNO);
    if (const std::optional<QString> path = host_.userCategoryPath(number)) {
        messages_.information(QStringLiteral("このデータは以下のユーザーカテゴリーに登録されています。\r\n\r\n") + *path);
        return;
    }
    const MessageAnswer answer =
        messages_.show(MessageKind::Warning,
                       QStringLiteral("このデータのユーザーカテゴリーを見つけることが出来ませんでした。\r\n\r\n")
                           + QStringLiteral("[Quillery]　に戻しますか。"),
                       MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return;
    // A volume not saved yet has no line to change: only the form's value
    // goes back to the root.
    const int record = shownRecord();
    if (record >= 0 && !SetRecordsField(store_, columnOfItem(Item::UKNO), rootFolderNumber(), {record}))
        return;
    setFieldText(Item::UKNO, rootFolderNumber());
    takeUnchangedSnapshot();
}

}  // namespace quillery::gui
