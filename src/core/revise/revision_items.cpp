/*
 * Builds the rows of the revision boxes from one fixed table of items, where each 0 marks the
 * place of the next heading. Items are mapped to collection-line columns through columnOfItem, and
 * back through itemOfColumn, for the date and digits-only tests. exchangePartners filters rows by
 * the date test alone.
 */
#include "revise/revision_items.h"

#include "collection/item_numbers.h"

namespace quillery {
namespace {

// The offered items in box order; 0 marks a heading.
constexpr int kRowItems[] = {
    0,
    Item::Title, Item::TitleKana, Item::SubTitle, Item::Volume, Item::Author1, Item::Author1Kana, Item::Author2,
    Item::Author2Kana, Item::OtherAuthor, Item::KindCD, Item::Kind, Item::Publication, Item::Labels, Item::Series,
    Item::Size, Item::BaseNote1, Item::BaseNote2,
    0,
    Item::Purachase, Item::Price, Item::Tax1, Item::PurchasePrice, Item::Tax2, Item::FirstY, Item::Edition,
    Item::EditionY, Item::ScheduleY, Item::Page, Item::Memo, Item::FrontCover, Item::DetailsNote1,
    Item::DetailsNote2, Item::Link,
    0,
    Item::Cavinet, Item::LendCavinet, Item::LendY, Item::Read, Item::ReadStartY, Item::ReadEndY, Item::Date1Y,
    Item::Date2Y, Item::Date3Y, Item::Date4Y, Item::OtherNote1, Item::OtherNote2, Item::OtherNote3,
};

const QString kHeadings[] = {QStringLiteral("-----タイトル-----"), QStringLiteral("-----詳細-----"),
                             QStringLiteral("-----その他-----")};

}  // namespace

QList<RevisionRow> revisionRows(const ItemNames& names)
{
    QList<RevisionRow> rows;
    int heading = 0;
    // The table holds three zeros and there are three headings, so `heading` runs only from 0 to
    // 2.
    for (int item : kRowItems) {
        if (item == 0)
            rows.append({kHeadings[heading++], -1});
        else
            rows.append({names.itemCaption(item), columnOfItem(item)});
    }
    return rows;
}

bool isDateColumn(int column)
{
    // A heading's column of -1 is never a date, so heading rows count as non-date rows.
    return column >= 0 && isDateYearItem(itemOfColumn(column));
}

QList<RevisionRow> exchangePartners(const QList<RevisionRow>& rows, int firstColumn)
{
    const bool wantDates = isDateColumn(firstColumn);
    QList<RevisionRow> kept;
    for (const RevisionRow& row : rows)
        if (isDateColumn(row.column) == wantDates)
            kept.append(row);
    return kept;
}

bool takesDigitsOnly(int column)
{
    const int item = itemOfColumn(column);
    return item == Item::KindCD || item == Item::Price || item == Item::PurchasePrice;
}

int revisionColumnOfItem(int item)
{
    // The `offered != 0` test keeps an item of 0 from matching a heading marker; it gets -1 like
    // any item that is not offered.
    for (int offered : kRowItems)
        if (offered != 0 && offered == item)
            return columnOfItem(item);
    return -1;
}

}  // namespace quillery
