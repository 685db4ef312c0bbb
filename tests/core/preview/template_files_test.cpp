/*
 * Tests for the files behind the preview and the user's list page. readPreviewTemplate writes the
 * built-in template as UTF-16LE with a byte-order mark and CRLF line ends when the folder has
 * none, and reads an existing file in its own encoding. When it cannot write, it still returns the
 * built-in text along with an error. BuildUserPage splits a list template at Start and End and
 * repeats the block once per chosen row. It keeps a first copy of the list file so that later runs
 * start from that copy, not from their own output.
 */
#include "io/text_codec.h"
#include "preview/preview_template_file.h"
#include "preview/user_page.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

TEST(PreviewTemplateFile, BuiltInTemplateWrittenWhenMissing)
{
    QTemporaryDir temp;
    const QString path = previewTemplatePath(temp.path());
    const PreviewTemplate read = readPreviewTemplate(temp.path());
    EXPECT_TRUE(read.error.isEmpty());
    const QByteArray bytes = readFile(path);
    // FF FE is the UTF-16LE byte-order mark.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(detectEncoding(bytes), TextEncoding::Utf16LE);
    EXPECT_EQ(decodeText(bytes), read.text);
    EXPECT_TRUE(read.text.contains(QStringLiteral("<title>Quillery</title>\r\n")));
    // No line feed may follow anything but a carriage return, so the written lines end in CRLF.
    EXPECT_FALSE(read.text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));

    // The closing comment names every value marker the page knows.
    const qsizetype comment = read.text.lastIndexOf(QStringLiteral("<!--\r\n"));
    ASSERT_GT(comment, read.text.indexOf(QStringLiteral("</html>")));
    const QString listing = read.text.sliced(comment);
    for (const char* name : {"ISBN", "Title", "Volume", "OtherAuthor", "Link", "Purachase", "Tax2", "FirstYMD",
                             "EditionYMD", "ScheduleYMD", "Memo", "FrontCover", "Cavinet", "LendYMD", "Read",
                             "ReadEndYMD", "Date4YMD", "OtherNote3", "Start", "End"})
        EXPECT_TRUE(listing.contains(QString::fromUtf8(name))) << name;

    // The user's own template is read as it is, never replaced.
    writeFile(path, encodeCp932(QStringLiteral("<p><!--Title-->（自作）</p>")));
    // A file saved in CP932 is detected and decoded, and it is not overwritten by the built-in
    // text.
    EXPECT_EQ(readPreviewTemplate(temp.path()).text, "<p><!--Title-->（自作）</p>");
}

TEST(PreviewTemplateFile, UnwritableFolderStillGivesATemplate)
{
    // The folder cannot be created, so writing fails. The caller still gets the built-in text, and
    // the error carries both the message and the template's full path.
    const PreviewTemplate read = readPreviewTemplate(QStringLiteral("/nonexistent/quillery/temp"));
    EXPECT_TRUE(read.text.contains(QStringLiteral("<!--FrontCover-->")));
    EXPECT_TRUE(read.error.contains(QStringLiteral("プレビューのテンプレートを作成できませんでした。")));
    EXPECT_TRUE(read.error.contains(QStringLiteral("/nonexistent/quillery/temp/detailspreviewhtml.tpm")));
}

// Without Start, the head is empty; without End, the tail is empty; without either, the whole text
// is the block. An End that comes before the first Start stays part of the head.
TEST(UserPage, TemplateSplitAtTheRepeatMarkers)
{
    const struct {
        const char* text;
        const char* head;
        const char* block;
        const char* tail;
    } cases[] = {
        {"H<!--Start-->B<!--End-->T", "H", "B", "T"},
        {"B<!--End-->T", "", "B", "T"},
        {"H<!--Start-->B", "H", "B", ""},
        {"B", "", "B", ""},
        {"<!--End-->H<!--Start-->B<!--End-->T", "<!--End-->H", "B", "T"},
    };
    for (const auto& c : cases) {
        const ListTemplateParts parts = splitListTemplate(QString::fromUtf8(c.text));
        EXPECT_EQ(parts.head, c.head) << c.text;
        EXPECT_EQ(parts.block, c.block) << c.text;
        EXPECT_EQ(parts.tail, c.tail) << c.text;
    }
}

TEST(UserPage, ListFileBuiltFromItsFirstCopy)
{
    QTemporaryDir dir;
    const QString site = QDir(dir.path()).filePath(QStringLiteral("site"));
    QDir().mkpath(site);
    const QString display = site + QStringLiteral("/index.html");
    const QString list = site + QStringLiteral("/list.html");
    // Written in CP932. The first build copies these bytes unchanged to listTemplateCopyPath.
    writeFile(list, encodeCp932(QStringLiteral("<ul><!--2-->\r\n<!--Start--><li><!--Title--> <img src=\"<!--FrontCover-->\"></li>"
                                               "<!--End--></ul>")));
    RecordTable table(3);
    table[0].setText(Item::Title, u"一");
    table[1].setText(Item::Title, u"<二>");
    table[2].setText(Item::Title, u"三");
    table[2].setText(Item::FrontCover, u"covers\\3.jpg");
    ItemNames names;
    PageContext context;
    context.names = &names;
    // No imageCacheFolder is set, so covers come only from stored names or the placeholder.
    context.cover.dataFolder = dir.path() + QStringLiteral("/data");
    context.cover.placeholderImage = dir.path() + QStringLiteral("/temp/noimage.jpg");

    // The rows are given as 2 then 1, and the block repeats in that order rather than in record
    // order.
    ASSERT_TRUE(BuildUserPage(display, list, table, {2, 1}, context));
    EXPECT_EQ(readFile(listTemplateCopyPath(list)), encodeCp932(QStringLiteral(
                                                        "<ul><!--2-->\r\n<!--Start--><li><!--Title--> <img src=\""
                                                        "<!--FrontCover-->\"></li><!--End--></ul>")));
    // The generated list is written as UTF-16LE. Covers are relative to the list's own folder,
    // which is site, hence the ../ prefix.
    const QByteArray written = readFile(list);
    ASSERT_TRUE(written.startsWith("\xFF\xFE"));
    // Head and tail as written; the block once per row, in the rows' order.
    EXPECT_EQ(decodeText(written), "<ul><!--2-->\r\n<li>三 <img src=\"../data/covers/3.jpg\"></li>"
                                   "<li>&lt;二&gt; <img src=\"../temp/noimage.jpg\"></li></ul>");

    // The list file edited by hand (or by the last run) is not the template.
    writeFile(list, utf16(QStringLiteral("<!--Start-->changed<!--End-->")));
    // The hand-edited list has no head or tail, yet the output keeps the original head, which
    // shows that the saved copy was used.
    ASSERT_TRUE(BuildUserPage(display, list, table, {0}, context));
    EXPECT_EQ(decodeText(readFile(list)), "<ul><!--2-->\r\n<li>一 <img src=\"../temp/noimage.jpg\"></li></ul>");
}

TEST(UserPage, MissingListFileIsReportedAndNothingWritten)
{
    QTemporaryDir dir;
    const QString list = dir.path() + QStringLiteral("/list.html");
    // With no list file, the build fails, the error names the path, and neither the list nor its
    // copy is created.
    const WriteResult r = BuildUserPage(dir.path() + QStringLiteral("/index.html"), list, {}, {}, {});
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.contains(QStringLiteral("ユーザサムネイルのテンプレートを読み込めませんでした。")));
    EXPECT_TRUE(r.error.contains(list));
    EXPECT_FALSE(QFile::exists(list));
    EXPECT_FALSE(QFile::exists(listTemplateCopyPath(list)));
}

TEST(UserPage, HelpPageWhenTheFilesAreNotSet)
{
    QTemporaryDir dir;
    const QString exchange = dir.path() + QStringLiteral("/Temp.dat");
    // The help page goes into the exchange file as UTF-16LE, and a web address becomes a link with
    // & written as &amp;.
    ASSERT_TRUE(writeUserPageHelp(exchange, QStringLiteral("https://example.org/help?a=1&b=2")));
    const QByteArray bytes = readFile(exchange);
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString page = decodeText(bytes);
    EXPECT_TRUE(page.contains(QStringLiteral("一覧表示設定にて設定してください。<br>")));
    EXPECT_TRUE(page.contains(QStringLiteral("詳しくは<a href=\"https://example.org/help?a=1&amp;b=2\">こちら</a>")));
    // Without an address (the default) or with one that is no web address,
    // the page names the manual and links nowhere.
    for (const QString& address : {QString(), QStringLiteral("javascript:alert(1)")}) {
        // An empty address or one that is no web address gives plain text naming the manual's
        // section, with no anchor.
        const QString help = userPageHelpHtml(address);
        EXPECT_TRUE(help.contains(QStringLiteral("ヘルプの「サムネイル表示」"))) << address.toStdString();
        EXPECT_FALSE(help.contains(QStringLiteral("<a "))) << address.toStdString();
    }
}
