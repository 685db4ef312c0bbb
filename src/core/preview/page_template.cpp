#include "preview/page_template.h"

#include "collection/item_text.h"
#include "preview/shop_link.h"

#include <algorithm>
#include <array>

namespace quillery {
namespace {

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

constexpr std::array kReplacedLabels{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                     19, 21, 22, 23, 24, 25, 26, 29, 30, 33, 36, 37, 38, 39, 40, 42, 43, 44,
                                     47, 48, 51, 54, 57, 60, 63, 66, 67, 68};

QString withBreaks(QString escaped)
{
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return escaped;
}

QString valueOf(const TBase& record, const ValueMarker& marker, const PageContext& context)
{
    switch (marker.form) {
    case ValueForm::Plain:
    case ValueForm::Date:
        return htmlEscaped(ItemText(record, marker.item, ItemForm::Display));
    case ValueForm::Breaks:
        return withBreaks(htmlEscaped(record.text(marker.item)));
    case ValueForm::Volume: {
        const QStringView volume = record.text(Item::Volume);
        const QString single = context.names ? context.names->ItemDisplayName(u"BaseSub", 5) : QString();
        return volume == single ? QString() : htmlEscaped(volume);
    }
    case ValueForm::ShopLink:
        return htmlEscaped(ShopLink(record.text(Item::Link), context.shopBaseAddress));
    case ValueForm::Cover:
        return withBreaks(htmlEscaped(pageCoverLocation(record, context.cover)));
    }
    return {};
}

}  // namespace

bool isReplacedLabel(int item)
{
    return std::find(kReplacedLabels.begin(), kReplacedLabels.end(), item) != kReplacedLabels.end();
}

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
    QString page = pageTemplate.toString();
    if (!page.contains(QLatin1String("<!--")))
        return page;
    for (const int item : kReplacedLabels)
        page.replace(QStringLiteral("<!--%1-->").arg(item), htmlEscaped(names.itemCaption(item)));
    return page;
}

QString FillTemplate(QStringView pageTemplate, const TBase* record, const PageContext& context)
{
    if (!record)
        return {};
    QString page = context.names ? fillLabelMarkers(pageTemplate, *context.names) : pageTemplate.toString();
    for (const ValueMarker& marker : kValueMarkers)
        if (page.contains(marker.marker))
            page.replace(marker.marker.toString(), valueOf(*record, marker, context));
    return page;
}

QString FillTemplate(QStringView pageTemplate, const RecordTable& table, int index, const PageContext& context)
{
    if (index < 0 || size_t(index) >= table.size())
        return {};
    return FillTemplate(pageTemplate, &table[size_t(index)], context);
}

}  // namespace quillery
