#pragma once
// TDLISBNEntry: the lookup thread of the entry form. For each code it runs
// the plug-ins of the search priority list in turn (or the default
// code-lookup plug-in) and hands each plug-in's results to the form. In
// entry mode the form is the one the user sees; in bulk mode the bulk
// registration drives a hidden form and saves what each code found.
//
// The thread runs the loop and the plug-in workers only. Everything that
// touches a form, a settings file or the lookup result table is a step of
// LookupSteps, made on the window's thread while the thread waits; the
// window's thread never waits for this one. Messages of the plug-in calls
// reach the user the same way.

#include "app/user_messages.h"
#include "plugins/code_lookup.h"
#include "plugins/plugin_registry.h"

#include <QPointer>
#include <QStringList>
#include <QThread>
#include <atomic>

namespace quillery {

enum class LookupMode { Entry, Bulk };

// What the lookup thread asks of the program. Every call comes on the
// thread of the steps' context object, one after the other.
class LookupSteps {
public:
    virtual ~LookupSteps() = default;
    // Once, before the first code: the lookup panel, the candidate dialog.
    virtual void begin() {}
    // Before the plug-ins of `code` run.
    virtual void beginCode(const QString& /*code*/) {}
    // Before plug-in `position` (from 0) of `count` runs.
    virtual void showPlugin(const LookupPlugin& /*plugin*/, int /*position*/, int /*count*/) {}
    // After a plug-in ran: read the exchange file into the lookup result
    // table and merge it. False ends the run (the reason was shown).
    virtual bool takeResults() = 0;
    // After the results were taken: true when every field the fill
    // permissions allow holds a value, so the next plug-ins are not asked.
    virtual bool nothingLeftToFill() { return false; }
    // After the plug-ins of `code` (also after a stop), with each plug-in
    // run and what the host services met during it.
    virtual void endCode(const QString& /*code*/, const QList<PluginAttempt>& /*attempts*/) {}
    // Once at the end, also after a stop or a failure.
    virtual void end() {}
};

// What one run needs, fixed when it starts.
struct LookupRun {
    LookupMode mode = LookupMode::Entry;
    QStringList codes;
    QList<LookupPlugin> plugins;
    bool shopMessage = false;  // see wantsShopMessage
    PluginCallContext context;
};

class TDLISBNEntry : public QThread {
public:
    // `steps` belongs to `stepsContext` (or is it) and is used only while
    // that object lives; `messages` is used on the context's thread only.
    // Delete the thread only once it finished (deleteLater on finished):
    // waiting for it on the window's thread could wait for a step that
    // waits for the window.
    TDLISBNEntry(LookupRun run, LookupSteps& steps, QObject* stepsContext, UserMessages& messages);

    LookupMode mode() const { return run_.mode; }

    // The plug-in being run (from 0) and the number of plug-ins.
    std::atomic<qint32> NowCount{0};
    std::atomic<qint32> MaxCount{0};

protected:
    void run() override;

private:
    // Runs `step` on the context's thread; nothing when the context is gone.
    template <typename Step>
    auto onStepsThread(Step step) -> decltype(step());

    LookupRun run_;
    LookupSteps& steps_;
    QPointer<QObject> stepsContext_;
    UserMessages& messages_;
};

// The code list of a code field: comma text, so commas and white space
// separate codes and double quotes group.
QStringList lookupCodeList(const QString& codeField);

}  // namespace quillery
