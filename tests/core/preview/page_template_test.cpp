/*
 * Tests for filling page templates from a volume record. Value markers such as <!--Title--> become
 * escaped text, joined dates or <br>-separated lines, numbered markers become item labels, and
 * FrontCover resolves to an image address through a fixed search. A Fixture makes a temporary
 * folder with ImageCache and data subfolders and a PageContext pointing at them, and fill hands a
 * record and that context to FillTemplate. ShopLink adds an associate path only to the shop's own
 * addresses, and webLink keeps only http and https addresses. The last test empties values
 * wherever the markup would treat them as an address, script or style.
 */
#include "preview/page_template.h"
#include "preview/shop_link.h"
#include "preview/web_link.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace quillery;

namespace {

// Builds a record by setting each listed item's text in turn; items left out stay as a fresh TBase
// has them.
TBase volume(std::initializer_list<std::pair<int, QString>> fields)
{
    TBase r;
    for (const auto& [item, value] : fields)
        r.setText(item, value);
    return r;
}

// context.names points at this object's names, so a Fixture must not be copied while its context
// is in use. The placeholder file is never created; it is used as a path only.
struct Fixture {
    QTemporaryDir dir;
    ItemNames names;
    PageContext context;
    Fixture()
    {
        // Only the two folders are made. Tests add files to ImageCache so the cover search can
        // find them.
        QDir(dir.path()).mkpath(QStringLiteral("ImageCache"));
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        context.names = &names;
        context.cover.dataFolder = path(QStringLiteral("data"));
        context.cover.imageCacheFolder = path(QStringLiteral("ImageCache"));
        context.cover.placeholderImage = path(QStringLiteral("temp/noimage.jpg"));
        context.shopBaseAddress = QStringLiteral("shop.example.jp/");
    }
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    // The file: URL of a path in the folder, which is the form covers take on a page that has no
    // relativeToFolder.
    QString url(const QString& relative) const { return QUrl::fromLocalFile(path(relative)).toString(); }
    // Creates an empty file, since only its existence matters to the cover search. A failing
    // ASSERT here returns from touch only, not from the calling test.
    void touch(const QString& relative) const
    {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString fill(const QString& pageTemplate, const TBase& r) const { return FillTemplate(pageTemplate, &r, context); }
};

}  // namespace

TEST(PageTemplate, ValueMarkersTakeTheirForms)
{
    Fixture f;
    const TBase r = volume({{Item::ISBN, "4001234567"},
                            {Item::Title, "吾輩は猫である"},
                            {Item::Volume, "3"},
                            {Item::OtherAuthor, "甲\r\n乙"},
                            {Item::Memo, "一行目\r\n二行目"},
                            {Item::OtherNote3, "x\r\ny"},
                            {Item::BaseNote1, "a\r\nb"},
                            {Item::FirstY, "2013"},
                            {Item::FirstM, "05"},
                            {Item::FirstD, "01"},
                            {Item::EditionY, "2020"},
                            {Item::Date4Y, "1999"},
                            {Item::Date4M, "**"},
                            {Item::Date4D, "**"},
                            {Item::Price, "1200"},
                            {Item::Read, "既読"}});
    // Multi-line fields turn CRLF into <br>, while BaseNote1 keeps its CRLF. A YMD marker joins
    // year, month and day with slashes even when month and day are empty (2020//), but gives
    // nothing when all three are empty. Unknown names and the repeat marker Start are left exactly
    // as written.
    const struct {
        const char* pageTemplate;
        const char* expected;
    } cases[] = {
        {"<b><!--ISBN--></b>", "<b>4001234567</b>"},
        {"<!--Title-->/<!--Title-->", "吾輩は猫である/吾輩は猫である"},  // every occurrence
        {"[<!--Volume-->]", "[3]"},
        {"<!--OtherAuthor-->", "甲<br>乙"},
        {"<!--Memo-->", "一行目<br>二行目"},
        {"<!--OtherNote3-->", "x<br>y"},
        {"<!--BaseNote1-->", "a\r\nb"},  // a one-line field keeps what it holds
        {"<!--FirstYMD-->", "2013/05/01"},
        {"<!--EditionYMD-->", "2020//"},
        {"<!--ScheduleYMD-->", ""},  // no date at all: nothing, not "//"
        {"<!--Date4YMD-->", "1999/**/**"},
        {"<!--Price--><!--Read-->", "1200既読"},
        {"<!--Unknown--><!--Start-->", "<!--Unknown--><!--Start-->"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.fill(QString::fromUtf8(c.pageTemplate), r), QString::fromUtf8(c.expected)) << c.pageTemplate;
}

// A volume equal to the display name of BaseSub item 5 marks a one-volume book and is hidden. At
// first that name is ONLY ONE. After it is renamed to 単巻, 単巻 is hidden instead and ONLY ONE shows
// again.
TEST(PageTemplate, SingleVolumeMarkerShowsNothing)
{
    Fixture f;
    EXPECT_EQ(f.fill(QStringLiteral("[<!--Volume-->]"), volume({{Item::Volume, "ONLY ONE"}})), "[]");
    f.names.setItemDisplayName(u"BaseSub", 5, QStringLiteral("単巻"));
    EXPECT_EQ(f.fill(QStringLiteral("[<!--Volume-->]"), volume({{Item::Volume, "単巻"}})), "[]");
    EXPECT_EQ(f.fill(QStringLiteral("[<!--Volume-->]"), volume({{Item::Volume, "ONLY ONE"}})), "[ONLY ONE]");
}

// A numbered marker becomes that item's display name, with a renamed name taking effect (2 becomes
// 書名) and the default used otherwise (1 is ISBN, 22 is 定価, 68 is 備考7).
TEST(PageTemplate, LabelMarkersOnlyForTheReplacedItems)
{
    Fixture f;
    f.names.setItemDisplayName(u"Base", 2, QStringLiteral("書名"));
    const TBase r = volume({{Item::Title, "T"}});
    EXPECT_EQ(f.fill(QStringLiteral("<!--2-->:<!--Title--> <!--1--> <!--22--> <!--68-->"), r),
              "書名:T ISBN 定価 備考7");
    // Items outside the set (the volume count, the user category, months and
    // days, numbers past the last item) stay as comments the page hides.
    for (const char* kept : {"<!--20-->", "<!--27-->", "<!--41-->", "<!--45-->", "<!--0-->", "<!--69-->"})
        EXPECT_EQ(f.fill(QString::fromUtf8(kept), r), QString::fromUtf8(kept));
}

// Values and labels are HTML-escaped: <, >, & and the double quote become entities, so stored text
// can neither open a tag nor close an attribute. CRLF still becomes <br> after escaping.
TEST(PageTemplate, StoredTextCannotAddMarkup)
{
    Fixture f;
    const TBase r = volume({{Item::Title, "<script>alert(1)</script>"},
                            {Item::Memo, "a & b\r\n<img src=x onerror=alert(1)>"},
                            {Item::Link, "\" onmouseover=\"alert(1)"},
                            {Item::SubTitle, "<!--Memo-->"}});
    EXPECT_EQ(f.fill(QStringLiteral("<h1><!--Title--></h1>"), r), "<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>");
    EXPECT_EQ(f.fill(QStringLiteral("<!--Memo-->"), r), "a &amp; b<br>&lt;img src=x onerror=alert(1)&gt;");
    EXPECT_EQ(f.fill(QStringLiteral("<a title=\"<!--Link-->\">"), r), "<a title=\"&quot; onmouseover=&quot;alert(1)\">");
    // A value that looks like a marker is not filled again.
    EXPECT_EQ(f.fill(QStringLiteral("<!--SubTitle-->"), r), "&lt;!--Memo--&gt;");
    // Labels go through the same escaping as values.
    f.names.setItemDisplayName(u"Base", 2, QStringLiteral("<i>名</i>"));
    EXPECT_EQ(f.fill(QStringLiteral("<!--2-->"), r), "&lt;i&gt;名&lt;/i&gt;");
}

// The table overload fills the page from the row at the given index. An index below zero or past
// the end, or a null record pointer, gives an empty string rather than a page with empty values.
// タイトル is the default label of item 2.
TEST(PageTemplate, NoRecordGivesAnEmptyPage)
{
    Fixture f;
    const RecordTable table{volume({{Item::Title, "T"}})};
    EXPECT_EQ(FillTemplate(u"<!--2--><!--Title-->", table, 0, f.context), "タイトルT");
    EXPECT_EQ(FillTemplate(u"<!--2--><!--Title-->", table, -1, f.context), "");
    EXPECT_EQ(FillTemplate(u"<!--2--><!--Title-->", table, 1, f.context), "");
    EXPECT_EQ(FillTemplate(u"<!--2-->", nullptr, f.context), "");
}

// The associate path is added only when the host is the base address, with or without www, and a
// trailing slash is not doubled. Other hosts, an empty value or an empty base address leave the
// link as stored.
TEST(ShopLink, AssociatePathOnlyForShopLinks)
{
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"http://shop.example.jp/dp/4001234567", "http://shop.example.jp/dp/4001234567/orvenashelf-22/ref=nosim/"},
        {"https://www.shop.example.jp/dp/4001/", "https://www.shop.example.jp/dp/4001/orvenashelf-22/ref=nosim/"},
        {"http://other.example.com/book/1", "http://other.example.com/book/1"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShopLink(QString::fromUtf8(c.stored), u"shop.example.jp/"), QString::fromUtf8(c.expected)) << c.stored;
    EXPECT_EQ(ShopLink(u"http://shop.example.jp/dp/1", u""), "http://shop.example.jp/dp/1");
}

TEST(PageCover, WhereThePageFindsTheCover)
{
    Fixture f;
    f.touch(QStringLiteral("ImageCache/111.jpg"));
    f.touch(QStringLiteral("ImageCache/111.jpeg"));
    f.touch(QStringLiteral("ImageCache/222.bmp"));
    f.touch(QStringLiteral("ImageCache/333.png"));
    // The placeholder is compared as a file: URL because no relativeToFolder is set.
    const QString placeholder = f.url(QStringLiteral("temp/noimage.jpg"));
    const struct {
        const char* code;
        const char* stored;
        QString expected;
    } cases[] = {
        {"999", "", placeholder},
        {"111", "", f.url(QStringLiteral("ImageCache/111.jpeg"))},  // jpeg is tried before jpg
        {"222", "http://img.example.com/222.bmp", f.url(QStringLiteral("ImageCache/222.bmp"))},
        {"333", "covers/333.png", f.url(QStringLiteral("data/covers/333.png"))},  // png is not looked for
        {"999", "covers\\a b#1.jpg", f.url(QStringLiteral("data/covers/a b#1.jpg"))},
        {"999", "/srv/covers/x.gif", QStringLiteral("file:///srv/covers/x.gif")},
        {"999", "C:\\covers\\x.gif", placeholder},  // a drive of another system: not a place here
        {"999", "javascript://%0aalert(1)", placeholder},
        {"999", "javascript:alert(1)", f.url(QStringLiteral("data/javascript:alert(1)"))},  // a file name
        {"999", "http://img.example.com/x.jpg?a=1&b=2", QStringLiteral("http://img.example.com/x.jpg?a=1&amp;b=2")},
        {"999", "covers/book.pdf", placeholder},
        {"999", "http://img.example.com/BOOK.PDF", placeholder},
        {"../temp/noimage", "", placeholder},  // a code never leads out of the cache
    };
    for (const auto& c : cases) {
        const TBase r = volume({{Item::ISBN, QString::fromUtf8(c.code)}, {Item::FrontCover, QString::fromUtf8(c.stored)}});
        EXPECT_EQ(f.fill(QStringLiteral("<!--FrontCover-->"), r), c.expected) << c.code << " " << c.stored;
    }
}

// With relativeToFolder set to site, which sits beside ImageCache, data and temp, local covers
// come out as ../ paths, while web addresses stay absolute. A rejected file such as x.pdf still
// falls back to the placeholder's absolute file: URL.
TEST(PageCover, UserPageGetsRelativePaths)
{
    Fixture f;
    f.touch(QStringLiteral("ImageCache/111.jpg"));
    f.context.cover.relativeToFolder = f.path(QStringLiteral("site"));
    // The ISBN picks the cache file, and the stored value is what FrontCover holds.
    const auto cover = [&](const char* code, const char* stored) {
        return f.fill(QStringLiteral("<!--FrontCover-->"),
                      volume({{Item::ISBN, QString::fromUtf8(code)}, {Item::FrontCover, QString::fromUtf8(stored)}}));
    };
    EXPECT_EQ(cover("111", ""), "../ImageCache/111.jpg");
    EXPECT_EQ(cover("999", "covers\\x.gif"), "../data/covers/x.gif");
    EXPECT_EQ(cover("999", ""), "../temp/noimage.jpg");
    EXPECT_EQ(cover("999", "http://img.example.com/x.jpg"), "http://img.example.com/x.jpg");
    EXPECT_EQ(cover("999", "covers/x.pdf"), f.url(QStringLiteral("temp/noimage.jpg")));
    // A relative name the browser would read as an address with a scheme.
    f.context.cover.relativeToFolder = f.path(QStringLiteral("data"));
    // The leading ./ keeps a name that contains a colon from being read as an address with a
    // scheme.
    EXPECT_EQ(cover("999", "javascript:alert(1)"), "./javascript:alert(1)");
    EXPECT_EQ(cover("999", "data:text/html,x"), "./data:text/html,x");
    // Characters that would end the path of an address are escaped; the
    // others stay as the file is named.
    f.context.cover.relativeToFolder = f.path(QStringLiteral("site"));
    // The characters #, % and ? are percent-encoded, while blanks and non-ASCII letters stay. An
    // existing %23 is part of the file name, so it becomes %2523.
    const struct {
        const char* stored;
        const char* expected;
    } names[] = {
        {"covers/a#1.jpg", "../data/covers/a%231.jpg"},
        {"covers/100%.jpg", "../data/covers/100%25.jpg"},
        {"covers/why?.jpg", "../data/covers/why%3F.jpg"},
        {"covers/本 の#表紙.jpg", "../data/covers/本 の%23表紙.jpg"},
        {"covers/%23.jpg", "../data/covers/%2523.jpg"},
    };
    for (const auto& n : names)
        EXPECT_EQ(cover("999", n.stored), QString::fromUtf8(n.expected)) << n.stored;
}

// Whatever item 17 or any other item holds, only an http: or https: address
// becomes a link.
TEST(WebLink, OnlyWebAddressesBecomeLinks)
{
    const struct {
        const char16_t* stored;
        const char16_t* link;
    } cases[] = {
        {u"http://www.example.jp/dp/4001234567", u"http://www.example.jp/dp/4001234567"},
        {u"HTTPS://Example.org/a?b=1&c=2#d", u"HTTPS://Example.org/a?b=1&c=2#d"},
        {u"  https://example.org/x  ", u"https://example.org/x"},
        {u"javascript:alert(document.cookie)", u""},
        {u" JaVaScRiPt:alert(1)", u""},
        {u"java\tscript:alert(1)", u""},
        {u"\x01javascript:alert(1)", u""},
        {u"vbscript:msgbox(1)", u""},
        {u"data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==", u""},
        {u"file:///etc/passwd", u""},
        {u"//evil.example/x", u""},
        {u"www.example.jp", u""},
        {u"evil.html", u""},
        {u"", u""},
        {u"http://", u""},
        {u"http:evil", u""},
        {u"ftp://example.org/", u""},
        {u"\uFF4A\uFF41\uFF56\uFF41\uFF53\uFF43\uFF52\uFF49\uFF50\uFF54:alert(1)", u""},
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromUtf16(c.stored);
        EXPECT_EQ(webLink(stored), QString::fromUtf16(c.link)) << stored.toStdString();
    }
    // The QUrl form accepts only http and https. A local file, javascript and an empty URL are
    // refused.
    EXPECT_TRUE(isWebLink(QUrl(QStringLiteral("https://a.example/x"))));
    EXPECT_FALSE(isWebLink(QUrl::fromLocalFile(QStringLiteral("/tmp/quillery/temp/"))));
    EXPECT_FALSE(isWebLink(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(isWebLink(QUrl()));
}

// A value is fitted to the place its marker has in the markup: an address
// only when it is a web link, nothing where the page would run it.
TEST(PageTemplate, ValuesFitTheirPlaceInTheMarkup)
{
    Fixture f;
    // Each value here is one that markup would run or read as an address; the web record holds
    // real web addresses in Link and Title.
    const TBase hostile = volume({{Item::Link, " JaVaScRiPt:alert(1)"},
                                  {Item::Title, "javascript:alert(1)"},
                                  {Item::Memo, "data:text/html,<script>x</script>"},
                                  {Item::Author1, "alert(1)"},
                                  {Item::SubTitle, "x onerror=alert(1)"},
                                  {Item::Page, "1;alert(1)"}});
    const TBase web = volume({{Item::Link, "https://shop.example.jp/dp/1"}, {Item::Title, "http://a.example/t"}});
    // Each template is filled with both records. In href, src or action, the whole value must be a
    // web link or it is emptied, while an address inside a longer URL or a title attribute is only
    // escaped. In an unquoted attribute, = and blanks also become character references. Event
    // handlers, srcdoc, script and style bodies, and bare positions inside a tag get nothing at
    // all.
    const struct {
        const char* pageTemplate;
        const char* hostile;
        const char* web;
    } cases[] = {
        {"<a href=\"<!--Link-->\">", "<a href=\"\">", "<a href=\"https://shop.example.jp/dp/1/orvenashelf-22/ref=nosim/\">"},
        {"<a HREF = '<!--Title-->'>", "<a HREF = ''>", "<a HREF = 'http://a.example/t'>"},
        {"<a href=<!--Link-->>", "<a href=>", "<a href=https://shop.example.jp/dp/1/orvenashelf-22/ref&#61;nosim/>"},
        {"<img src=\" <!--Memo-->\">", "<img src=\" \">", "<img src=\" \">"},
        {"<form action=\"<!--Title-->\">", "<form action=\"\">", "<form action=\"http://a.example/t\">"},
        {"<a href=\"https://q.example/?t=<!--Title-->\">", "<a href=\"https://q.example/?t=javascript:alert(1)\">",
         "<a href=\"https://q.example/?t=http://a.example/t\">"},
        {"<p title=\"<!--Title-->\"><!--Title--></p>", "<p title=\"javascript:alert(1)\">javascript:alert(1)</p>",
         "<p title=\"http://a.example/t\">http://a.example/t</p>"},
        {"<img alt=<!--SubTitle-->>", "<img alt=x&#32;onerror&#61;alert(1)>", "<img alt=>"},
        {"<p onclick=\"<!--Author1-->\">", "<p onclick=\"\">", "<p onclick=\"\">"},
        {"<iframe srcdoc=\"<!--Memo-->\">", "<iframe srcdoc=\"\">", "<iframe srcdoc=\"\">"},
        {"<script>n=<!--Page-->;</script><!--Page-->", "<script>n=;</script>1;alert(1)", "<script>n=;</script>"},
        {"<style>p{x:<!--Title-->}</style>", "<style>p{x:}</style>", "<style>p{x:}</style>"},
        {"<div <!--SubTitle-->>", "<div >", "<div >"},
    };
    for (const auto& c : cases) {
        const QString pageTemplate = QString::fromUtf8(c.pageTemplate);
        EXPECT_EQ(f.fill(pageTemplate, hostile), QString::fromUtf8(c.hostile)) << c.pageTemplate;
        EXPECT_EQ(f.fill(pageTemplate, web), QString::fromUtf8(c.web)) << c.pageTemplate;
    }
    // The labels follow the same rule.
    f.names.setItemDisplayName(u"Base", 2, QStringLiteral("javascript:alert(1)"));
    // The same label is emptied inside href but shown as text between the tags.
    EXPECT_EQ(f.fill(QStringLiteral("<a href=\"<!--2-->\"><!--2--></a>"), web), "<a href=\"\">javascript:alert(1)</a>");
}
