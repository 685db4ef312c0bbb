/*
 * Groups volumes into title rows by hashing each record on the texts of its counted identity
 * items, so each volume costs one lookup. The first volume of a title becomes the row, and later
 * equal ones raise its count. IdentityHash and IdentityEqual hold pointers to the caller's table
 * and item list, which must outlive the map that uses them. Detail rows reuse the same comparison
 * to pick a title's volumes from candidates.
 */
#include "browse/title_rows.h"

#include "collection/item_numbers.h"

#include <QHashFunctions>
#include <unordered_map>

namespace quillery {
namespace {

// Hashes and compares records by the identity items that count, so a title
// row is found with one lookup instead of a walk over the rows.
struct IdentityHash {
    const RecordTable* table;
    const std::vector<int>* items;
    size_t operator()(int record) const
    {
        // Folding the items in a fixed order makes records with equal texts hash alike, which
        // IdentityEqual requires.
        size_t seed = 0;
        for (int item : *items)
            seed = qHashMulti(seed, (*table)[size_t(record)].text(item));
        return seed;
    }
};

struct IdentityEqual {
    const RecordTable* table;
    const std::vector<int>* items;
    bool operator()(int a, int b) const
    {
        const TBase& ra = (*table)[size_t(a)];
        const TBase& rb = (*table)[size_t(b)];
        for (int item : *items)
            if (ra.text(item) != rb.text(item))
                return false;
        return true;
    }
};

}  // namespace

TitleIdentity TitleIdentity::fromBaseSwitches(const ItemListSettings& settings)
{
    TitleIdentity identity;
    for (size_t i = 0; i < identity.switched.size(); ++i)
        identity.switched[i] = settings.sBase[i];
    // Index 0 is the title itself, which counts whatever sBase[0] holds.
    identity.switched[0] = true;
    return identity;
}

std::vector<int> TitleIdentity::items() const
{
    std::vector<int> result;
    for (size_t i = 0; i < switched.size(); ++i)
        if (switched[i] || i == 0)
            result.push_back(kTitleIdentityItems[i]);
    return result;
}

bool TitleIdentity::sameTitle(const TBase& a, const TBase& b) const
{
    for (int item : items())
        if (a.text(item) != b.text(item))
            return false;
    return true;
}

qint32 TitleRows::countOf(int record) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == record)
            return count[i];
    return 0;
}

TitleRows formTitleRows(const RecordTable& table, const std::vector<int>& volumes, const TitleIdentity& identity)
{
    const std::vector<int> items = identity.items();
    std::unordered_map<int, size_t, IdentityHash, IdentityEqual> rowOfTitle(
        volumes.size(), IdentityHash{&table, &items}, IdentityEqual{&table, &items});
    TitleRows result;
    for (int record : volumes) {
        if (record < 0 || size_t(record) >= table.size())
            continue;
        // The key is the record, but the lookup finds any earlier record with equal identity
        // texts, and the mapped value is its row index. For example, volumes 3, 7 and 9, where 3
        // and 9 share a title, give rows {3, 7} and counts {1, 0}.
        const auto [it, added] = rowOfTitle.try_emplace(record, result.rows.size());
        if (added) {
            result.rows.push_back(record);
            result.count.push_back(0);
        } else {
            ++result.count[it->second];
        }
    }
    return result;
}

void writeTitleCounts(RecordTable& table, const TitleRows& titleRows)
{
    // Row records are in range when titleRows was formed over this same table, since formTitleRows
    // skips the others.
    for (size_t i = 0; i < titleRows.rows.size(); ++i)
        table[size_t(titleRows.rows[i])].Count = titleRows.count[i];
}

CaptionedFigure groupCountText(qsizetype rows)
{
    return {QStringLiteral("グループ件数 ： "), QStringLiteral("%1件").arg(rows)};
}

std::vector<int> detailRowsOfTitle(const RecordTable& table, int record, const std::vector<int>& candidates,
                                   const TitleIdentity& identity)
{
    std::vector<int> rows;
    if (record < 0 || size_t(record) >= table.size())
        return rows;
    const std::vector<int> items = identity.items();
    const IdentityEqual same{&table, &items};
    for (int v : candidates)
        if (v >= 0 && size_t(v) < table.size() && same(v, record))
            rows.push_back(v);
    return rows;
}

std::vector<int> detailRowsOfTitle(const RecordTable& table, int record, const TitleIdentity& identity)
{
    // Every record number in ascending order, so the result keeps collection order.
    std::vector<int> all(table.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    return detailRowsOfTitle(table, record, all, identity);
}

}  // namespace quillery
