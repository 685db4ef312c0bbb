// The template filler of the preview and the user page, with any values in
// a volume's items and in the item names, on templates that put markers in
// every kind of place. What must hold: no value adds markup (the page keeps
// the template's own tags, quotes and brackets), no value reaches a script
// or an event handler, and every address in the page is a web address, a
// local file or a relative path: never a script link.

#include "collection/item_names.h"
#include "fuzz_support.h"
#include "io/text_codec.h"
#include "preview/page_template.h"

#include <QRegularExpression>
#include <array>

using namespace quillery;

namespace {

constexpr std::array<const char16_t*, 3> kTemplates{
    // The places the default template uses.
    u"<html><head><title>Quillery</title></head><body>"
    u"<div class=\"cover\"><a href=\"<!--Link-->\"><img src=\"<!--FrontCover-->\" alt=\"<!--38-->\"></a></div>"
    u"<table><tr><td><!--2--></td><td><!--Title--></td></tr><tr><td><!--1--></td><td><!--ISBN--></td></tr>"
    u"<tr><td><!--22--></td><td><!--Price-->（<!--23-->：<!--Tax1-->）</td></tr></table>"
    u"<div class=\"memo\"><!--Memo--></div></body></html>",
    // Every kind of place a user's template may put a value in.
    u"<a href=<!--Link-->>u</a><a HREF = '<!--Title-->'>s</a><a href=\"<!--Memo-->\">m</a>"
    u"<img src=<!--FrontCover--> alt=<!--SubTitle-->><img src='<!--OtherNote1--><!--OtherNote2-->'>"
    u"<a href=\"https://example.org/?q=<!--Title-->\">q</a><a href=\"<!--17--><!--Link-->\">l</a>"
    u"<form action=\"<!--BaseNote1-->\"><button formaction=<!--BaseNote2-->>b</button></form>"
    u"<p onclick=\"<!--Author1-->\" title=\"<!--Author2-->\" style=\"x:<!--Series-->\"><!--OtherAuthor--></p>"
    u"<iframe srcdoc=\"<!--Publication-->\"></iframe><div <!--Labels-->>t</div>"
    u"<script>var t = '<!--Title-->'; var n = <!--Page-->;</script><style>p{x:<!--Size-->}</style>"
    u"<textarea><!--DetailsNote2--></textarea><svg><a xlink:href=\"<!--DetailsNote1-->\">x</a></svg>"
    u"<!-- <!--Kind--> --><video poster=\"<!--Cavinet-->\"></video><object data=<!--LendCavinet-->></object>",
    // Markers straddling tags and broken markup.
    u"<a href=\"<!--Link-->\" <b title=<!--Title-->><!--Memo--><a href=\"x\"<!--OtherNote3-->></a"
    u"<img src=\"<!--FrontCover-->"};

// What a browser reads an attribute value as: character references decoded
// (as the filler writes them), blanks and controls at the ends and tabs and
// line breaks within dropped.
QString asAddress(QString value)
{
    static const QRegularExpression numeric(QStringLiteral("&#(\\d+);"));
    QString out;
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(value); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += value.sliced(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toInt()));
        last = m.capturedEnd();
    }
    out += value.sliced(last);
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    out.remove(u'\t').remove(u'\n').remove(u'\r');
    while (!out.isEmpty() && out.front().unicode() <= 0x20)
        out.remove(0, 1);
    return out;
}

// A browser would take the text before the first ":" for a scheme when no
// "/", "?" or "#" comes before it.
bool isSafeAddress(const QString& value)
{
    const QString address = asAddress(value);
    const qsizetype colon = address.indexOf(u':');
    if (colon < 0)
        return true;
    for (const QChar c : address.first(colon))
        if (c == u'/' || c == u'?' || c == u'#' || c == u'\\')
            return true;
    const QString scheme = address.first(colon).toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"file";
}

struct Shape {
    qsizetype brackets = 0;  // "<" and ">"
    qsizetype quotes = 0;    // '"' and "'"
    QStringList code;        // event handlers, scripts, styles, srcdoc
    bool operator==(const Shape&) const = default;
};

Shape shapeOf(QString page)
{
    // As the page's file holds it: a lone surrogate of a value becomes a
    // replacement character (and would make every pattern below fail).
    page = QString::fromUtf8(page.toUtf8());
    page.remove(QStringLiteral("<br>"));
    Shape s;
    for (const QChar c : page) {
        s.brackets += c == u'<' || c == u'>';
        s.quotes += c == u'"' || c == u'\'';
    }
    static const QRegularExpression code(
        QStringLiteral("(?i)(srcdoc\\s*=\\s*\"[^\"]*\"|<script>.*?</script>|<style>.*?</style>)"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = code.globalMatch(page); it.hasNext();)
        s.code.append(it.next().captured(1));
    // Event handlers are attributes of tags: text inside a quoted value (a
    // cover path that reads "onerror=") is not one, so values are emptied
    // first; nor is text between tags or in a comment.
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    static const QRegularExpression handler(QStringLiteral("(?i)(\\bon\\w+\\s*=)"));
    const QString attributes =
        QString(page).replace(comment, QStringLiteral("<!---->")).replace(quoted, QStringLiteral("\"\""));
    for (auto tags = tag.globalMatch(attributes); tags.hasNext();) {
        const QString inTag = tags.next().captured(0);
        for (auto it = handler.globalMatch(inTag); it.hasNext();)
            s.code.append(it.next().captured(1));
    }
    return s;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Reads the tags of the page as a browser does (names, quoted and unquoted
// values) and checks the value of every attribute that holds an address.
void checkAddresses(const QString& page)
{
    static const QStringList addressAttributes{
        QStringLiteral("href"), QStringLiteral("src"),        QStringLiteral("action"), QStringLiteral("formaction"),
        QStringLiteral("poster"), QStringLiteral("data"), QStringLiteral("background"), QStringLiteral("cite"),
        QStringLiteral("xlink:href")};
    const qsizetype n = page.size();
    for (qsizetype i = page.indexOf(u'<'); i >= 0 && i < n; i = page.indexOf(u'<', i)) {
        ++i;
        if (i >= n || !page[i].isLetter())
            continue;
        while (i < n && !isBlank(page[i]) && page[i] != u'>' && page[i] != u'/')
            ++i;
        while (i < n && page[i] != u'>') {
            if (isBlank(page[i]) || page[i] == u'/') {
                ++i;
                continue;
            }
            const qsizetype nameStart = i;
            while (i < n && !isBlank(page[i]) && page[i] != u'=' && page[i] != u'>' && page[i] != u'/')
                ++i;
            const QString name = page.sliced(nameStart, i - nameStart).toLower();
            while (i < n && isBlank(page[i]))
                ++i;
            if (i >= n || page[i] != u'=')
                continue;
            ++i;
            while (i < n && isBlank(page[i]))
                ++i;
            QString value;
            if (i < n && (page[i] == u'"' || page[i] == u'\'')) {
                const QChar quote = page[i++];
                const qsizetype end = page.indexOf(quote, i);
                value = page.sliced(i, (end < 0 ? n : end) - i);
                i = end < 0 ? n : end + 1;
            } else {
                const qsizetype start = i;
                while (i < n && !isBlank(page[i]) && page[i] != u'>')
                    ++i;
                value = page.sliced(start, i - start);
            }
            if (addressAttributes.contains(name))
                FUZZ_CHECK(isSafeAddress(value));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QString text = decodeText(fuzz::bytesOf(data + 1, size - 1));
    // Fields separated by U+0001, in item order; the last two name items 2 and 38.
    const QStringList fields = text.split(u'\x01');
    TBase record;
    for (int item = 1; item <= kLastItem && item <= fields.size(); ++item)
        record.setText(item, fields[item - 1]);
    ItemNames names;
    if (fields.size() > kLastItem + 1) {
        names.setItemDisplayName(u"Base", 2, fields[kLastItem]);
        names.setItemDisplayName(u"Details", 12, fields[kLastItem + 1]);
    }

    const QString folder = fuzz::scratchFolder();
    PageContext context;
    context.names = &names;
    context.cover = {folder + QStringLiteral("/data/"), folder + QStringLiteral("/ImageCache/"),
                     folder + QStringLiteral("/temp/noimage.jpg"),
                     data[0] & 1 ? folder + QStringLiteral("/site") : QString()};
    context.shopBaseAddress = QStringLiteral("shop.example.jp/");

    const QString pageTemplate = QString::fromUtf16(kTemplates[(data[0] >> 1) % kTemplates.size()]);
    const QString page = FillTemplate(pageTemplate, &record, context);
    const QString empty = FillTemplate(pageTemplate, std::make_unique<TBase>().get(), context);
    FUZZ_CHECK(shapeOf(page) == shapeOf(empty));
    checkAddresses(page);
    return 0;
}
