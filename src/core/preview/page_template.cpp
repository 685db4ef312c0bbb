/*
 * Fills page templates. fillMarkers finds each "<!--...-->" in a template and keeps only value
 * markers from kValueMarkers and label markers whose item is listed in kReplacedLabels. For each
 * one it asks MarkerPlaces where the marker sits and writes what that place allows: escaped text,
 * blanks as character references, a web link, or nothing in code. fillLabelMarkers fills label
 * markers only. FillTemplate fills value markers from a record, and also fills labels when the
 * context carries names.
 */
#include "preview/page_template.h"

#include "collection/item_text.h"
#include "preview/marker_place.h"
#include "preview/shop_link.h"
#include "preview/web_link.h"

#include <algorithm>
#include <array>

namespace quillery {
namespace {

// Chooses how rawValueOf fetches a value and whether forPlace turns its line breaks into "<br>".
enum class ValueForm {
    Plain,
    Breaks,  // a multi-line field: its line breaks become "<br>"
    Volume,  // nothing for the single-volume marker
    Date,    // year "/" month "/" day
    ShopLink,
    Cover,
};

struct ValueMarker {
    QStringView marker;
    int item;
    ValueForm form;
};

// Replaced in this order, each marker everywhere it occurs.
constexpr std::array kValueMarkers{
    ValueMarker{u"<!--ISBN-->", Item::ISBN, ValueForm::Plain},
    ValueMarker{u"<!--Title-->", Item::Title, ValueForm::Plain},
    ValueMarker{u"<!--TitleKana-->", Item::TitleKana, ValueForm::Plain},
    ValueMarker{u"<!--SubTitle-->", Item::SubTitle, ValueForm::Plain},
    ValueMarker{u"<!--Volume-->", Item::Volume, ValueForm::Volume},
    ValueMarker{u"<!--Author1-->", Item::Author1, ValueForm::Plain},
    ValueMarker{u"<!--Author1Kana-->", Item::Author1Kana, ValueForm::Plain},
    ValueMarker{u"<!--Author2-->", Item::Author2, ValueForm::Plain},
    ValueMarker{u"<!--Author2Kana-->", Item::Author2Kana, ValueForm::Plain},
    ValueMarker{u"<!--OtherAuthor-->", Item::OtherAuthor, ValueForm::Breaks},
    ValueMarker{u"<!--KindCD-->", Item::KindCD, ValueForm::Plain},
    ValueMarker{u"<!--Kind-->", Item::Kind, ValueForm::Plain},
    ValueMarker{u"<!--Publication-->", Item::Publication, ValueForm::Plain},
    ValueMarker{u"<!--Labels-->", Item::Labels, ValueForm::Plain},
    ValueMarker{u"<!--Series-->", Item::Series, ValueForm::Plain},
    ValueMarker{u"<!--Size-->", Item::Size, ValueForm::Plain},
    ValueMarker{u"<!--Link-->", Item::Link, ValueForm::ShopLink},
    ValueMarker{u"<!--BaseNote1-->", Item::BaseNote1, ValueForm::Plain},
    ValueMarker{u"<!--BaseNote2-->", Item::BaseNote2, ValueForm::Breaks},
    ValueMarker{u"<!--Purachase-->", Item::Purachase, ValueForm::Plain},
    ValueMarker{u"<!--Price-->", Item::Price, ValueForm::Plain},
    ValueMarker{u"<!--Tax1-->", Item::Tax1, ValueForm::Plain},
    ValueMarker{u"<!--PurchasePrice-->", Item::PurchasePrice, ValueForm::Plain},
    ValueMarker{u"<!--Tax2-->", Item::Tax2, ValueForm::Plain},
    ValueMarker{u"<!--FirstYMD-->", Item::FirstY, ValueForm::Date},
    ValueMarker{u"<!--Edition-->", Item::Edition, ValueForm::Plain},
    ValueMarker{u"<!--EditionYMD-->", Item::EditionY, ValueForm::Date},
    ValueMarker{u"<!--ScheduleYMD-->", Item::ScheduleY, ValueForm::Date},
    ValueMarker{u"<!--Page-->", Item::Page, ValueForm::Plain},
    ValueMarker{u"<!--Memo-->", Item::Memo, ValueForm::Breaks},
    ValueMarker{u"<!--FrontCover-->", Item::FrontCover, ValueForm::Cover},
    ValueMarker{u"<!--DetailsNote1-->", Item::DetailsNote1, ValueForm::Plain},
    ValueMarker{u"<!--DetailsNote2-->", Item::DetailsNote2, ValueForm::Breaks},
    ValueMarker{u"<!--Cavinet-->", Item::Cavinet, ValueForm::Plain},
    ValueMarker{u"<!--LendCavinet-->", Item::LendCavinet, ValueForm::Plain},
    ValueMarker{u"<!--LendYMD-->", Item::LendY, ValueForm::Date},
    ValueMarker{u"<!--Read-->", Item::Read, ValueForm::Plain},
    ValueMarker{u"<!--ReadStartYMD-->", Item::ReadStartY, ValueForm::Date},
    ValueMarker{u"<!--ReadEndYMD-->", Item::ReadEndY, ValueForm::Date},
    ValueMarker{u"<!--Date1YMD-->", Item::Date1Y, ValueForm::Date},
    ValueMarker{u"<!--Date2YMD-->", Item::Date2Y, ValueForm::Date},
    ValueMarker{u"<!--Date3YMD-->", Item::Date3Y, ValueForm::Date},
    ValueMarker{u"<!--Date4YMD-->", Item::Date4Y, ValueForm::Date},
    ValueMarker{u"<!--OtherNote1-->", Item::OtherNote1, ValueForm::Plain},
    ValueMarker{u"<!--OtherNote2-->", Item::OtherNote2, ValueForm::Plain},
    ValueMarker{u"<!--OtherNote3-->", Item::OtherNote3, ValueForm::Breaks},
};

// A label marker is filled only when its item number appears in this list. isReplacedLabel
// searches the list from the start.
constexpr std::array kReplacedLabels{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                     19, 21, 22, 23, 24, 25, 26, 29, 30, 33, 36, 37, 38, 39, 40, 42, 43, 44,
                                     47, 48, 51, 54, 57, 60, 63, 66, 67, 68};

// Takes text that is already escaped, so the "<br>" it adds stays markup.
QString withBreaks(QString escaped)
{
    // Only "\r\n" pairs are replaced: "a\r\nb" gives "a<br>b", while a lone "\n" stays as it is.
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return escaped;
}

// An unquoted attribute value ends at a blank: blanks go in as character
// references, which the browser reads back as blanks inside the value.
QString withBlanksAsReferences(const QString& escaped)
{
    QString out;
    out.reserve(escaped.size());
    for (const QChar c : escaped) {
        // The backtick and '=' are also written as references: a blank becomes "&#32;" and '='
        // becomes "&#61;".
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'`' || c == u'=')
            out += QStringLiteral("&#%1;").arg(int(c.unicode()));
        else
            out += c;
    }
    return out;
}

// `text` in the form its place allows.
QString forPlace(const QString& text, MarkerPlace place, bool breaks)
{
    switch (place) {
    case MarkerPlace::Text:
    // Element content and quoted attribute values get the same escaping, with breaks when asked.
    case MarkerPlace::Attribute: return breaks ? withBreaks(htmlEscaped(text)) : htmlEscaped(text);
    case MarkerPlace::UnquotedValue: return withBlanksAsReferences(htmlEscaped(text));
    // webLink judges the raw text first, and only then is the result escaped.
    case MarkerPlace::AddressStart: return htmlEscaped(webLink(text));
    case MarkerPlace::UnquotedAddressStart: return withBlanksAsReferences(htmlEscaped(webLink(text)));
    // Nothing is written where the page would run the value or read it as a tag.
    case MarkerPlace::Code: return {};
    }
    return {};
}

// The value as stored or shown, before it is fitted to its place.
QString rawValueOf(const TBase& record, const ValueMarker& marker, const PageContext& context)
{
    switch (marker.form) {
    case ValueForm::Plain:
    // A date marker names its year item, and ItemText gives the display form of that item.
    case ValueForm::Date: return ItemText(record, marker.item, ItemForm::Display);
    // Multi-line text is taken as stored; its breaks are handled by forPlace.
    case ValueForm::Breaks: return record.text(marker.item).toString();
    case ValueForm::Volume: {
        const QStringView volume = record.text(Item::Volume);
        // Without item names, `single` is an empty string.
        const QString single = context.names ? context.names->ItemDisplayName(u"BaseSub", 5) : QString();
        return volume == single ? QString() : volume.toString();
    }
    case ValueForm::ShopLink: return ShopLink(record.text(Item::Link), context.shopBaseAddress);
    case ValueForm::Cover: return pageCoverLocation(record, context.cover);
    }
    return {};
}

QString valueOf(const TBase& record, const ValueMarker& marker, MarkerPlace place, const PageContext& context)
{
    const QString raw = rawValueOf(record, marker, context);
    // The cover's location is the program's own: a picture, never a script
    // (page_cover.h); every other value must be a web link to begin an address.
    if (marker.form == ValueForm::Cover && place == MarkerPlace::AddressStart)
        return htmlEscaped(raw);
    if (marker.form == ValueForm::Cover && place == MarkerPlace::UnquotedAddressStart)
        return withBlanksAsReferences(htmlEscaped(raw));
    // A cover location in text or a quoted attribute also has its "\r\n" pairs replaced.
    const bool breaks = marker.form == ValueForm::Breaks || marker.form == ValueForm::Cover;
    return forPlace(raw, place, breaks);
}

const ValueMarker* valueMarkerNamed(QStringView marker)
{
    // Matches the whole marker, "<!--" and "-->" included, with letter case counting.
    for (const ValueMarker& m : kValueMarkers)
        if (m.marker == marker)
            return &m;
    return nullptr;
}

// The item of a label marker ("<!--2-->"), or -1.
int labelItemOf(QStringView marker)
{
    // Drops the 4 characters of "<!--" and the 3 of "-->": "<!--12-->" leaves "12".
    const QStringView number = marker.sliced(4, marker.size() - 7);
    bool ok = false;
    const int item = number.toInt(&ok);
    // Writing the number back must give the same text, so "<!--012-->" and "<!-- 2-->" give -1
    // even though toInt reads 12 or 2.
    return ok && QString::number(item) == number && isReplacedLabel(item) ? item : -1;
}

// One pass over the template: each marker is replaced by what its place in
// the markup allows. Label markers are filled from `names` (when given),
// value markers from `record` (when given); all else is kept as written.
QString fillMarkers(QStringView pageTemplate, const ItemNames* names, const TBase* record, const PageContext& context)
{
    QString page;
    // Leaves a quarter more room than the template, for the text that replacements add.
    page.reserve(pageTemplate.size() + pageTemplate.size() / 4);
    MarkerPlaces places(pageTemplate);
    qsizetype done = 0;
    // Finds each "<!--" from left to right. A comment that is not a marker is skipped, and the
    // search goes on one character after its start.
    for (qsizetype at = pageTemplate.indexOf(u"<!--"); at >= 0; at = pageTemplate.indexOf(u"<!--", at + 1)) {
        const qsizetype end = pageTemplate.indexOf(u"-->", at + 4);
        // A comment that is never closed ends the replacing, and the rest of the template is
        // copied unchanged.
        if (end < 0)
            break;
        const QStringView marker = pageTemplate.sliced(at, end + 3 - at);
        // Value markers are looked for only when there is a record, and label markers only when
        // there are names and the comment is not a value marker.
        const ValueMarker* value = record ? valueMarkerNamed(marker) : nullptr;
        const int label = names && !value ? labelItemOf(marker) : -1;
        if (!value && label < 0)
            continue;
        // `at` only grows, which keeps the rule that MarkerPlaces::at must not be asked for a
        // lower position.
        const MarkerPlace place = places.at(at);
        page += pageTemplate.sliced(done, at - done);
        page += value ? valueOf(*record, *value, place, context) : forPlace(names->itemCaption(label), place, false);
        done = at + marker.size();
        // The next search starts right after the marker: in "<!--Title--><!--ISBN-->", done is 12
        // and the search from 12 finds ISBN.
        at = done - 1;
    }
    page += pageTemplate.sliced(done);
    return page;
}

}  // namespace

bool isReplacedLabel(int item)
{
    return std::find(kReplacedLabels.begin(), kReplacedLabels.end(), item) != kReplacedLabels.end();
}

// Replaces five characters: a<"b becomes a&lt;&quot;b. Everything else, line breaks included, is
// kept.
QString htmlEscaped(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString fillLabelMarkers(QStringView pageTemplate, const ItemNames& names)
{
    // A template with no comment at all is returned as a copy without being scanned.
    if (!pageTemplate.contains(QLatin1String("<!--")))
        return pageTemplate.toString();
    // With no record, only label markers are filled.
    return fillMarkers(pageTemplate, &names, nullptr, PageContext{});
}

QString FillTemplate(QStringView pageTemplate, const TBase* record, const PageContext& context)
{
    // A null record gives an empty page, not the template unfilled.
    if (!record)
        return {};
    // Label markers are also filled when context.names is set.
    return fillMarkers(pageTemplate, context.names, record, context);
}

QString FillTemplate(QStringView pageTemplate, const RecordTable& table, int index, const PageContext& context)
{
    // A negative or too-large index gives an empty page.
    if (index < 0 || size_t(index) >= table.size())
        return {};
    return FillTemplate(pageTemplate, &table[size_t(index)], context);
}

}  // namespace quillery
