#pragma once
// Collection files for tests, written as the program saves them: UTF-16
// with its byte-order mark, CR LF after each line, replaced atomically.

#include "collection/record_line.h"
#include "io/atomic_file.h"
#include "support/test_support.h"

#include <QStringList>
#include <array>
#include <initializer_list>
#include <utility>

namespace quillery::test {

// One record line with the given items filled (item number, text).
inline QString lineWith(std::initializer_list<std::pair<int, QString>> items)
{
    std::array<QString, kLastItem + 1> fields;
    for (const auto& [item, text] : items)
        fields[size_t(item)] = text;
    return recordLineFromFields(fields);
}

inline bool writeCollectionFile(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return bool(writeFileAtomically(path, utf16(text)));
}

}  // namespace quillery::test
