#pragma once
// The one table a run ends with: each figure, its floor or peer, the ratio,
// and the goal it is held to. Figures come from the reporter below, which
// keeps the time of every repetition; the table uses the best of them.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace quillery::bench {

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    struct Figure {
        std::vector<double> milliseconds;
        std::map<std::string, double> counters;
        std::string error;
    };
    // By measure name ("load/100000").
    std::map<std::string, Figure> figures;
};

// The table for every size measured, as Markdown; the load-only sizes get
// the rows of the load alone.
std::string goalTable(const RecordingReporter& results, const std::vector<int>& sizes,
                      const std::vector<int>& loadOnlySizes);

}  // namespace quillery::bench
