/*
 * Runs the code fetch and the bulk lookup on their own QThreads. Each run() wraps the page in
 * WindowThreadView and the messages in WindowThreadMessages, so every call reaches the window's
 * thread. It then stores the outcome of runCodeFetch or runBulkLookup for the window to read once
 * the thread has finished. The fetch thread also puts a CountingView in front, so NowCount and
 * MaxCount follow the progress the fetch shows.
 */
#include "bulk/bulk_threads.h"

#include "app/window_thread.h"

namespace quillery {
namespace {

// The page as the thread reaches it: every call made on the window's thread.
class WindowThreadView : public BulkRunView {
public:
    WindowThreadView(BulkRunView& view, QObject* context) : view_(view), context_(context) {}
    void showPlugin(const QString& name) override
    {
        // The lambda captures `name` by reference, which holds only because each page call waits
        // until the page has done it.
        onThreadOf(context_.data(), [&] { view_.showPlugin(name); });
    }
    void showProgress(int current, int maximum) override
    {
        onThreadOf(context_.data(), [&] { view_.showProgress(current, maximum); });
    }
    void appendCodes(const QStringList& codes) override
    {
        onThreadOf(context_.data(), [&] { view_.appendCodes(codes); });
    }

private:
    BulkRunView& view_;
    // Becomes null if the window object is destroyed, and data() then hands null to onThreadOf.
    QPointer<QObject> context_;
};

// Counts the progress the fetch shows, for whoever watches the thread.
class CountingView : public BulkRunView {
public:
    CountingView(BulkRunView& view, TDLISBMSearch& thread) : view_(view), thread_(thread) {}
    void showPlugin(const QString& name) override { view_.showPlugin(name); }
    void showProgress(int current, int maximum) override
    {
        // NowCount counts the steps already done: progress (1, n) gives 0 of n, and (3, 5) gives 2
        // of 5.
        thread_.NowCount = current - 1;
        thread_.MaxCount = maximum;
        view_.showProgress(current, maximum);
    }
    void appendCodes(const QStringList& codes) override { view_.appendCodes(codes); }

private:
    BulkRunView& view_;
    TDLISBMSearch& thread_;
};

}  // namespace

TDLISBMSearch::TDLISBMSearch(CodeFetchRequest request, CodeFetchPlugin plugin, PluginCallContext context,
                             BulkRunView& view, UserMessages& messages, QObject* windowContext)
    : request_(std::move(request)), plugin_(std::move(plugin)), context_(std::move(context)), view_(view),
      messages_(messages), window_(windowContext)
{
}

void TDLISBMSearch::run()
{
    WindowThreadView onWindow(view_, window_.data());
    // The order matters: counting happens on this thread, then WindowThreadView forwards each call
    // to the window.
    CountingView counting(onWindow, *this);
    WindowThreadMessages messages(messages_, window_.data());
    outcome = runCodeFetch(request_, plugin_, context_, messages, counting);
    // Chk is set only after the whole fetch, so it stays false while the thread works and whenever
    // no worker call ran.
    Chk = outcome.ran;
}

TDLISBNLump::TDLISBNLump(QStringList codes, BulkLookupPlugin plugin, PluginCallContext context, BulkRunView& view,
                         UserMessages& messages, QObject* windowContext, QStringList keptLines)
    : codes_(std::move(codes)), keptLines_(std::move(keptLines)), plugin_(std::move(plugin)), context_(std::move(context)), view_(view),
      messages_(messages), window_(windowContext)
{
}

void TDLISBNLump::run()
{
    WindowThreadView onWindow(view_, window_.data());
    WindowThreadMessages messages(messages_, window_.data());
    // No CountingView here, because TDLISBNLump has no counters to keep.
    outcome = runBulkLookup(codes_, plugin_, context_, messages, onWindow, keptLines_);
}

}  // namespace quillery
