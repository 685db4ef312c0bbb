#pragma once
// While a lookup or a bulk run is going, or the bulk registration's
// candidates are on the page, the collection must stay bound to the file it
// is bound to: a reload of the data folder (RefreshFunc) would point it back
// at the collection file under the run, and the remaining candidates would
// be saved straight into the collection; an import (InportFunc) would write
// the collection while the run works on it. So these two host services are
// refused while any hold lives. Each run holds one for its length; holds
// nest and may live on any thread.

namespace quillery {

class CollectionServicesHold {
public:
    CollectionServicesHold();
    ~CollectionServicesHold();
    CollectionServicesHold(const CollectionServicesHold&) = delete;
    CollectionServicesHold& operator=(const CollectionServicesHold&) = delete;

    // Whether any hold lives now.
    static bool active();
    // True for the first refusal since the outermost hold began, so that a
    // plug-in asking for every code is reported once per run.
    static bool firstRefusal();
};

}  // namespace quillery
