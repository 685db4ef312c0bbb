#pragma once
// Tables of volumes built from a few fields each, for the browsing tests.

#include "collection/record_line.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace quillery::test {

using Fields = std::vector<std::pair<int, QString>>;

inline RecordTable tableOf(const std::vector<Fields>& volumes)
{
    RecordTable table(volumes.size());
    for (size_t i = 0; i < volumes.size(); ++i) {
        std::array<QString, kLastItem + 1> fields;
        for (const auto& [item, text] : volumes[i])
            fields[size_t(item)] = text;
        ParseRecordLine(int(i), table[i], recordLineFromFields(fields));
    }
    return table;
}

}  // namespace quillery::test
