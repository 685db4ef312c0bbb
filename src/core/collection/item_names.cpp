/*
 * Keeps the 58 display names of ItemName.ini in a list aligned by position with a fixed table of
 * section, key, item number and default name, so one index serves the file key, the default and
 * the item. The constructor fills the defaults, LoadItemNames overwrites each entry from the file
 * by index, and SaveItemNames writes every entry back. Lookups by section and key, or by item
 * number, scan the table and read the name at the matching position.
 */
#include "collection/item_names.h"

#include "collection/item_numbers.h"
#include "settings/ini_file.h"

#include <iterator>

namespace quillery {
namespace {

constexpr int kNoItem = -1;

// One row per file key; its position in kNameKeys is the position of its name in names_.
struct NameKey {
    const char16_t* section;
    int key;
    int item;  // the item the key names; kNoItem for a label of another role
    const char16_t* defaultName;
};

// Every key of ItemName.ini in file order.
constexpr NameKey kNameKeys[] = {
    {u"Base", 1, Item::ISBN, u"ISBN"},
    {u"Base", 2, Item::Title, u"タイトル"},
    {u"Base", 3, Item::TitleKana, u"タイトルカナ"},
    {u"Base", 4, Item::SubTitle, u"サブタイトル"},
    {u"Base", 5, Item::Volume, u"巻"},
    {u"Base", 6, Item::Author1, u"作者1"},
    {u"Base", 7, Item::Author1Kana, u"作者1カナ"},
    {u"Base", 8, Item::Author2, u"作者2"},
    {u"Base", 9, Item::Author2Kana, u"作者2カナ"},
    {u"Base", 10, Item::OtherAuthor, u"その他の作者"},
    {u"Base", 11, Item::KindCD, u"分類コード"},
    {u"Base", 12, Item::Kind, u"分類"},
    {u"Base", 13, Item::Publication, u"発行所"},
    {u"Base", 14, Item::Labels, u"レーベル"},
    {u"Base", 15, Item::Series, u"シリーズ"},
    {u"Base", 16, Item::Size, u"サイズ"},
    {u"Base", 17, Item::Link, u"リンク"},
    {u"Base", 18, Item::BaseNote1, u"備考1"},
    {u"Base", 19, Item::BaseNote2, u"備考2"},
    {u"BaseSub", 1, kNoItem, u"C"},
    {u"BaseSub", 2, kNoItem, u"販売対象："},
    {u"BaseSub", 3, kNoItem, u"発行形態："},
    {u"BaseSub", 4, kNoItem, u"内容："},
    {u"BaseSub", 5, kNoItem, u"ONLY ONE"},
    {u"Details", 1, Item::Purachase, u"購入/未購入"},
    {u"Details", 2, Item::Price, u"定価"},
    {u"Details", 3, Item::Tax1, u"消費税"},
    {u"Details", 4, Item::PurchasePrice, u"購入価格"},
    {u"Details", 5, Item::Tax2, u"消費税"},
    {u"Details", 6, Item::FirstY, u"初版発行日"},
    {u"Details", 7, Item::Edition, u"版"},
    {u"Details", 8, Item::EditionY, u"発行"},
    {u"Details", 9, Item::ScheduleY, u"発売予定日"},
    {u"Details", 10, Item::Page, u"ページ数"},
    {u"Details", 11, Item::Memo, u"内容"},
    {u"Details", 12, Item::FrontCover, u"画像"},
    {u"Details", 13, Item::DetailsNote1, u"備考1"},
    {u"Details", 14, Item::DetailsNote2, u"備考2"},
    {u"DetailsSub", 1, kNoItem, u"円"},
    {u"DetailsSub", 2, kNoItem, u"％"},
    {u"DetailsSub", 3, kNoItem, u"P"},
    {u"Other", 1, Item::Cavinet, u"保管場所"},
    {u"Other", 2, Item::LendCavinet, u"貸出場所"},
    {u"Other", 3, Item::LendY, u"貸出日"},
    {u"Other", 4, Item::Read, u"既読/未読"},
    {u"Other", 5, Item::ReadStartY, u"読書開始日"},
    {u"Other", 6, Item::ReadEndY, u"読書終了日"},
    {u"Other", 7, Item::Date1Y, u"備考1"},
    {u"Other", 8, Item::Date2Y, u"備考2"},
    {u"Other", 9, Item::Date3Y, u"備考3"},
    {u"Other", 10, Item::Date4Y, u"備考4"},
    {u"Other", 11, Item::OtherNote1, u"備考5"},
    {u"Other", 12, Item::OtherNote2, u"備考6"},
    {u"Other", 13, Item::OtherNote3, u"備考7"},
    {u"MainSub", 1, kNoItem, u"総冊数"},
    {u"MainSub", 2, kNoItem, u"冊"},
    {u"MainSub", 3, kNoItem, u"総金額"},
    {u"MainSub", 4, kNoItem, u"円"},
};

constexpr qsizetype kKeyCount = std::size(kNameKeys);
// Pins the count the header promises. kSingleVolumeMarker is a position in this table (19 Base
// rows at 0..18, then BaseSub 1..5 at 19..23), so inserting or reordering rows also changes the
// key it picks.
static_assert(kKeyCount == 58);

// The single-volume marker key. An older editor could store the purchase
// state's name there; such a value is not a usable marker.
constexpr qsizetype kSingleVolumeMarker = 23;
// The default name of Details 1; a marker equal to it is put back to the marker's own default on
// load.
constexpr char16_t kMisplacedMarker[] = u"購入/未購入";

// Keys are decimal in the file: key 12 is written and read as "12".
QString keyText(int key) { return QString::number(key); }

}  // namespace

// Fills names_ in table order, so it has kKeyCount entries from the start; loading and the lookups
// assign and read by position without growing the list.
ItemNames::ItemNames()
{
    names_.reserve(kKeyCount);
    for (const NameKey& k : kNameKeys)
        names_.append(QString::fromUtf16(k.defaultName));
}

void ItemNames::LoadItemNames(const QString& path)
{
    const IniFile ini(path);
    for (qsizetype i = 0; i < kKeyCount; ++i) {
        const NameKey& k = kNameKeys[i];
        // Each name is read with its table default as the fallback, replacing whatever was held
        // before.
        names_[i] = ini.readString(k.section, keyText(k.key), QString::fromUtf16(k.defaultName));
    }
    // The check runs after the read, so it applies whatever the file held; only an exact match is
    // reset.
    if (names_[kSingleVolumeMarker] == QStringView(kMisplacedMarker))
        names_[kSingleVolumeMarker] = QString::fromUtf16(kNameKeys[kSingleVolumeMarker].defaultName);
}

WriteResult ItemNames::SaveItemNames(const QString& path) const
{
    IniFile ini(path);
    for (qsizetype i = 0; i < kKeyCount; ++i)
        ini.writeString(kNameKeys[i].section, keyText(kNameKeys[i].key), names_[i]);
    return ini.save();
}

// Linear scan over the 58 rows: the key must match exactly and the section without regard to case,
// so ("details", 3) finds position 26. Gives -1 when no row matches.
qsizetype ItemNames::indexOf(QStringView section, int key) const
{
    for (qsizetype i = 0; i < kKeyCount; ++i)
        if (kNameKeys[i].key == key && section.compare(QStringView(kNameKeys[i].section), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ItemNames::ItemDisplayName(QStringView section, int key) const
{
    const qsizetype i = indexOf(section, key);
    return i < 0 ? QString() : names_[i];
}

// A section and key outside the table are ignored without notice.
void ItemNames::setItemDisplayName(QStringView section, int key, const QString& name)
{
    const qsizetype i = indexOf(section, key);
    if (i >= 0)
        names_[i] = name;
}

QString ItemNames::itemCaption(int item) const
{
    if (item == Item::BRNO)
        return QStringLiteral("NO");
    if (item == Item::Count)
        return ItemDisplayName(u"MainSub", 2);
    // Needed because the label rows carry kNoItem as their item: without this, -1 would match the
    // first of them and return the BaseSub 1 name.
    if (item == kNoItem)
        return {};
    // The first row with this item wins; items with no row (41, the month and day items) fall
    // through to empty. Item 23 (Tax1) finds Details 3 at position 26 and gives its current name.
    for (qsizetype i = 0; i < kKeyCount; ++i)
        if (kNameKeys[i].item == item)
            return names_[i];
    return {};
}

}  // namespace quillery
