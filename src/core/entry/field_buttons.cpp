/*
 * Static tables link form fields to their buttons' object names, and fileFieldTarget works out
 * what "開く" opens. Each table is built once, on the first call.
 */
#include "entry/field_buttons.h"

#include "collection/item_numbers.h"
#include "preview/shop_link.h"
#include "preview/web_link.h"

namespace quillery {

const QList<FileFieldButtons>& fileFieldButtons()
{
    // Link is both a shop link and web-only; Cavinet is a shop link only; the two notes open their
    // text as it stands.
    static const QList<FileFieldButtons> buttons = {
        {Item::Link, "BtnSetLink", "BtnOpenLink", true, true},
        {Item::Cavinet, "btnSetCavinet", "btnOpenCavinet", true, false},
        {Item::OtherNote1, "btnSetNote1", "btnOpenNote1", false, false},
        {Item::OtherNote2, "btnSetNote2", "btnOpenNote2", false, false},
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
    // The shop link is made first and only then filtered to web addresses, so for Link the result
    // is empty unless the shop link is an http: or https: address.
    const QString target = buttons.shopLink ? ShopLink(text, shopBase) : text.toString();
    return buttons.webOnly ? webLink(target) : target;
}

}  // namespace quillery
