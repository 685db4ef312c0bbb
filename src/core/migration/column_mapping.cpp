/*
 * Maps each column of an imported delimited file to a target: an item number, or Skip, Authors or
 * OtherAuthors from ImportTarget. Every header is reduced by headerKey() before any comparison. It
 * is looked up first in a fixed table of Japanese and English aliases, then against the captions
 * that ItemNames gives the offered items, and falls back to Skip. Named mappings, whether presets
 * or saved ones, are keyed the same way and win over guessing in applyNamedColumns; namedColumnsOf
 * turns a mapping by position back into pairs of header and target. targetId and targetFromId give
 * the text form that a mapping file holds.
 */
#include "migration/column_mapping.h"

#include "collection/item_numbers.h"

#include <QHash>

namespace quillery {
namespace {

// One alias: a header name and the item number or negative ImportTarget value it maps to.
struct Alias {
    const char16_t* name;
    int target;
};

// Header names other programs and spreadsheets use, Japanese and English.
constexpr Alias kAliases[] = {
    {u"ISBN", Item::ISBN}, {u"ISBN13", Item::ISBN}, {u"ISBN-13", Item::ISBN}, {u"ISBN10", Item::ISBN},
    {u"ISBN-10", Item::ISBN}, {u"ISBN13/TOKEN", Item::ISBN}, {u"JAN", Item::ISBN}, {u"JANコード", Item::ISBN},
    {u"EAN", Item::ISBN}, {u"コード", Item::ISBN},
    {u"タイトル", Item::Title}, {u"書名", Item::Title}, {u"Title", Item::Title}, {u"題名", Item::Title},
    {u"タイトルカナ", Item::TitleKana}, {u"タイトル読み", Item::TitleKana}, {u"書名カナ", Item::TitleKana},
    {u"書名ヨミ", Item::TitleKana}, {u"サブタイトル", Item::SubTitle}, {u"副題", Item::SubTitle},
    {u"Subtitle", Item::SubTitle}, {u"巻", Item::Volume}, {u"巻数", Item::Volume}, {u"Volume", Item::Volume},
    {u"著者", ImportTarget::Authors}, {u"作者", ImportTarget::Authors}, {u"著者名", ImportTarget::Authors},
    {u"Author", ImportTarget::Authors}, {u"Authors", ImportTarget::Authors}, {u"Author(s)", ImportTarget::Authors},
    {u"Additional Authors", ImportTarget::OtherAuthors}, {u"その他の著者", ImportTarget::OtherAuthors},
    {u"著者カナ", Item::Author1Kana}, {u"著者読み", Item::Author1Kana},
    {u"出版社", Item::Publication}, {u"出版者", Item::Publication}, {u"発行所", Item::Publication},
    {u"発行元", Item::Publication}, {u"Publisher", Item::Publication},
    {u"レーベル", Item::Labels}, {u"Label", Item::Labels}, {u"シリーズ", Item::Series}, {u"Series", Item::Series},
    {u"判型", Item::Size}, {u"サイズ", Item::Size}, {u"Binding", Item::Size}, {u"Format", Item::Size},
    {u"分類", Item::Kind}, {u"ジャンル", Item::Kind}, {u"Genre", Item::Kind},
    {u"ページ数", Item::Page}, {u"頁数", Item::Page}, {u"Pages", Item::Page}, {u"Number of Pages", Item::Page},
    {u"発行年", Item::FirstY}, {u"出版日", Item::FirstY}, {u"出版年", Item::FirstY}, {u"発行日", Item::FirstY},
    {u"発売日", Item::FirstY}, {u"刊行日", Item::FirstY}, {u"Year Published", Item::FirstY},
    {u"Publication Date", Item::FirstY}, {u"Date Published", Item::FirstY}, {u"Date", Item::FirstY},
    {u"Year", Item::FirstY},
    {u"価格", Item::Price}, {u"定価", Item::Price}, {u"本体価格", Item::Price}, {u"Price", Item::Price},
    {u"List Price", Item::Price}, {u"購入価格", Item::PurchasePrice}, {u"Purchase Price", Item::PurchasePrice},
    {u"読了日", Item::ReadEndY}, {u"読み終えた日", Item::ReadEndY}, {u"Date Read", Item::ReadEndY},
    {u"読書開始日", Item::ReadStartY}, {u"Date Started", Item::ReadStartY},
    {u"登録日", Item::Date4Y}, {u"追加日", Item::Date4Y}, {u"Date Added", Item::Date4Y},
    {u"既読/未読", Item::Read}, {u"読書状態", Item::Read}, {u"状態", Item::Read}, {u"Read Status", Item::Read},
    {u"Status", Item::Read}, {u"Exclusive Shelf", Item::Read},
    {u"タグ", Item::UKNO}, {u"Tags", Item::UKNO}, {u"Tag", Item::UKNO}, {u"Bookshelves", Item::UKNO},
    {u"本棚", Item::UKNO}, {u"棚", Item::UKNO}, {u"Shelf", Item::UKNO}, {u"Shelves", Item::UKNO},
    {u"メモ", Item::Memo}, {u"Notes", Item::Memo}, {u"Private Notes", Item::Memo}, {u"内容", Item::Memo},
    {u"Review", Item::DetailsNote2}, {u"My Review", Item::DetailsNote2}, {u"レビュー", Item::DetailsNote2},
    {u"感想", Item::DetailsNote2}, {u"評価", Item::DetailsNote1}, {u"Rating", Item::DetailsNote1},
    {u"My Rating", Item::DetailsNote1},
    {u"保管場所", Item::Cavinet}, {u"Location", Item::Cavinet}, {u"リンク", Item::Link}, {u"URL", Item::Link},
    {u"Link", Item::Link}, {u"表紙", Item::FrontCover}, {u"画像", Item::FrontCover}, {u"Cover", Item::FrontCover},
    {u"Image URL", Item::FrontCover}, {u"分類コード", Item::KindCD}, {u"Cコード", Item::KindCD},
};

// Built once, on the first call, from kAliases with every name passed through headerKey, so an
// alias matches headers that differ from it only in width, case, blanks or underscores. If two
// aliases folded to the same key, the later entry would replace the earlier one.
const QHash<QString, int>& aliasTable()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        for (const Alias& a : kAliases)
            t.insert(headerKey(QStringView(a.name)), a.target);
        return t;
    }();
    return table;
}

// Month and day items are never targets of their own; a date goes to its year item.
constexpr bool isMonthOrDayItem(int item) { return isDateMonthItem(item) || isDateDayItem(item); }

// The year item's caption from the data folder, or the generic 日付 when the folder leaves that
// caption empty.
QString dateCaption(int yearItem, const ItemNames& names)
{
    QString caption = names.itemCaption(yearItem);
    return caption.isEmpty() ? QStringLiteral("日付") : caption;
}

}  // namespace

QString headerKey(QStringView header)
{
    QString key = header.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
    key.removeIf([](QChar c) { return c.isSpace() || c == u'_'; });
    return key;
}

// The three special targets are accepted by value. Any other value, including other negatives,
// must be an item in 1..kLastItem that is neither Item::Count nor a month or day item.
bool isValidTarget(int target)
{
    if (target == ImportTarget::Skip || target == ImportTarget::Authors || target == ImportTarget::OtherAuthors)
        return true;
    return target >= 1 && target <= kLastItem && target != Item::Count && !isMonthOrDayItem(target);
}

// A header that is empty once blanks and underscores are removed is skipped outright.
int targetOfHeader(const QString& header, const ItemNames& names)
{
    const QString key = headerKey(header);
    if (key.isEmpty())
        return ImportTarget::Skip;
    // The alias table is checked before item captions, so an alias wins even when a data folder
    // item carries the same name.
    if (const auto it = aliasTable().constFind(key); it != aliasTable().cend())
        return *it;
    // Offered targets are tried in ascending item order, and the first item whose folded caption
    // equals the key wins. The check item > 0 keeps the special targets out, since they have no
    // item caption.
    for (int item : offeredTargets())
        if (item > 0 && headerKey(names.itemCaption(item)) == key)
            return item;
    return ImportTarget::Skip;
}

// The mapping has the same length and order as the header, so index i of the mapping belongs to
// column i. Repeated headers get the same target.
ColumnMapping guessMapping(const QStringList& header, const ItemNames& names)
{
    ColumnMapping mapping;
    for (const QString& h : header)
        mapping.append(targetOfHeader(h, names));
    return mapping;
}

// The three special targets come first, then every valid item in ascending order. This order also
// decides which item a header matches in targetOfHeader when two captions fold alike.
QList<int> offeredTargets()
{
    QList<int> targets{ImportTarget::Skip, ImportTarget::Authors, ImportTarget::OtherAuthors};
    for (int item = 1; item <= kLastItem; ++item)
        if (isValidTarget(item))
            targets.append(item);
    return targets;
}

// Skip, the two author targets and the user category have fixed captions. Year items fall back to
// 日付 when unnamed. For example, a target 30 captioned 備考1 is shown as "備考1（項目30）".
QString targetCaption(int target, const ItemNames& names)
{
    switch (target) {
    case ImportTarget::Skip: return QStringLiteral("（取り込まない）");
    case ImportTarget::Authors: return QStringLiteral("作者（複数は作者1・作者2・その他の作者へ）");
    case ImportTarget::OtherAuthors: return QStringLiteral("その他の作者（作者の後に続ける）");
    case Item::UKNO: return QStringLiteral("ユーザーカテゴリー（タグをフォルダに）");
    default: break;
    }
    const QString name = isDateYearItem(target) ? dateCaption(target, names) : names.itemCaption(target);
    // Several items share a name ("備考1"): the number tells them apart.
    return QStringLiteral("%1（項目%2）").arg(name).arg(target);
}

// targetFromId reads back exactly these forms.
QString targetId(int target)
{
    switch (target) {
    case ImportTarget::Skip: return QStringLiteral("skip");
    case ImportTarget::Authors: return QStringLiteral("authors");
    case ImportTarget::OtherAuthors: return QStringLiteral("other-authors");
    default: return QString::number(target);
    }
}

// Case and surrounding blanks are ignored, so " Skip " gives Skip. A number must name a valid
// item: "0" and "-1" are refused even though they equal Skip and Authors, and so are month, day
// and Count items; each refusal gives nullopt.
std::optional<int> targetFromId(const QString& id)
{
    const QString t = id.trimmed().toLower();
    if (t == u"skip")
        return ImportTarget::Skip;
    if (t == u"authors")
        return ImportTarget::Authors;
    if (t == u"other-authors")
        return ImportTarget::OtherAuthors;
    bool ok = false;
    const int item = t.toInt(&ok);
    if (!ok || item <= 0 || !isValidTarget(item))
        return std::nullopt;
    return item;
}

// Headers are written as the export spells them but matched through headerKey, so "Book Id" also
// matches "BOOK_ID". A column listed as Skip stays out even where guessing would map it, and a
// column the preset does not list is still guessed.
const QList<MappingPreset>& builtInPresets()
{
    using namespace ImportTarget;
    static const QList<MappingPreset> presets = {
        {QStringLiteral("goodreads"), QStringLiteral("Goodreads のライブラリ書き出し"),
         {{QStringLiteral("Book Id"), Skip}, {QStringLiteral("Title"), Item::Title},
          {QStringLiteral("Author"), Authors}, {QStringLiteral("Author l-f"), Skip},
          {QStringLiteral("Additional Authors"), OtherAuthors}, {QStringLiteral("ISBN"), Item::ISBN},
          {QStringLiteral("ISBN13"), Item::ISBN}, {QStringLiteral("My Rating"), Item::DetailsNote1},
          {QStringLiteral("Average Rating"), Skip}, {QStringLiteral("Publisher"), Item::Publication},
          {QStringLiteral("Binding"), Item::Size}, {QStringLiteral("Number of Pages"), Item::Page},
          {QStringLiteral("Year Published"), Item::FirstY}, {QStringLiteral("Original Publication Year"), Skip},
          {QStringLiteral("Date Read"), Item::ReadEndY}, {QStringLiteral("Date Added"), Item::Date4Y},
          {QStringLiteral("Bookshelves"), Item::UKNO}, {QStringLiteral("Bookshelves with positions"), Skip},
          {QStringLiteral("Exclusive Shelf"), Item::Read}, {QStringLiteral("My Review"), Item::DetailsNote2},
          {QStringLiteral("Spoiler"), Skip}, {QStringLiteral("Private Notes"), Item::Memo},
          {QStringLiteral("Read Count"), Skip}, {QStringLiteral("Owned Copies"), Skip}}},
        {QStringLiteral("librize"), QStringLiteral("リブライズの蔵書一覧"),
         {{QStringLiteral("TYPE"), Skip}, {QStringLiteral("ITEM ID"), Skip},
          {QStringLiteral("ISBN13/TOKEN"), Item::ISBN}, {QStringLiteral("TITLE"), Item::Title},
          {QStringLiteral("AUTHORS"), Authors}, {QStringLiteral("CREATE TIME"), Item::Date4Y},
          {QStringLiteral("BOOKSHELF"), Item::UKNO}, {QStringLiteral("IMAGE URL"), Item::FrontCover},
          {QStringLiteral("PRIVATE"), Skip}, {QStringLiteral("BORROWABLE"), Skip},
          {QStringLiteral("PUBLISHER"), Item::Publication}, {QStringLiteral("PUBLISH_YEAR"), Item::FirstY},
          {QStringLiteral("NUM_PAGES"), Item::Page}}},
    };
    return presets;
}

// The first preset whose name matches, ignoring case. The pointer refers into the static list
// returned by builtInPresets, or is null for an unknown name.
const MappingPreset* findPreset(const QString& name)
{
    for (const MappingPreset& p : builtInPresets())
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Named entries are keyed by headerKey; if two entries fold to the same key, the later target
// replaces the earlier one.
ColumnMapping applyNamedColumns(const QStringList& header, const NamedColumns& named, const ItemNames& names)
{
    QHash<QString, int> byKey;
    for (const auto& [h, target] : named)
        byKey.insert(headerKey(h), target);
    ColumnMapping mapping;
    for (const QString& h : header) {
        const auto it = byKey.constFind(headerKey(h));
        // For example, with the Goodreads preset, "Title" takes Item::Title from the preset, while
        // an unlisted "Tags" column is guessed through the alias table as Item::UKNO.
        mapping.append(it != byKey.cend() ? *it : targetOfHeader(h, names));
    }
    return mapping;
}

// Pairs columns only up to the shorter of the header and the mapping; any extra entries on either
// side are dropped.
NamedColumns namedColumnsOf(const QStringList& header, const ColumnMapping& mapping)
{
    NamedColumns named;
    for (qsizetype i = 0; i < header.size() && i < mapping.size(); ++i)
        named.append({header[i], mapping[i]});
    return named;
}

}  // namespace quillery
