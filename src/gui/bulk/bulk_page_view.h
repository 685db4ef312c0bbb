#pragma once
// The bulk registration page as a run shows itself on it: the plug-in label,
// the progress bar with its count, and the code list. Called on the window's
// thread only.

#include "bulk/bulk_run_view.h"

namespace quillery::gui {

class MainPages;

class BulkPageView : public BulkRunView {
public:
    explicit BulkPageView(MainPages& pages) : pages_(pages) {}

    void showPlugin(const QString& name) override;
    // The wait window's rule: a maximum of 0 leaves bar and count alone.
    void showProgress(int current, int maximum) override;
    void appendCodes(const QStringList& codes) override;
    // Bar at 0, count and label empty.
    void resetProgress();
    // The summary box beside the codes; an empty text hides it.
    void showSummary(const QString& text);

private:
    MainPages& pages_;
};

}  // namespace quillery::gui
