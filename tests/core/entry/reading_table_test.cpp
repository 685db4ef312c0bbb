// The guessed readings measured on real titles and author names
// (tests/fixtures/readings/titles_and_names.tsv).

#include "entry/name_and_reading_forms.h"
#include "entry/reading_dictionary.h"
#include "entry/readings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <iostream>
#include <utility>
#include <vector>

namespace quillery {
namespace {

// Exact readings the shared dictionary gives today; a change that loses one
// makes the guesses worse.
constexpr int kMinimumExact = 50;

std::vector<std::pair<QString, QString>> readingTable()
{
    QFile file(QStringLiteral(QUILLERY_FIXTURES_DIR "/readings/titles_and_names.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    std::vector<std::pair<QString, QString>> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList columns = line.split(u'\t');
        EXPECT_EQ(columns.size(), 2) << line.toStdString();
        if (columns.size() == 2)
            rows.emplace_back(columns[0], halfWidthKatakana(columns[1]));
    }
    return rows;
}

int exactReadings(ReadingDictionary& dictionary, const std::vector<std::pair<QString, QString>>& rows)
{
    int exact = 0;
    for (const auto& [text, reading] : rows)
        exact += halfWidthKatakana(dictionary.reading(text)) == reading;
    return exact;
}

TEST(ReadingTable, TheSharedDictionaryReadsMostTitlesAndNamesExactly)
{
    const auto rows = readingTable();
    ASSERT_GE(rows.size(), 50u);
    int exact = 0;
    for (const auto& [text, reading] : rows) {
        const QString guess = dictionaryReading(text);
        EXPECT_EQ(kanaFieldForm(guess, text), guess) << "not in the kana fields' form: " << text.toStdString();
        if (guess == reading)
            ++exact;
        else
            std::cout << "  " << text.toStdString() << ": " << guess.toStdString() << " (expected "
                      << reading.toStdString() << ")\n";
    }
    std::cout << "exact readings: " << exact << " of " << rows.size() << '\n';
    EXPECT_GE(exact, kMinimumExact);
}

TEST(ReadingTable, DictionariesCompared)
{
    // Both dictionaries a system may hold, scored on the same table; the
    // scores are written out for the record and the better one is preferred.
    const auto rows = readingTable();
    std::vector<std::pair<QString, int>> scores;
    for (const QString& directory : ReadingDictionary::preferredDirectories()) {
        if (!QFileInfo::exists(QDir(directory).filePath(QStringLiteral("sys.dic"))))
            continue;
        ReadingDictionary dictionary(directory);
        ASSERT_TRUE(dictionary.isOpen()) << directory.toStdString();
        scores.emplace_back(directory, exactReadings(dictionary, rows));
        std::cout << directory.toStdString() << ": " << scores.back().second << " of " << rows.size() << '\n';
    }
    for (size_t i = 1; i < scores.size(); ++i)
        EXPECT_GE(scores[i - 1].second, scores[i].second) << "prefer " << scores[i].first.toStdString();
}

TEST(ReadingTable, DigitsLettersAndBlanksStayAndCountersReadAfterNumbers)
{
    const struct {
        const char16_t* text;
        const char16_t* reading;
    } cases[] = {
        {u"3月のライオン", u"3ｶﾞﾂﾉﾗｲｵﾝ"},
        {u"容疑者Xの献身", u"ﾖｳｷﾞｼｬXﾉｹﾝｼﾝ"},
        {u"ONE PIECE", u"ONE PIECE"},
        {u"東野圭吾", u"ﾋｶﾞｼﾉｹｲｺﾞ"},  // names the dictionaries misread come from a list
        {u"森見登美彦の本", u"ﾓﾘﾐﾄﾐﾋｺﾉﾎﾝ"},
        {u"Ｑｔ入門", u"Qtﾆｭｳﾓﾝ"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(dictionaryReading(text), QString::fromUtf16(c.reading));
        // As a save stores it: the blank of 日本 語 stands for the one written.
        EXPECT_EQ(kanaFieldForm(dictionaryReading(text), text), QString::fromUtf16(c.reading));
    }
    // The blank stays between the readings of the words it divides, and a
    // save keeps it, as the title has one.
    const QString divided = dictionaryReading(u"日本") + u' ' + dictionaryReading(u"語");
    EXPECT_EQ(dictionaryReading(u"日本 語"), divided);
    EXPECT_EQ(kanaFieldForm(dictionaryReading(u"日本 語"), u"日本 語"), divided);
}

TEST(ReadingTable, TypedCompositionWithDigitsAndLettersIsTheReading)
{
    // The user's own typing wins over the dictionary, kana with digits too.
    EXPECT_EQ(readingOfCommit(u"3月のライオン", u"3がつのらいおん"), u"3ｶﾞﾂﾉﾗｲｵﾝ");
    EXPECT_EQ(readingOfCommit(u"東野圭吾", u"ひがしのけいご"), u"ﾋｶﾞｼﾉｹｲｺﾞ");
    EXPECT_EQ(readingOfCommit(u"容疑者Xの献身", u"ようぎしゃXのけんしん"), u"ﾖｳｷﾞｼｬXﾉｹﾝｼﾝ");
    EXPECT_EQ(readingOfCommit(u"ＯＮＥ ＰＩＥＣＥ", {}), u"ONE PIECE");
    EXPECT_EQ(readingOfCommit(u"日本", u"日本"), dictionaryReading(u"日本"));  // converted: no reading
}

}  // namespace
}  // namespace quillery
