#pragma once
// The property the lookups' mappings keep for the kana fields, shared by
// their fuzz targets.

#include "collection/item_grouping.h"

#include <QString>
#include <QStringView>

namespace quillery::fuzz {

// A reading in the kana fields' form: no hiragana, and no katakana that
// has a half-width form.
inline bool inKanaFieldForm(QStringView reading)
{
    for (QChar c : reading) {
        const char16_t u = c.unicode();
        if (u >= 0x3041 && u <= 0x3096)
            return false;
        if (u >= 0x30A1 && u <= 0x30FC && halfWidthFold(QString(c)) != QString(c))
            return false;
    }
    return true;
}

}  // namespace quillery::fuzz
