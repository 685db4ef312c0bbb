#pragma once
// The template language of the preview and the user thumbnail page. A
// template is HTML with markers written as comments: "<!--n-->" becomes the
// display name of item n, "<!--Title-->" and its kind become the volume's
// values. Values are HTML-escaped before they go in, so a stored text always
// shows as text; the template's own markup is kept as written.

#include "collection/item_names.h"
#include "collection/record.h"
#include "preview/page_cover.h"

#include <QString>
#include <QStringView>

namespace quillery {

// Everything a fill needs besides the template and the record.
struct PageContext {
    const ItemNames* names = nullptr;
    PageCoverPaths cover;   // set relativeToFolder for the user page
    QString shopBaseAddress;  // readShopBaseAddress()
};

// The item numbers whose label marker is replaced; the markers of the others
// stay in the page as comments.
bool isReplacedLabel(int item);

// Escapes the characters HTML gives a meaning to, quotes included, so the
// text is safe in an element and in an attribute.
QString htmlEscaped(QStringView text);

// The template with every label marker replaced by its item's display name.
QString fillLabelMarkers(QStringView pageTemplate, const ItemNames& names);

// The template filled for `record`: the label markers, then the value
// markers. No record (null) gives an empty page.
QString FillTemplate(QStringView pageTemplate, const TBase* record, const PageContext& context);

// The same for the record at `index` of `table`; an index out of range (-1
// for none) gives an empty page.
QString FillTemplate(QStringView pageTemplate, const RecordTable& table, int index, const PageContext& context);

}  // namespace quillery
