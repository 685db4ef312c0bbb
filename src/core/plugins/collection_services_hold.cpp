/*
 * Process-wide atomics back every hold; the refusal flag resets only when the outermost hold
 * begins, whatever thread that is on.
 */
#include "plugins/collection_services_hold.h"

#include <atomic>

namespace quillery {
namespace {

std::atomic<int> holds{0};
std::atomic<bool> refused{false};

}  // namespace

CollectionServicesHold::CollectionServicesHold()
{
    // Nested holds leave it set, so a run reports once.
    if (holds.fetch_add(1) == 0)
        refused.store(false);
}

CollectionServicesHold::~CollectionServicesHold()
{
    holds.fetch_sub(1);
}

bool CollectionServicesHold::active()
{
    return holds.load() > 0;
}

bool CollectionServicesHold::firstRefusal()
{
    return !refused.exchange(true);
}

}  // namespace quillery
