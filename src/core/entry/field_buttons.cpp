#include "entry/field_buttons.h"

#include "collection/item_numbers.h"
#include "preview/shop_link.h"

namespace quillery {

const QList<FileFieldButtons>& fileFieldButtons()
{
    static const QList<FileFieldButtons> buttons = {
        {Item::Link, "BtnSetLink", "BtnOpenLink", true},
        {Item::Cavinet, "btnSetCavinet", "btnOpenCavinet", true},
        {Item::OtherNote1, "btnSetNote1", "btnOpenNote1", false},
        {Item::OtherNote2, "btnSetNote2", "btnOpenNote2", false},
    };
    return buttons;
}

const QList<EditorButton>& editorButtons()
{
    static const QList<EditorButton> buttons = {
        {Item::OtherAuthor, "btnOtherAuthorEdit"}, {Item::BaseNote2, "btnBaseNote2Edit"},
        {Item::Memo, "btnMemoEdit"},               {Item::DetailsNote2, "btnDetailsNote2Edit"},
        {Item::OtherNote3, "btnOtherNote3Edit"},
    };
    return buttons;
}

QString fileFieldTarget(const FileFieldButtons& buttons, QStringView text, QStringView shopBase)
{
    return buttons.shopLink ? ShopLink(text, shopBase) : text.toString();
}

}  // namespace quillery
