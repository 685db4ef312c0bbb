/*
 * Generates reproducible collection lines. A VolumeMaker hands out one volume's item fields per
 * call and starts a new title whenever the current one has given out all its volumes. startTitle
 * draws into m_title what every volume of a title shares, and fillVolume copies that and draws the
 * per-volume items, using m_serial for codes, links and cover names. All draws come from one
 * SplitMix64 stream in a fixed order, so a change in the number or order of draws changes every
 * later volume for the same seed.
 */
#include "collection_generator.h"

#include "code_digits.h"
#include "collection/comma_text.h"
#include "collection/item_numbers.h"
#include "collection/record_line.h"
#include "io/text_codec.h"
#include "settings/line_file.h"
#include "splitmix64.h"
#include "word_tables.h"

#include <QDir>
#include <array>

namespace quillery::bench {
namespace {

using Fields = std::array<QString, kLastItem + 1>;

// Zero-pads to two places, so 7 becomes "07" and 12 stays "12".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Hiragana U+3041..U+3096 sit 0x60 below their katakana, so U+3042 becomes U+30A2; spaces, kanji
// and other characters pass unchanged.
QString toKatakana(QStringView hiragana)
{
    QString out = hiragana.toString();
    for (QChar& c : out)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(c.unicode() + 0x60);
    return out;
}

// Each ASCII digit moves to the full-width block starting at U+FF10, so "12" becomes "１２"; other
// characters stay.
QString toFullWidthDigits(const QString& ascii)
{
    QString out = ascii;
    for (QChar& c : out)
        if (c >= u'0' && c <= u'9')
            c = QChar(c.unicode() - u'0' + 0xFF10);
    return out;
}

// What the volumes of one title share, and how their volumes are numbered.
struct Title {
    // Copied into every volume of the title before the per-volume items are drawn into the copy.
    Fields shared;
    int publisher = 0;
    // The default of 1, together with m_nextVolume starting at 1, makes the first next() start a
    // title.
    int volumeCount = 1;
    int firstYear = 2000;
    bool fullWidthNumbers = false;
    bool wordNumbers = false;
};

class VolumeMaker {
public:
    explicit VolumeMaker(quint64 seed) : m_random(seed) {}

    Fields next()
    {
        if (m_nextVolume >= m_title.volumeCount)
            startTitle();
        Fields f = m_title.shared;
        // fillVolume reads m_serial before the increment, so the first volume has serial 0.
        fillVolume(f, m_nextVolume++);
        ++m_serial;
        return f;
    }

private:
    void startTitle()
    {
        ++m_titleNumber;
        m_nextVolume = 0;
        Title t;
        // Drawn once per title, so the title and author readings of the title share one script.
        const bool katakanaReadings = m_random.chance(40);
        auto reading = [&](QStringView kana) { return katakanaReadings ? toKatakana(kana) : kana.toString(); };

        QString title, titleKana;
        // One to three words, with a joint drawn only between neighbours: three words take two
        // joints.
        const int words = m_random.between(1, 3);
        for (int w = 0; w < words; ++w) {
            const Reading& word = m_random.pick(kTitleWords);
            title += word.text;
            titleKana += word.kana;
            if (w + 1 < words) {
                const Reading& joint = m_random.pick(kTitleJoints);
                title += joint.text;
                titleKana += joint.kana;
            }
        }
        t.shared[Item::Title] = title;
        t.shared[Item::TitleKana] = reading(titleKana);

        // The name gets a space between family and given name in 30 percent of persons; the
        // reading always has one.
        auto person = [&](int nameItem, int kanaItem) {
            const Reading& family = m_random.pick(kFamilyNames);
            const Reading& given = m_random.pick(kGivenNames);
            const bool spaced = m_random.chance(30);
            t.shared[nameItem] = family.text.toString() + (spaced ? QStringLiteral(" ") : QString()) + given.text.toString();
            t.shared[kanaItem] = reading(family.kana.toString() + QStringLiteral(" ") + given.kana.toString());
        };
        person(Item::Author1, Item::Author1Kana);
        if (m_random.chance(15))
            person(Item::Author2, Item::Author2Kana);

        t.publisher = m_random.below(int(std::size(kPublishers)));
        const Publisher& pub = kPublishers[t.publisher];
        // Each .arg fills the lowest remaining placeholder: draws 1, 9 and 5 give "C1905", the
        // last padded to two digits.
        t.shared[Item::KindCD] = QStringLiteral("C%1%2%3")
                                     .arg(m_random.below(10))
                                     .arg(m_random.below(10))
                                     .arg(m_random.below(100), 2, 10, QLatin1Char('0'));
        t.shared[Item::Kind] = m_random.pick(kGenres).toString();
        t.shared[Item::Publication] = pub.name.toString();
        t.shared[Item::Labels] = m_random.pick(pub.labels).toString();
        t.shared[Item::Size] = m_random.pick(kSizes).toString();
        if (m_random.chance(10))
            t.shared[Item::BaseNote1] = m_random.pick(kNotes).toString();

        // Rolls 0..54 give one volume, 55..79 two to five, 80..94 six to twenty and 95..99
        // twenty-one to sixty.
        const int shape = m_random.below(100);
        t.volumeCount = shape < 55 ? 1 : shape < 80 ? m_random.between(2, 5) : shape < 95 ? m_random.between(6, 20)
                                                                                           : m_random.between(21, 60);
        // Series volumes share a series name built from the title; a single volume takes its label
        // as series in 30 percent of cases.
        if (t.volumeCount > 1)
            t.shared[Item::Series] = title + QStringLiteral("シリーズ");
        else if (m_random.chance(30))
            t.shared[Item::Series] = t.shared[Item::Labels];
        t.fullWidthNumbers = m_random.chance(15);
        // Limited to two or three volumes so that volumeDesignation indexes only the first three
        // kVolumeWords.
        t.wordNumbers = t.volumeCount <= 3 && t.volumeCount > 1 && m_random.chance(30);
        t.firstYear = m_random.between(1975, 2022);
        m_title = std::move(t);
    }

    QString volumeDesignation(int volume)
    {
        if (m_title.volumeCount == 1)
            return QStringLiteral("ONLY ONE");  // the single-volume marker
        if (m_title.wordNumbers) {
            // Two volumes use the first and third word, three volumes the first three in order.
            static const QStringView twoParts[2] = {kVolumeWords[0], kVolumeWords[2]};
            return m_title.volumeCount == 2 ? twoParts[volume].toString() : kVolumeWords[volume].toString();
        }
        const QString number = QString::number(volume + 1);
        return m_title.fullWidthNumbers ? toFullWidthDigits(number) : number;
    }

    QString productCode()
    {
        const Publisher& pub = kPublishers[m_title.publisher];
        const QString prefix = QString::number(pub.isbnPrefix);
        // Prefix and title digits together make eight, so "9784" plus them gives the twelve digits
        // withEan13Check expects and "4" plus them the nine of withIsbn10Check.
        const int titleDigits = 8 - int(prefix.size());
        // arg pads but never cuts, hence right(): with six title digits, serial 1234567 becomes
        // "234567".
        const QString item = QStringLiteral("%1").arg(m_serial % 100000000LL, titleDigits, 10, QLatin1Char('0')).right(titleDigits);
        // Rolls 0..69 give an ISBN-13, 70..79 an ISBN-10, 80..87 a "49" EAN-13, 88..89 a "B0" code
        // and 90..99 no code.
        const int kind = m_random.below(100);
        if (kind < 70)
            return withEan13Check(QStringLiteral("9784") + prefix + item);
        if (kind < 80)
            return withIsbn10Check(QStringLiteral("4") + prefix + item);
        if (kind < 88)
            return withEan13Check(QStringLiteral("49") + QStringLiteral("%1").arg(m_serial % 10000000000LL, 10, 10, QLatin1Char('0')));
        // The serial in base 36, padded to eight and upper-cased: serial 35 gives "B00000000Z".
        if (kind < 90)
            return QStringLiteral("B0%1").arg(m_serial, 8, 36, QLatin1Char('0')).toUpper();
        return {};
    }

    // A date as its three items: complete, month only, year only or empty.
    void setDate(Fields& f, int yearItem, int year, int completePercent)
    {
        // With completePercent 80 the cutoff is 80 + 20 * 3 / 4 = 95: rolls 0..79 are complete,
        // 80..94 partial and 95..99 leave all three items empty; with 100 every date is complete.
        const int roll = m_random.below(100);
        if (roll >= completePercent + (100 - completePercent) * 3 / 4)
            return;  // no date
        f[yearItem] = QString::number(year);
        const bool complete = roll < completePercent;
        // A partial date keeps its month on even rolls and only its year on odd ones; unknown
        // parts are written "**".
        const bool monthOnly = !complete && roll % 2 == 0;
        f[yearItem + 1] = complete || monthOnly ? twoDigits(m_random.between(1, 12)) : QStringLiteral("**");
        f[yearItem + 2] = complete ? twoDigits(m_random.between(1, 28)) : QStringLiteral("**");
    }

    // The pool must have exactly twelve entries; lines may repeat, and they are joined with CRLF
    // without a trailing break.
    QString lines(const QStringView (&pool)[12], int count)
    {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << m_random.pick(pool).toString();
        return parts.join(QStringLiteral("\r\n"));
    }

    void fillVolume(Fields& f, int volume)
    {
        // The year moves on every three volumes and stops at 2024: volume index 7 of a title first
        // out in 2020 gets 2022.
        const int year = std::min(m_title.firstYear + volume / 3, 2024);
        f[Item::ISBN] = productCode();
        if (m_random.chance(25))
            f[Item::SubTitle] = m_random.pick(kSubTitles).toString();
        f[Item::Volume] = volumeDesignation(volume);
        // One draw per statement: the operands of + are evaluated in no fixed
        // order, and the same seed must give the same bytes with any compiler.
        if (m_random.chance(5)) {
            const QString illustrator = m_random.pick(kFamilyNames).text.toString();
            const QString translator = m_random.pick(kFamilyNames).text.toString();
            f[Item::OtherAuthor] = QStringLiteral("イラスト: ") + illustrator + QStringLiteral("\r\n翻訳: ") + translator;
        }
        if (m_random.chance(5))
            f[Item::Link] = QStringLiteral("https://books.example.jp/item/%1").arg(m_serial);
        if (m_random.chance(5)) {
            const QString first = m_random.pick(kNotes).toString();
            const QString second = m_random.pick(kNotes).toString();
            f[Item::BaseNote2] = first + QStringLiteral("\r\n") + second;
        }

        f[Item::Purachase] = m_random.chance(85) ? QStringLiteral("購入") : QStringLiteral("未購入");
        const int price = m_random.between(40, 300) * 10;
        f[Item::Price] = QString::number(price);
        f[Item::Tax1] = m_random.pick(kTaxTexts).toString();
        const int paid = m_random.below(100);
        // 60 percent paid the list price and 20 percent half of it rounded down to tens (1230
        // gives 615, then 610); the rest leave it empty.
        if (paid < 60)
            f[Item::PurchasePrice] = f[Item::Price];
        else if (paid < 80)
            f[Item::PurchasePrice] = QString::number(price / 2 / 10 * 10);
        f[Item::Tax2] = m_random.pick(kTaxTexts).toString();

        setDate(f, Item::FirstY, year, 80);
        if (m_random.chance(70)) {
            f[Item::Edition] = QString::number(m_random.between(1, 30));
            setDate(f, Item::EditionY, std::min(year + m_random.below(5), 2024), 50);
        }
        if (m_random.chance(5))
            setDate(f, Item::ScheduleY, 2025, 60);
        if (m_random.chance(90))
            f[Item::Page] = QString::number(m_random.between(120, 600));
        if (m_random.chance(30))
            f[Item::Memo] = lines(kMemoLines, m_random.between(1, 4));

        // Rolls 0..29 give a Windows path, 30..39 a Unix path, 40..54 an address and 55..99 no
        // cover.
        const int cover = m_random.below(100);
        if (cover < 30)
            f[Item::FrontCover] = QStringLiteral("C:\\Books\\Covers\\%1.jpg").arg(m_serial);
        else if (cover < 40)
            f[Item::FrontCover] = QStringLiteral("/home/collector/covers/%1.png").arg(m_serial);
        else if (cover < 55)
            f[Item::FrontCover] = QStringLiteral("https://img.example.jp/covers/%1.jpg").arg(m_serial);
        if (m_random.chance(15))
            f[Item::DetailsNote1] = m_random.pick(kNotes).toString();
        if (m_random.chance(8))
            f[Item::DetailsNote2] = lines(kMemoLines, 2);

        f[Item::UKNO] = m_random.chance(70) ? QStringLiteral("0") : QString::number(m_random.between(1, 40));
        if (m_random.chance(60))
            f[Item::Cavinet] = m_random.pick(kShelves).toString();
        if (m_random.chance(3)) {
            f[Item::LendCavinet] = m_random.pick(kBorrowers).toString();
            setDate(f, Item::LendY, 2024, 90);
        }
        const bool read = m_random.chance(60);
        f[Item::Read] = read ? QStringLiteral("既読") : QStringLiteral("未読");
        // Reading dates only for volumes marked read; start and end share a year but draw their
        // months and days separately.
        if (read && m_random.chance(40)) {
            const int readYear = std::min(year + m_random.below(3), 2024);
            setDate(f, Item::ReadStartY, readYear, 70);
            setDate(f, Item::ReadEndY, readYear, 70);
        }
        if (m_random.chance(10))
            setDate(f, Item::Date1Y, year, 60);
        if (m_random.chance(3))
            setDate(f, Item::Date2Y, year, 60);
        if (m_random.chance(3))
            setDate(f, Item::Date3Y, year, 60);
        // Always complete, since completePercent 100 leaves no roll for partial or missing dates.
        if (m_random.chance(50))
            setDate(f, Item::Date4Y, std::min(year + 1, 2024), 100);
        if (m_random.chance(5))
            f[Item::OtherNote1] = m_random.pick(kNotes).toString();
        if (m_random.chance(5))
            f[Item::OtherNote2] = m_random.pick(kShelves).toString();
        if (m_random.chance(3))
            f[Item::OtherNote3] = lines(kMemoLines, 3);
    }

    SplitMix64 m_random;
    Title m_title;
    int m_nextVolume = 1;  // past the end of the (empty) current title
    qint64 m_titleNumber = 0;
    // Counts the volumes handed out; the source of codes, links and cover file names.
    qint64 m_serial = 0;
};

// The name as a comma-text field, then one field per level, padded to five levels: three levels
// give "name,a,b,c,,".
QString categoryLine(const QString& name, std::initializer_list<int> levels)
{
    QString line;
    appendCommaTextField(line, name);
    int written = 0;
    for (int item : levels) {
        line += u',';
        line += QString::number(item);
        ++written;
    }
    for (; written < 5; ++written)
        line += u',';
    return line;
}

}  // namespace

QList<QString> syntheticCollectionLines(int volumes, quint64 seed)
{
    VolumeMaker maker(seed);
    RecordLineOptions options;
    options.trimFields = true;  // as the entry form stores a volume
    QList<QString> lines;
    lines.reserve(volumes);
    for (int i = 0; i < volumes; ++i)
        lines.append(recordLineFromFields(maker.next(), options));
    return lines;
}

QStringList syntheticCategoryLines()
{
    return {
        categoryLine(QStringLiteral("発行所・レーベル・シリーズ"), {Item::Publication, Item::Labels, Item::Series}),
        categoryLine(QStringLiteral("作者別"), {Item::Author1Kana, Item::Author1, Item::Title}),
        categoryLine(QStringLiteral("分類・初版年月"), {Item::Kind, Item::FirstY, Item::FirstM}),
        categoryLine(QStringLiteral("保管場所"), {Item::Cavinet}),
    };
}

WriteResult writeSyntheticDataFolder(const QString& folder, int volumes, quint64 seed)
{
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("フォルダを作成できません: ") + folder};
    const QDir dir(folder);
    // Build, encode and drop the text before the next step: a million
    // volumes are several hundred megabytes in each form.
    QByteArray bytes;
    {
        const QString text = joinLinesCrLf(syntheticCollectionLines(volumes, seed));
        bytes = encodeUtf16LeWithBom(text);
    }
    // The category file is written only after the collection file succeeds; its result becomes the
    // function's result.
    WriteResult written = writeFileAtomically(dir.filePath(QStringLiteral("BaseData.dat")), bytes);
    if (!written)
        return written;
    return writeLineFile(dir.filePath(QStringLiteral("Kategorie.dat")), syntheticCategoryLines());
}

}  // namespace quillery::bench
