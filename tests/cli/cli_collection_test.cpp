/*
 * Runs the command-line tool through CliRunner in a fresh home folder per test and checks its
 * standard output, standard error, exit codes and files. The tests cover the default data folder,
 * adding, editing, listing and deleting volumes, the forms names and readings are stored in,
 * export encoding, refusals, Japanese help within 80 columns, a malformed collection file and ISBN
 * normalisation. run() passes the fixture's "books" folder as the data folder; cli.run without one
 * uses the folder the program picks. Exit code 2 marks a malformed command line, 1 a command that
 * failed on its data or files.
 */
#include "cli_runner.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {
class CliTest : public ::testing::Test {
protected:
    // The folder is only named here; a command creates it when it opens it, and the help test
    // checks it stays absent.
    void SetUp() override { data = QDir(cli.home()).filePath("books"); }
    CliResult run(const QStringList& args) { return cli.run(args, data); }
    CliRunner cli;
    QString data;
};
}  // namespace

TEST_F(CliTest, OpensTheDefaultFolderTheProgramWould)
{
    const CliResult r = cli.run({"info"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // An empty collection: zero volumes and an empty stamp; the file line names the "data" folder
    // under the home, which even info creates.
    EXPECT_TRUE(r.out.startsWith("volumes: 0\nstamp: \nfile: "));
    EXPECT_TRUE(r.out.contains(QDir(cli.home()).filePath("data/BaseData.dat")));
    EXPECT_TRUE(QFileInfo(QDir(cli.home()).filePath("data")).isDir());
}

TEST_F(CliTest, AddEditListDeleteRoundTrip)
{
    // Item 5 is Volume (its column in the list below), so the three records get volumes 2, 10 and
    // 1.
    ASSERT_EQ(run({"add", "--set", "Title=  星の本 ", "--set", "5=2", "--set", "Author1=山田, \"太郎\""}).exitCode, 0);
    ASSERT_EQ(run({"add", "--set", "Title=星の本", "--set", "Volume=10"}).exitCode, 0);
    ASSERT_EQ(run({"add", "--set", "Title=星の本", "--set", "Volume=1"}).exitCode, 0);
    ASSERT_EQ(run({"edit", "1", "--set", "Memo=line one\nline two"}).exitCode, 0);

    const CliResult sorted = run({"list", "--items", "0,Volume,6", "--sort", "5:up"});
    ASSERT_EQ(sorted.exitCode, 0) << sorted.err.toStdString();
    // Ascending on item 5 lists records 2, 0, 1 for volumes 1, 2, 10; the author's comma and
    // quotes come back full-width.
    EXPECT_EQ(sorted.out, "2\t1\t\n0\t2\t山田， ”太郎”\n1\t10\t\n");  // volumes compared as numbers

    // JSON rows are keyed by item number as text; the memo's LF comes back as CRLF.
    const CliResult json = run({"list", "--items", "2,37", "--format", "json"});
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject()["2"].toString(), "星の本");  // trimmed as the entry form trims
    EXPECT_EQ(rows[1].toObject()["37"].toString(), "line one\r\nline two");

    // Deleting records 0 and 2 in one call leaves one of the three.
    EXPECT_EQ(run({"delete", "0", "2"}).exitCode, 0);
    EXPECT_EQ(run({"info"}).out.section('\n', 0, 0), "volumes: 1");
}

// add and edit store names and readings as the entry form does; edit forms
// only the items it is given and leaves the others as stored.
TEST_F(CliTest, NamesAndReadingsTakeTheirOneForm)
{
    ASSERT_EQ(run({"add", "--set", "Title=国境の南", "--set", "TitleKana=コッキョウ ノ ミナミ", "--set", "Author1=山田　玲子",
                   "--set", "Author1Kana=やまだ れいこ"})
                  .exitCode,
              0);
    // The spaced katakana reading comes back half-width without spaces, the author's ideographic
    // space is dropped and the hiragana reading becomes half-width katakana.
    EXPECT_EQ(run({"list", "--items", "3,6,7"}).out, "ｺｯｷｮｳﾉﾐﾅﾐ\t山田玲子\tﾔﾏﾀﾞﾚｲｺ\n");

    // A volume stored by another program with a full-width reading: an edit
    // of its title keeps the reading as it is.
    QString line = QString(70, u',');
    // 70 commas, plus the two in the prefix, less the two chopped, leave 70 separators: the 71
    // fields of a record line, an empty first field followed by title and reading.
    line.prepend(QStringLiteral(",題名,ダイメイ"));
    line.chop(2);
    ASSERT_EQ(run({"add", "--line", line}).exitCode, 0);
    ASSERT_EQ(run({"edit", "1", "--set", "Title=別題", "--set", "Author2=水野 菜生"}).exitCode, 0);
    // Item numbers are field index plus one, so 2, 3 and 8 are title, reading and second author;
    // the new author loses its space while the stored reading keeps its full-width form.
    EXPECT_EQ(run({"list", "--items", "2,3,8"}).out.section(u'\n', 1, 1), "別題\tダイメイ\t水野菜生");
}

TEST_F(CliTest, ExportWritesTheChosenEncoding)
{
    // The full-width tilde has a CP932 mapping that strict Shift_JIS lacks, so the check shows
    // what SHIFTJIS writes.
    ASSERT_EQ(run({"add", "--set", "Title=～本"}).exitCode, 0);
    const QString out = QDir(cli.home()).filePath("out.csv");
    const CliResult r = run({"export", out, "--encoding", "SHIFTJIS"});
    EXPECT_EQ(r.exitCode, 0);
    // The confirmation goes to standard error; the exported lines end in CRLF.
    EXPECT_EQ(r.err, "お知らせ: 保存しました\n");
    const QByteArray bytes = readFile(out);
    EXPECT_TRUE(bytes.contains(encodeCp932(u"～本")));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST_F(CliTest, RefusalsAndUsageErrorsHaveTheirExitCodes)
{
    struct Case {
        QStringList args;
        int exitCode;
        const char* errContains;
    };
    const Case cases[] = {
        {{"frobnicate"}, 2, "未知のコマンドです: frobnicate"},
        {{"list", "--items", "99"}, 2, "--items"},
        {{"list", "--sort", "2:sideways"}, 2, "--sort"},
        {{"add"}, 2, "--line か --set"},
        {{"add", "--set", "Count=3"}, 2, "ITEM=VALUE"},
        {{"add", "--line", "too,few"}, 1, "エラー: "},
        {{"edit", "5", "--set", "Title=x"}, 1, "エラー: "},
        {{"delete", "x"}, 2, "レコード番号ではありません: x"},
        {{"export", "/nonexistent-dir/out.csv"}, 1, "データがありません"},
        {{"isbn"}, 2, "コードを指定してください"},
        // A date the entry form would clear is not stored without it.
        {{"add", "--set", "Title=x", "--set", "FirstY=2000", "--set", "FirstM=13"}, 1, "保存しませんでした"},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.errContains))) << r.err.toStdString();
    }
    // None of the refused commands stored a volume.
    EXPECT_EQ(run({"info"}).out.section('\n', 0, 0), "volumes: 0");

    ASSERT_EQ(run({"add", "--set", "Title=x", "--set", "FirstY=2000"}).exitCode, 0);
    // An edit giving a bad month is refused and the stored date keeps its year, with month and day
    // shown as **.
    const CliResult edit = run({"edit", "0", "--set", "FirstM=13"});
    EXPECT_EQ(edit.exitCode, 1);
    EXPECT_TRUE(edit.err.contains("月は1～12の間で入力してください")) << edit.err.toStdString();
    EXPECT_EQ(run({"list", "--items", "26"}).out, "2000/**/**\n");
}

// Columns on a terminal, near enough for the help texts: kana, kanji and
// full-width punctuation take two.
static int terminalColumns(const QString& line)
{
    // Each UTF-16 unit from U+2E80 up counts two columns, except half-width katakana U+FF61 to
    // U+FF9F; "あa" gives 3.
    int columns = 0;
    for (const QChar c : line)
        columns += c.unicode() >= 0x2E80 && !(c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 2 : 1;
    return columns;
}

// Help and option errors speak Japanese: our own texts, and the option
// parser's words from Qt's Japanese translation. The help fits an
// 80-column terminal below the synopsis. No data folder is opened.
TEST_F(CliTest, HelpAndOptionErrorsAreJapanese)
{
    struct Case {
        QStringList args;
        int exitCode;
        QStringList expected;  // in standard output for 0, standard error otherwise
    };
    const Case cases[] = {
        {{"--help"}, 0, {"使い方: quillery-cli [--data DIR] [--no] COMMAND", "コマンド:", "ポケット目録"}},
        {{"list", "--help"}, 0, {"使い方: quillery-cli [--data DIR] list", "オプション:", "このヘルプを表示します。"}},
        {{"export", "--help"}, 0, {"引数:", "書き出すファイル"}},
        {{"search", "-h"}, 0, {"オプション:", "発行所が X と等しい"}},
        {{"import", "--help"}, 0, {"重複チェックのキー項目", "引数:"}},
        {{"tree", "--help"}, 0, {"カテゴリーのツリーを表示します"}},
        {{"--frob"}, 2, {"未知のオプションです: --frob", "使い方:"}},
        {{"list", "--frob"}, 2, {"'frob' は未知のオプションです", "使い方: quillery-cli [--data DIR] list"}},
        {{"serve", "--port"}, 2, {"'--port' の後の値が欠けています"}},
    };
    // Words of Qt's untranslated option parser; none may appear in either stream for any case.
    const QStringList english = {"Usage", "Options:", "Arguments:", "Show this help", "Unknown option", "Missing value",
                                 "unknown", "see '"};
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        // Help (exit 0) is checked on standard output, errors on standard error.
        const QString& shown = c.exitCode == 0 ? r.out : r.err;
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        for (const QString& part : c.expected)
            EXPECT_TRUE(shown.contains(part)) << part.toStdString() << " not in:\n" << shown.toStdString();
        for (const QString& word : english)
            EXPECT_FALSE((r.out + r.err).contains(word)) << word.toStdString() << " in:\n" << shown.toStdString();
        if (c.exitCode != 0)
            continue;
        // The width check runs only for help; lines.mid(1) skips the synopsis's first line and the
        // loop skips its indented continuations.
        const QStringList lines = r.out.split(u'\n');
        // Below the synopsis (whose second line starts with blanks).
        for (const QString& line : lines.mid(1)) {
            if (!line.startsWith("       ")) {
                EXPECT_LE(terminalColumns(line), 80) << line.toStdString();
            }
        }
    }
    // None of these commands opened or created the data folder.
    EXPECT_FALSE(QDir(data).exists());
}

TEST_F(CliTest, MalformedCollectionIsReportedWithItsLine)
{
    QDir().mkpath(data);
    // One UTF-16 line with no field separators: info fails with exit 1 and the message names
    // record 0.
    writeFile(QDir(data).filePath("BaseData.dat"), utf16("broken line\r\n"));
    const CliResult r = run({"info"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("エラー: エラーが発生しました\n"));
    EXPECT_TRUE(r.err.contains("0番目のデータを確認してください"));
}

TEST_F(CliTest, IsbnNormalisesEachCode)
{
    // One output line per argument, empty for a code that cannot be normalised; the hyphenated
    // ISBN-10 and the ISBN-13 give the same 13 digits, and --asin turns that back into the
    // 10-digit form.
    const CliResult r = run({"isbn", "4-06-123456-?", "4-8156-0266-2", "9784815602666", "bad"});
    EXPECT_EQ(r.exitCode, 0);
    const QStringList lines = r.out.split('\n');
    EXPECT_EQ(lines.value(0), "");
    EXPECT_EQ(lines.value(1), "9784815602666");
    EXPECT_EQ(lines.value(2), "9784815602666");
    EXPECT_EQ(lines.value(3), "");
    EXPECT_EQ(run({"isbn", "--asin", "9784815602666"}).out, "4815602662\n");
    EXPECT_EQ(run({"isbn", "--help"}).exitCode, 0);
}
