#pragma once
// What the core asks of whoever hosts it (the main window, the command-line
// tool, a test): rebuild everything from disk, show the collection stamp,
// refresh the views. The core calls out; it does not know who listens.

#include <QString>

namespace quillery {

class AppHost {
public:
    virtual ~AppHost() = default;
    // The main load sequence: rebuild all data-folder state from disk.
    virtual void runMainLoad() = 0;
    // The status bar's first panel: "更新 ： " + stamp.
    virtual void showCollectionStamp(const QString& stamp) = 0;
    // The main refresh of the views after a change of the collection.
    virtual void mainRefresh() {}
    // The find list holds record numbers of a collection that is gone.
    virtual void clearFindList() {}
    // Views holding record numbers must drop them: the table is being replaced.
    virtual void discardViews() {}
};

// A host for tools that have no views: the main load sequence reloads the
// collection and nothing else.
class NullAppHost : public AppHost {
public:
    void runMainLoad() override {}
    void showCollectionStamp(const QString&) override {}
};

}  // namespace quillery
