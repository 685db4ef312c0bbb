#include "stats/chart_scale.h"

namespace quillery {

ChartScale chartScale(qint64 highest)
{
    constexpr qint64 kMostSteps = 5;
    highest = qMax<qint64>(highest, 1);
    // The smallest step of the form 1, 2 or 5 × 10^k that reaches `highest`
    // in kMostSteps steps.
    qint64 step = 1;
    for (qint64 power = 1;; power *= 10) {
        bool found = false;
        for (qint64 factor : {1, 2, 5}) {
            if (factor * power * kMostSteps >= highest) {
                step = factor * power;
                found = true;
                break;
            }
        }
        if (found || power > highest)
            break;
    }
    const qint64 steps = (highest + step - 1) / step;
    return {steps * step, step};
}

}  // namespace quillery
