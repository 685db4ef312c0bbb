/*
 * Turns a classification code into names for readership, form and subject. The constructor reads
 * each table file's section once into a hash with upper-cased keys. KindCDSet then splits the code
 * into its three keys and looks each one up, falling back to the built-in arrays when a file lacks
 * that key.
 */
#include "entry/classification_codes.h"

#include "settings/ini_file.h"

#include <array>

namespace quillery {
namespace {

// Indexed by the digit itself; index 4 holds an empty name, so "4" names nothing.
constexpr std::array<const char16_t*, 10> kReadership = {
    u"一般", u"教養", u"実用", u"専門", u"", u"婦人", u"学参Ⅰ（小中）", u"学参Ⅱ（高校）", u"児童", u"雑誌扱い"};

constexpr std::array<const char16_t*, 10> kForm = {u"単行本", u"文庫",   u"新書", u"全集・叢書",   u"ムック・その他",
                                                   u"事・辞典", u"図鑑", u"絵本", u"磁性媒体など", u"コミック"};

struct SubjectName {
    int number;
    const char16_t* name;
};

// Subject numbers have gaps, and any number not listed here has no name.
constexpr SubjectName kSubjects[] = {
    {0, u"総記"}, {1, u"百科事典"}, {2, u"年鑑・雑誌"}, {4, u"情報科学"}, {10, u"哲学"}, {11, u"心理（学）"},
    {12, u"倫理（学）"}, {14, u"宗教"}, {15, u"仏教"}, {16, u"キリスト教"}, {20, u"歴史総記"}, {21, u"日本歴史"},
    {22, u"外国歴史"}, {23, u"伝記"}, {25, u"地理"}, {26, u"旅行"}, {30, u"社会科学総記"},
    {31, u"政治-含む国防軍事"}, {32, u"法律"}, {33, u"経済・財政・統計"}, {34, u"経営"}, {36, u"社会"},
    {37, u"教育"}, {39, u"民族・風習"}, {40, u"自然科学総記"}, {41, u"数学"}, {42, u"物理学"}, {43, u"化学"},
    {44, u"天文・地学"}, {45, u"生物学"}, {47, u"医学・歯学・薬学"}, {50, u"工学・工学総記"}, {51, u"土木"},
    {52, u"建築"}, {53, u"機械"}, {54, u"電気"}, {55, u"電子通信"}, {56, u"海事"}, {57, u"採鉱・冶金"},
    {58, u"その他の工業"}, {60, u"産業総記"}, {61, u"農林業"}, {62, u"水産業"}, {63, u"商業"},
    {65, u"交通・通信"}, {70, u"芸術総記"}, {71, u"絵画・彫刻"}, {72, u"写真・工芸"}, {73, u"音楽・舞踊"},
    {74, u"演劇・映画"}, {75, u"体育・スポーツ"}, {76, u"諸芸・娯楽"}, {77, u"家事"}, {79, u"コミックス・劇画"},
    {80, u"語学総記"}, {81, u"日本語"}, {82, u"英米語"}, {84, u"ドイツ語"}, {85, u"フランス語"}, {87, u"各国語"},
    {90, u"文学総記"}, {91, u"日本文学総記"}, {92, u"日本文学詩歌"}, {93, u"日本文学、小説・物語"},
    {95, u"日本文学、評論、随筆、その他"}, {97, u"外国文学小説"}, {98, u"外国文学その他"},
};

QString digitName(QStringView key, const std::array<const char16_t*, 10>& names)
{
    // Only one ASCII digit counts; "12", "A" or an empty key give an empty name.
    if (key.size() != 1 || key[0] < u'0' || key[0] > u'9')
        return {};
    return QString::fromUtf16(names[size_t(key[0].unicode() - u'0')]);
}

QHash<QString, QString> readSection(const QString& path, QStringView section)
{
    QHash<QString, QString> values;
    // An empty path leaves the table empty, so every lookup uses the built-in names.
    if (path.isEmpty())
        return values;
    const IniFile ini(path);
    for (const QString& key : ini.keyNames(section))
        values.insert(key.toUpper(), ini.readString(section, key));
    return values;
}

QString lookUp(const QHash<QString, QString>& table, QStringView key, QString (*fallback)(QStringView))
{
    const auto it = table.constFind(key.toString().toUpper());
    // A key present in the file wins even when its value is empty, so an empty entry hides the
    // built-in name.
    return it != table.cend() ? *it : fallback(key);
}

}  // namespace

QString defaultReadershipName(QStringView key) { return digitName(key, kReadership); }

QString defaultFormName(QStringView key) { return digitName(key, kForm); }

QString defaultSubjectName(QStringView key)
{
    bool ok = false;
    // The built-in fallback parses the key as a number, so "01" finds subject 1 here, while the
    // file treats "01" as its own key. A key that is not a number, or a number that is not listed,
    // gives empty.
    const int number = key.toInt(&ok);
    if (!ok)
        return {};
    for (const SubjectName& s : kSubjects)
        if (s.number == number)
            return QString::fromUtf16(s.name);
    return {};
}

ClassificationTables::ClassificationTables(const QString& code0Path, const QString& code1Path,
                                           const QString& code2Path)
    : m_readership(readSection(code0Path, u"Code1")),
      m_form(readSection(code1Path, u"Code2")),
      m_subject(readSection(code2Path, u"Code3"))
{
}

ClassificationNames ClassificationTables::KindCDSet(QStringView code) const
{
    // "0193" splits into "0", "1" and "93". The short code "0" leaves empty keys for form and
    // subject, which fall back to empty names.
    return {lookUp(m_readership, code.left(1), defaultReadershipName),
            lookUp(m_form, code.size() >= 2 ? code.sliced(1, 1) : QStringView(), defaultFormName),
            lookUp(m_subject, code.size() >= 3 ? code.sliced(2) : QStringView(), defaultSubjectName)};
}

}  // namespace quillery
