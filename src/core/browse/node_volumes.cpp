#include "browse/node_volumes.h"

namespace quillery {

std::vector<int> volumesOfPath(const RecordTable& table, const NodePath& path)
{
    std::vector<int> volumes;
    for (size_t r = 0; r < table.size(); ++r)
        if (volumeMatchesPath(table, int(r), path))
            volumes.push_back(int(r));
    return volumes;
}

std::vector<int> volumesOfTitle(const RecordTable& table, int record, const NodePath& path,
                                const TitleIdentity& identity)
{
    std::vector<int> volumes;
    if (record < 0 || size_t(record) >= table.size())
        return volumes;
    const TBase& title = table[size_t(record)];
    const std::vector<int> items = identity.items();
    auto sameTitle = [&](const TBase& v) {
        for (int item : items)
            if (v.text(item) != title.text(item))
                return false;
        return true;
    };
    // The identity check is a few text comparisons; the grouping keys of the
    // path are computed only for the title's own volumes.
    for (size_t r = 0; r < table.size(); ++r)
        if (sameTitle(table[r]) && volumeMatchesPath(table, int(r), path))
            volumes.push_back(int(r));
    return volumes;
}

}  // namespace quillery
