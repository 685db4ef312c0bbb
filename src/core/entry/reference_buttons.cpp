/*
 * Holds the fixed table of the entry form's reference buttons and works out which related field
 * and value narrow one button's picker. referenceButtons builds the table on its first call and
 * returns the same list afterwards. narrowingFor takes one entry of that table and asks the
 * caller, through formText, for the current text of a field by its item number.
 */
#include "entry/reference_buttons.h"

#include "collection/item_numbers.h"

namespace quillery {

const QList<ReferenceButton>& referenceButtons()
{
    // A function-local static, so the table is built once and every caller gets the same list. A 0
    // in either narrowing column means no field. In the AfterPick lists, false means always fill
    // and true means only when empty: the title button always sets TitleKana, while the title kana
    // button sets Title only when Title is empty.
    static const QList<ReferenceButton> buttons = {
        {"btnTitleReference", Item::Title, Item::Author1, 0, {{Item::TitleKana, false}}},
        {"btnTitleKanaReference", Item::TitleKana, Item::Title, 0, {{Item::Title, true}}},
        {"btnAuthor1Reference", Item::Author1, Item::Author1Kana, Item::Kind, {{Item::Author1Kana, false}}},
        {"btnAuthor1KanaReference", Item::Author1Kana, Item::Author1, Item::Kind, {{Item::Author1, true}}},
        {"btnAuthor2Reference", Item::Author2, Item::Author2Kana, Item::Kind, {{Item::Author2Kana, false}}},
        {"btnAuthor2KanaReference", Item::Author2Kana, Item::Author2, Item::Kind, {{Item::Author2, true}}},
        {"btnOtherAuthorReferencd", Item::OtherAuthor, 0, 0, {}},
        {"btnKindReference", Item::Kind, 0, 0, {}},
        {"btnPublicationReference", Item::Publication, Item::Labels, Item::Kind, {}},
        {"btnLabelReference", Item::Labels, Item::Publication, 0,
         {{Item::Publication, true}, {Item::Size, true}}},
        {"btnSeriesReference", Item::Series, Item::Author1, Item::Publication, {}},
        {"btnSizeReference", Item::Size, 0, 0, {}},
        {"btnLinkReference", Item::Link, 0, 0, {}},
        {"btnBaseNote1Referencd", Item::BaseNote1, 0, 0, {}},
        {"btnCavinetReference", Item::Cavinet, 0, 0, {}},
        {"btnLendCavinetReference", Item::LendCavinet, 0, 0, {}},
        {"btnOtherNote1Reference", Item::OtherNote1, 0, 0, {}},
        {"BtnOtherNote2Reference", Item::OtherNote2, 0, 0, {}},
    };
    return buttons;
}

Narrowing narrowingFor(const ReferenceButton& button, bool referenceIn,
                       const std::function<QString(int)>& formText)
{
    // With narrowing off, or with no related field, this gives {0, ""}, which referenceRows treats
    // as no narrowing.
    if (!referenceIn || button.narrowFirst == 0)
        return {};
    const QString first = formText(button.narrowFirst);
    // The first field wins when it has text. With no second field, the first is returned even when
    // empty, and its empty value still means no narrowing. Example: the series button has Author1
    // then Publication, so an empty Author1 narrows by Publication.
    if (!first.isEmpty() || button.narrowSecond == 0)
        return {button.narrowFirst, first};
    return {button.narrowSecond, formText(button.narrowSecond)};
}

}  // namespace quillery
