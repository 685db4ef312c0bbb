/*
 * Formats one list cell from a record. The constructor reads five prefix and unit names from the
 * item names once, and text() attaches them to the stored value by item; dates go through the
 * display form. Any other item returns its stored text unchanged.
 */
#include "browse/column_text.h"

#include "collection/item_numbers.h"
#include "collection/item_text.h"

namespace quillery {
namespace {

QString withSuffix(QStringView value, const QString& suffix)
{
    // An empty value stays empty, so a blank price shows nothing rather than a bare currency name.
    return value.isEmpty() ? QString() : value.toString() + suffix;
}

}  // namespace

// Each name is a numbered sub-entry of a named group in the item names, read once and kept as a
// copy.
ColumnTexts::ColumnTexts(const ItemNames& names)
    : codePrefix_(names.ItemDisplayName(u"BaseSub", 1)),
      currency_(names.ItemDisplayName(u"DetailsSub", 1)),
      percent_(names.ItemDisplayName(u"DetailsSub", 2)),
      pageMark_(names.ItemDisplayName(u"DetailsSub", 3)),
      volumeUnit_(names.ItemDisplayName(u"MainSub", 2))
{
}

QString ColumnTexts::text(const RecordTable& table, int record, int item, qint32 titleCount) const
{
    // An out-of-range record number gives an empty cell rather than an error.
    if (record < 0 || size_t(record) >= table.size())
        return {};
    const TBase& r = table[size_t(record)];
    switch (item) {
    case Item::BRNO:
        return QString::number(r.BRNO);
    case Item::Count:
        // Widened to 64 bits so a count at the qint32 maximum does not overflow when one is added;
        // titleCount 2 shows "3" followed by the volume unit.
        return QString::number(qint64(titleCount) + 1) + volumeUnit_;
    case Item::KindCD:
        return r.text(item).isEmpty() ? QString() : codePrefix_ + r.text(item).toString();
    case Item::Price:
    case Item::PurchasePrice:
        return withSuffix(r.text(item), currency_);
    case Item::Tax1:
    case Item::Tax2:
        return withSuffix(r.text(item), percent_);
    case Item::Page:
        return withSuffix(r.text(item), pageMark_);
    default:
        break;
    }
    // Only date items are reformatted; everything else is shown as stored.
    if (isDateYearItem(item))
        return ItemText(r, item, ItemForm::Display);
    return r.text(item).toString();
}

}  // namespace quillery
