// quillery-cli import --csv: another program's delimited file stored, dry
// run, refusal of a file that is not delimited, and completion by lookup
// against the openBD plug-in pointed at a local server.

#include "cli_runner.h"
#include "collection/comma_text.h"
#include "io/text_codec.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// The data folder is "data" under the home, where the tool's default folder lies; import() runs
// the import command against it and storedLines() reads the collection file back as lines.
class CliImportCsvTest : public ::testing::Test {
protected:
    QString data() const { return QDir(cli.home()).filePath(QStringLiteral("data")); }
    QString collection() const { return QDir(data()).filePath(QStringLiteral("BaseData.dat")); }
    QString input(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(cli.home()).filePath(name);
        writeFile(path, bytes);
        return path;
    }
    QStringList storedLines() const { return splitLinesCopy(decodeText(readFile(collection()))); }
    // splitLines returns views into text, so each line is copied before the decoded text, a
    // temporary in storedLines, is gone.
    static QStringList splitLinesCopy(const QString& text)
    {
        QStringList out;
        for (QStringView line : splitLines(text))
            out << line.toString();
        return out;
    }
    CliResult import(const QStringList& args) { return cli.run(QStringList{"import"} + args, data()); }

    CliRunner cli;
};

// UTF-8 with BOM and a header row. Row 2 has quoted fields holding commas and its ISBN in the
// spreadsheet form ="…"; row 3 has an ISBN whose check digit fails and a year-month date.
const QByteArray kGeneric = "\xEF\xBB\xBF" "書名,著者,ISBN,出版日,タグ\r\n"
                            "\"猫の本, 上\",\"甲野, 乙山, 丙川\",=\"9784780802047\",2020年5月15日,猫\r\n"
                            "犬の本,丁田,9784780802048,2020-05,\r\n";

TEST_F(CliImportCsvTest, DryRunPrintsTheLinesItWouldStoreAndWritesNothing)
{
    // A dry run reports the detected encoding and column mapping on standard error, and each line
    // it would store, led by its row number and action, on standard output; neither the collection
    // nor Undo.dat is created.
    const CliResult r = import({input("in.csv", kGeneric), "--csv", "--dry-run"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("文字コード: UTF-8"));
    EXPECT_TRUE(r.err.contains("列 2「著者」→ 作者"));
    // The title's comma becomes full-width and the quoted author list is spread over the author
    // items.
    EXPECT_TRUE(r.out.contains("2\t追加\t9784780802047,\"猫の本， 上\",,,\"ONLY ONE\",甲野,,乙山,,丙川,,"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("3 行目: ISBN「9784780802048」はチェックディジットが合わない"));
    // The failed check digit is reported, yet the row still counts among the two to import; the
    // tag value is announced as a new folder.
    EXPECT_TRUE(r.out.contains("取り込む予定: 2 件"));
    EXPECT_TRUE(r.out.contains("新しいフォルダ: 猫"));
    EXPECT_FALSE(QFile::exists(collection()));
    EXPECT_FALSE(QFile::exists(QDir(data()).filePath("Undo.dat")));
}

TEST_F(CliImportCsvTest, StoresTheLinesAndReportsTheLinesItSkipped)
{
    // Shift_JIS tab-separated, one row short of a column, one with nothing.
    const QString text = QStringLiteral("タイトル\t作者\t発行年\t既読/未読\r\n"
                                        "吾輩は猫である\t夏目漱石\t1905\t読了\r\n"
                                        "欠けた行\t誰か\r\n"
                                        "\t\t2001\t\r\n"
                                        "坊っちゃん\t夏目漱石\t1906年4月\t積読\r\n");
    // The encoding is named, not detected. Rows are numbered from 1 with the header, so the short
    // row is 3 and the empty one 4; both are skipped.
    const CliResult r = import({input("in.tsv", encodeCp932(text)), "--csv", "--encoding", "cp932"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("取り込みました: 2 件")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("読み込めずに飛ばした行: 2 件"));
    EXPECT_TRUE(r.out.contains("3 行目: 列の数が見出しと合いません（2 列、見出しは 4 列）"));
    EXPECT_TRUE(r.out.contains("4 行目: タイトルもISBNもありません"));
    const QStringList lines = storedLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(",吾輩は猫である,,,\"ONLY ONE\",夏目漱石,")) << lines[0].toStdString();
    // A bare year leaves month and day as **; "1906年4月" gives 1906, 04, **.
    EXPECT_TRUE(lines[0].contains(",1905,**,**,")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(",1906,04,**,")) << lines[1].toStdString();
    // Field 46 takes the read status, mapped from each row's own word.
    EXPECT_EQ(splitCommaText(lines[0])[46], "既読");
    EXPECT_EQ(splitCommaText(lines[1])[46], "未読");
}

TEST_F(CliImportCsvTest, AFileThatIsNotDelimitedIsRefusedAndNothingIsWritten)
{
    // Prose with no delimiter is refused with exit 1, naming the file, and writes nothing.
    const QString prose = input("letter.txt", "Dear reader\nthis is a letter, not a list.\n");
    const CliResult r = import({prose, "--csv"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("区切り文字")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(prose));
    EXPECT_FALSE(QFile::exists(collection()));

    // Headers matching no known column are refused, as is an unknown preset; --dry-run without
    // --csv exits 2.
    const QString unknownHeaders = input("odd.csv", "foo,bar\n1,2\n");
    EXPECT_EQ(import({unknownHeaders, "--csv"}).exitCode, 1);
    EXPECT_EQ(import({unknownHeaders, "--csv", "--preset", "nosuch"}).exitCode, 1);
    EXPECT_EQ(import({unknownHeaders, "--dry-run"}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(collection()));

    // A mapping file names the columns instead.
    const QString map = input("map.json", R"({"foo": "2", "bar": "36"})");
    const CliResult mapped = import({unknownHeaders, "--csv", "--map", map});
    ASSERT_EQ(mapped.exitCode, 0) << mapped.err.toStdString();
    ASSERT_EQ(storedLines().size(), 1);
    EXPECT_EQ(splitCommaText(storedLines()[0])[35], "2");
}

class CliImportLookupTest : public CliImportCsvTest {
protected:
    // Installs the shipped openBD plug-in in DLL/ with its BaseUrl on the local server, which
    // answers the one known ISBN with a recorded record and other /v1/get requests with "[null]";
    // Proxy=1 in temp/Setting.ini keeps connections direct.
    void SetUp() override
    {
        const QString dll = QDir(cli.home()).filePath(QStringLiteral("DLL/"));
        QDir().mkpath(dll);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLERY_SHIPPED_PLUGIN_DIR "/openbd_lookup.so"),
                                dll + QStringLiteral("openbd_lookup.so")));
        writeFile(dll + QStringLiteral("openbd_lookup.ini"),
                  "[Service]\r\nBaseUrl=" + server.url(QString()).toUtf8() + "\r\n");
        server.route(QStringLiteral("/v1/get?isbn=9784780802047"),
                     {200, readFile(fixturePath(QStringLiteral("openbd/kyoshidajp_get_single_9784780802047.json")))});
        server.route(QStringLiteral("/v1/get"), {200, "[null]"});
        QDir().mkpath(QDir(cli.home()).filePath(QStringLiteral("temp")));
        writeFile(QDir(cli.home()).filePath(QStringLiteral("temp/Setting.ini")), "[Proxy]\r\nProxy=1\r\n");
    }

    LocalHttpServer server;
};

TEST_F(CliImportLookupTest, LookupFillsOnlyTheEmptyFieldsOfTheImportedVolumes)
{
    // Three rows: a known ISBN, an unknown one and none; only the two with a code are looked up,
    // and only the known one gains values.
    const QByteArray csv = "Title,ISBN,Pages\r\n"
                           "My own title,9784780802047,\r\n"
                           "Unknown to the service,9784000000000,\r\n"
                           "No code at all,,\r\n";
    const CliResult r = import({input("in.csv", csv), "--csv", "--lookup"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("検索で補完: 2 件を検索し、1 件に値を補いました。")) << r.out.toStdString();
    const QStringList lines = storedLines();
    ASSERT_EQ(lines.size(), 3);
    const QStringList found = splitCommaText(lines[0]);
    EXPECT_EQ(found[1], "My own title");  // an imported value is never replaced
    // Fields are 0-based: 21 is the price, 12 the publisher.
    EXPECT_EQ(found[21], "1300");         // the price the service knows
    EXPECT_FALSE(found[12].isEmpty());    // and its publisher
    EXPECT_EQ(splitCommaText(lines[1])[12], "");
    EXPECT_EQ(server.requests().size(), 2);
}

}  // namespace
