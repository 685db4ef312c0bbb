// The entry form's lookup thread: the plug-ins run on it in order, every
// step comes on the window's thread, and a stop or a broken plug-in ends or
// skips the way the form relies on.

#include "app/stop_flag.h"
#include "collection/collection_store.h"
#include "collection/record_line.h"
#include "plugin_test_support.h"
#include "plugins/entry_lookup_thread.h"
#include "plugins/lookup_state.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Makes a QCoreApplication on the first call only if none exists yet, and otherwise returns the
// one already there. The QEventLoop in runToEnd needs one to run.
QCoreApplication& application()
{
    // argc and argv are static because QCoreApplication keeps references to them for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // The application is never deleted and lives until the process exits. When another test
    // already created one, the pointer stays null and nothing new is built.
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    return *QCoreApplication::instance();
}

// Builds one record line in which every field is empty except the ones given by item number. The
// text arrives as UTF-8 and the line ends in CRLF. For example, {{Item::Title, "x"}} gives a line
// with only the title field set.
QByteArray recordWith(std::initializer_list<std::pair<int, const char*>> values)
{
    // kLastItem + 1 slots, so every item number from 0 to kLastItem indexes a field. The items
    // passed in must lie in that range.
    std::array<QString, kLastItem + 1> fields;
    for (const auto& [item, text] : values)
        fields[size_t(item)] = QString::fromUtf8(text);
    return recordLineFromFields(fields).toUtf8() + "\r\n";
}

// Records the steps in order, checking that each comes on the window's
// thread, and merges what each plug-in found into `title`/`author` the way
// the form does: empty ones only.
class RecordingSteps : public QObject, public LookupSteps {
public:
    explicit RecordingSteps(const QString& exchangeFile, UserMessages& messages)
        : exchange_(exchangeFile), messages_(messages)
    {
    }
    void begin() override { note(QStringLiteral("begin")); }
    void beginCode(const QString& code) override { note(QStringLiteral("code ") + code); }
    void showPlugin(const LookupPlugin& plugin, int position, int count) override
    {
        note(QStringLiteral("%1 %2/%3").arg(plugin.showName).arg(position).arg(count));
    }
    // Loads whatever a plug-in left in the exchange file. A load failure is passed back to the
    // lookup thread as false. Only the first record counts, and it fills title and author only
    // while they are still empty.
    bool takeResults() override
    {
        RecordTable found;
        if (!LoadExchangeRecords(exchange_, found, messages_))
            return false;
        note(QStringLiteral("found %1").arg(found.size()));
        if (!found.empty()) {
            if (title.isEmpty())
                title = found.front().text(Item::Title).toString();
            if (author.isEmpty())
                author = found.front().text(Item::Author1).toString();
        }
        // Setting the stop flag right after the first plug-in's results lets a test check that the
        // thread stops before the next plug-in and the next code.
        if (stopAfterFirstResults)
            processStopFlag().set();
        return true;
    }
    // Each code overwrites the attempts of the one before, so only the last code's attempts are
    // kept.
    void endCode(const QString& code, const QList<PluginAttempt>& attempts) override
    {
        note(QStringLiteral("end code ") + code);
        lastAttempts = attempts;
    }
    void end() override { note(QStringLiteral("end")); }

    QStringList steps;
    QList<PluginAttempt> lastAttempts;
    QString title;
    QString author;
    bool offThread = false;
    bool stopAfterFirstResults = false;

private:
    void note(const QString& step)
    {
        // Compares against the thread this object lives on, which is the test's thread. Because of
        // the |=, one step from any other thread leaves offThread true for good.
        offThread |= QThread::currentThread() != thread();
        steps.append(step);
    }
    QString exchange_;
    UserMessages& messages_;
};

class EntryLookupThreadTest : public ::testing::Test {
protected:
    // The application must exist before any QEventLoop runs. The stop flag is shared by the whole
    // process, so a stop left over from an earlier test would otherwise end this run early.
    void SetUp() override
    {
        application();
        processStopFlag().clear();
    }
    void TearDown() override { processStopFlag().clear(); }

    // A plug-in entry holds its file in the installed plug-in folder, a fixed entry point name,
    // and the name the steps show.
    LookupPlugin plugin(const QString& file, const QString& name) const
    {
        return {folders.plugins + file, QStringLiteral("DownlaodFunc"), name};
    }
    // Runs the thread to its end while this thread serves its steps.
    void runToEnd(LookupRun run, RecordingSteps& steps)
    {
        // The run's context points at this test's data and exchange folders.
        run.context = {folders.data, folders.exchange};
        // steps is passed twice: once as the interface the thread calls, and once as a QObject
        // that lives on this thread.
        TDLISBNEntry thread(std::move(run), steps, &steps, messages);
        QEventLoop loop;
        // The connection is made before start(), so a thread that finishes quickly cannot signal
        // before the loop is listening. While the loop runs, steps delivered to this thread are
        // served.
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
        thread.start();
        loop.exec();
        // QThread::finished is emitted just before the thread returns. The thread is therefore
        // waited on, with a 10-second deadline, before its counters are read or it is destroyed.
        ASSERT_TRUE(thread.wait(QDeadlineTimer(10000)));
        // After the two-plug-in run these are 1 and 2, because the last position shown counts from
        // 0 ("二 1/2").
        last = {thread.NowCount.load(), thread.MaxCount.load()};
    }

    PluginFolders folders;
    RecordingMessages messages;
    std::pair<int, int> last;
};

// first.rec sets the title. second.rec's title is dropped because the title is no longer empty,
// but its author fills the author that first.rec left empty.
TEST_F(EntryLookupThreadTest, LaterPluginsFillWhatEarlierOnesLeftEmpty)
{
    folders.install(QStringLiteral("record_first"), QStringLiteral("first.so"));
    folders.install(QStringLiteral("record_second"), QStringLiteral("second.so"));
    writeFile(folders.data + QStringLiteral("first.rec"), recordWith({{Item::Title, "一番目の書名"}}));
    writeFile(folders.data + QStringLiteral("second.rec"),
              recordWith({{Item::Title, "二番目の書名"}, {Item::Author1, "二番目の著者"}}));
    RecordingSteps steps(folders.exchange, messages);

    runToEnd({LookupMode::Entry, {QStringLiteral("9784062630863")},
              {plugin(QStringLiteral("first.so"), QStringLiteral("一")), plugin(QStringLiteral("second.so"), QStringLiteral("二"))},
              false, {}},
             steps);

    EXPECT_FALSE(steps.offThread);
    EXPECT_EQ(steps.steps, (QStringList{"begin", "code 9784062630863", "一 0/2", "found 1", "二 1/2", "found 1",
                                        "end code 9784062630863", "end"}));
    EXPECT_EQ(steps.title, QStringLiteral("一番目の書名"));
    EXPECT_EQ(steps.author, QStringLiteral("二番目の著者"));
    EXPECT_EQ(last, std::make_pair(1, 2));
    EXPECT_TRUE(messages.messages.isEmpty());
}

// gone.so yields exactly one message, which names the file. second.so still runs, so
// folders.runs() holds only its entry as name|code.
TEST_F(EntryLookupThreadTest, UnloadablePluginIsReportedOnTheWindowThreadAndTheNextRuns)
{
    folders.install(QStringLiteral("record_second"), QStringLiteral("second.so"));
    writeFile(folders.data + QStringLiteral("second.rec"), recordWith({{Item::Author1, "著者"}}));
    RecordingSteps steps(folders.exchange, messages);

    runToEnd({LookupMode::Entry, {QStringLiteral("9784062630863")},
              {plugin(QStringLiteral("gone.so"), QStringLiteral("消えた")), plugin(QStringLiteral("second.so"), QStringLiteral("二"))},
              false, {}},
             steps);

    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("DLLがありません。")));
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("gone.so")));
    EXPECT_EQ(steps.author, QStringLiteral("著者"));
    EXPECT_EQ(folders.runs(), (QStringList{"second|9784062630863"}));
}

// After first.so's results the stop flag is set. The second plug-in is still shown ("二 1/2"), but
// it never runs and gives no "found" step, and the second code never begins.
TEST_F(EntryLookupThreadTest, StopEndsTheRunBeforeTheNextPluginAndTheNextCode)
{
    folders.install(QStringLiteral("record_first"), QStringLiteral("first.so"));
    folders.install(QStringLiteral("record_second"), QStringLiteral("second.so"));
    writeFile(folders.data + QStringLiteral("first.rec"), recordWith({{Item::Title, "書名"}}));
    RecordingSteps steps(folders.exchange, messages);
    steps.stopAfterFirstResults = true;

    runToEnd({LookupMode::Entry, {QStringLiteral("9784062630863"), QStringLiteral("9784062144490")},
              {plugin(QStringLiteral("first.so"), QStringLiteral("一")), plugin(QStringLiteral("second.so"), QStringLiteral("二"))},
              false, {}},
             steps);

    EXPECT_EQ(folders.runs(), (QStringList{"first|9784062630863"}));
    EXPECT_EQ(steps.steps, (QStringList{"begin", "code 9784062630863", "一 0/2", "found 1", "二 1/2",
                                        "end code 9784062630863", "end"}));
}

// lookupCodeList splits the field into two codes, and first.so runs once for each in turn. The
// flag's state after a run follows the run's fourth value whatever it was before: false clears it
// and true sets it.
TEST_F(EntryLookupThreadTest, EachCodeOfTheFieldRunsInTurnAndTheShopFlagFollowsTheRun)
{
    folders.install(QStringLiteral("record_first"), QStringLiteral("first.so"));
    RecordingSteps steps(folders.exchange, messages);
    processShopMessageFlag().set();

    runToEnd({LookupMode::Entry, lookupCodeList(QStringLiteral("9784062630863 9784062144490")),
              {plugin(QStringLiteral("first.so"), QStringLiteral("一"))}, false, {}},
             steps);
    EXPECT_EQ(folders.runs(), (QStringList{"first|9784062630863", "first|9784062144490"}));
    EXPECT_FALSE(processShopMessageFlag().isSet());

    runToEnd({LookupMode::Entry, {QStringLiteral("9784062630863")}, {plugin(QStringLiteral("first.so"), QStringLiteral("一"))},
              true, {}},
             steps);
    EXPECT_TRUE(processShopMessageFlag().isSet());
    // The flag belongs to the whole process, so it is cleared for the tests that follow.
    processShopMessageFlag().clear();
}

TEST(LookupCodeListTest, SplitsLikeCommaText)
{
    EXPECT_EQ(lookupCodeList(QStringLiteral("9784062630863")), (QStringList{"9784062630863"}));
    // Spaces and commas both separate codes, and runs of either give no empty entries.
    EXPECT_EQ(lookupCodeList(QStringLiteral(" a, b  c ")), (QStringList{"a", "b", "c"}));
    // Double quotes keep a space inside one code, and the empty entry between the two commas is
    // dropped.
    EXPECT_EQ(lookupCodeList(QStringLiteral("\"a b\",,c")), (QStringList{"a b", "c"}));
    EXPECT_TRUE(lookupCodeList(QString()).isEmpty());
}

TEST(ShopMessageRuleTest, DefaultPluginOrASingleShopPlugin)
{
    const auto list = [](std::initializer_list<const char*> files) {
        QList<TDLLSet> plugins;
        for (const char* f : files) {
            TDLLSet p;
            p.FilePath = QString::fromUtf8(f);
            plugins.append(p);
        }
        return plugins;
    };
    // An empty plug-in list wants the shop message. One plug-in wants it only when its file name
    // matches exactly, so a capital first letter fails. Two plug-ins never want it, even when one
    // of them matches.
    EXPECT_TRUE(wantsShopMessage({}));
    EXPECT_TRUE(wantsShopMessage(list({"amazon_jp.so"})));
    EXPECT_FALSE(wantsShopMessage(list({"Amazon_jp.so"})));
    EXPECT_FALSE(wantsShopMessage(list({"amazon_jp.so", "openbd_lookup.so"})));
    EXPECT_FALSE(wantsShopMessage(list({"openbd_lookup.so"})));
}

}  // namespace
