// Every write the program makes may be cut off by a crash or a kill at any
// moment. These tests kill real processes with SIGKILL at random moments
// while they rewrite a large collection, a settings file or a line file, and
// check that the file left behind is always the whole old or the whole new
// one.
//
// QUILLERY_CRASH_TRIALS raises the number of kills per case (and lifts the
// time bound) for a longer run than the one CI makes.

#include "collection/collection_store.h"
#include "core/collection/collection_test_support.h"
#include "robustness_support.h"
#include "settings/ini_file.h"
#include "settings/line_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

using namespace quillery;
using namespace quillery::test;
using namespace std::chrono;

namespace {

constexpr int kCollectionSize = 20000;

int trialsPerCase()
{
    const int wanted = qEnvironmentVariableIntValue("QUILLERY_CRASH_TRIALS");
    return wanted > 0 ? wanted : 40;
}

// CI keeps each case short; a requested number of trials runs in full.
milliseconds timeBoundPerCase()
{
    return qEnvironmentVariableIsSet("QUILLERY_CRASH_TRIALS") ? hours(24) : seconds(25);
}

struct Outcome {
    int trials = 0;
    int killedMidway = 0;
    int leftOld = 0;
    int leftNew = 0;
    int leftOther = 0;
    int strayTemporaryFiles = 0;
};

void report(const char* what, const Outcome& o)
{
    std::printf("[ crash    ] %s: %d kills (%d before the end), old content %d, new content %d, other %d; "
                "temporary files left by killed writers: %d\n",
                what, o.trials, o.killedMidway, o.leftOld, o.leftNew, o.leftOther, o.strayTemporaryFiles);
    ::testing::Test::RecordProperty(std::string(what) + "_trials", o.trials);
    ::testing::Test::RecordProperty(std::string(what) + "_data_lost", o.leftOther);
}

// Removes what a killed writer left beside the file (its temporary file)
// and counts it.
int removeStrayFiles(const QString& folder, const QStringList& keep)
{
    int removed = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!keep.contains(name) && QFile::remove(folder + u'/' + name))
            ++removed;
    }
    return removed;
}

class CollectionCrashTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dataFolder = dir.filePath("data");
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        collection = dataFolder + "/BaseData.dat";
        oldBytes = collectionBytes(generatedCollectionLines(kCollectionSize));
        // An import file: half of it equal to volumes already there (checked
        // and overwritten), half new.
        importFile = dir.filePath("import.csv");
        QStringList imported = generatedCollectionLines(200).mid(100);
        for (QString& line : imported)
            line.replace(QStringLiteral("巻"), QStringLiteral("版"));
        writeFile(importFile, collectionBytes(imported + generatedCollectionLines(100)));
        env = childEnvironment(dir.filePath("home"));
    }

    QStringList commandFor(const QString& operation) const
    {
        QStringList args{"--data", dataFolder, operation};
        if (operation == u"add")
            args << "--set" << "Title=書き足した巻" << "--set" << "Memo=途中で止められても";
        else if (operation == u"import")
            args << importFile << "--check" << "--overwrite";
        else if (operation == u"edit")
            args << QString::number(kCollectionSize / 2) << "--set" << "Title=書き直した題名";
        else
            args << "17" << QString::number(kCollectionSize - 2);
        return args;
    }

    QTemporaryDir dir;
    QString dataFolder;
    QString collection;
    QString importFile;
    QByteArray oldBytes;
    QProcessEnvironment env;
};

TEST_P(CollectionCrashTest, KilledChangeLeavesOldOrNewCollection)
{
    const QString operation = QString::fromLatin1(GetParam());
    const QStringList args = commandFor(operation);

    // The change run to its end gives the new content and the run's length.
    writeFile(collection, oldBytes);
    const Finished full = runToEnd(QStringLiteral(QUILLERY_CLI), args, env);
    ASSERT_EQ(full.exitCode, 0) << full.standardError.toStdString();
    const QByteArray newBytes = readFile(collection);
    ASSERT_NE(newBytes, oldBytes);
    // A second run times a warm start: the first may be slowed by loading.
    writeFile(collection, oldBytes);
    const qint64 runMs = std::min(full.milliseconds, runToEnd(QStringLiteral(QUILLERY_CLI), args, env).milliseconds);
    ASSERT_EQ(readFile(collection), newBytes);
    for (const QByteArray& bytes : {oldBytes, newBytes}) {
        writeFile(collection, bytes);
        RecordingMessages messages;
        ReloadingHost host;
        CollectionStore store(messages, host);
        host.store = &store;
        store.setCollectionPath(collection);
        ASSERT_TRUE(store.LoadCollection());
        EXPECT_TRUE(messages.messages.isEmpty());
    }

    std::mt19937 random(20240611u + uint32_t(qHash(operation)));
    // Most kills land in the last part of a run, where the file is written
    // (loading and parsing come first); some anywhere; some after the end.
    const qint64 runUs = runMs * 1000;
    std::uniform_int_distribution<qint64> anywhereUs(0, runUs), nearEndUs(runUs * 5 / 10, runUs * 102 / 100);
    auto delayUs = [&](std::mt19937& r) { return r() % 4 == 0 ? anywhereUs(r) : nearEndUs(r); };
    Outcome o;
    QElapsedTimer elapsed;
    elapsed.start();
    while (o.trials < trialsPerCase() && milliseconds(elapsed.elapsed()) < timeBoundPerCase()) {
        writeFile(collection, oldBytes);
        o.killedMidway += runAndKill(QStringLiteral(QUILLERY_CLI), args, env, microseconds(delayUs(random)));
        ++o.trials;
        const QByteArray left = readFile(collection);
        if (left == oldBytes)
            ++o.leftOld;
        else if (left == newBytes)
            ++o.leftNew;
        else
            ++o.leftOther;
        EXPECT_TRUE(left == oldBytes || left == newBytes)
            << "trial " << o.trials << ": " << left.size() << " bytes, neither old (" << oldBytes.size()
            << ") nor new (" << newBytes.size() << ")";
        o.strayTemporaryFiles += removeStrayFiles(dataFolder, {"BaseData.dat"});
    }
    report(GetParam(), o);
    EXPECT_GT(o.killedMidway, 0);
}

INSTANTIATE_TEST_SUITE_P(Cli, CollectionCrashTest, ::testing::Values("add", "edit", "delete", "import"));

// The settings-file and line-file writers, each looping in a process of its
// own until killed.
class WriteLoopCrashTest : public ::testing::Test {
protected:
    template <typename CheckFn>
    Outcome killRepeatedly(const char* mode, const QString& file, CheckFn&& check)
    {
        const QProcessEnvironment env = childEnvironment(dir.filePath("home"));
        std::mt19937 random(7u + uint32_t(qstrlen(mode)));
        std::uniform_int_distribution<int> delayUs(2000, 120000);
        Outcome o;
        QElapsedTimer elapsed;
        elapsed.start();
        while (o.trials < trialsPerCase() && milliseconds(elapsed.elapsed()) < timeBoundPerCase()) {
            // The last kill comes late, so that even on a crowded machine,
            // where a child may take longer than any short delay to start,
            // some saves have been made before it.
            const bool last = o.trials + 1 == trialsPerCase()
                || milliseconds(elapsed.elapsed()) + milliseconds(2000) >= timeBoundPerCase();
            o.killedMidway += runAndKill(QStringLiteral(QUILLERY_WRITE_LOOP), {QString::fromLatin1(mode), file}, env,
                                         last ? microseconds(1500000) : microseconds(delayUs(random)));
            ++o.trials;
            if (check(o.trials))
                ++o.leftNew;
            else
                ++o.leftOther;
            o.strayTemporaryFiles += removeStrayFiles(dir.path(), {QFileInfo(file).fileName()});
        }
        report(mode, o);
        return o;
    }

    QTemporaryDir dir;
};

TEST_F(WriteLoopCrashTest, KilledSettingsSaveLeavesOneWholeSave)
{
    const QString path = dir.filePath("Setting.ini");
    int lastRound = 0;
    const Outcome o = killRepeatedly("ini", path, [&](int trial) {
        IniFile ini(path);
        EXPECT_TRUE(ini.loadError().isEmpty()) << ini.loadError().toStdString();
        const int round = ini.readInteger(u"Loop", u"Round", 0);
        // Every key of the file belongs to the same save.
        int mixed = 0;
        for (int k = 0; round > 0 && k < 300; ++k)
            mixed += ini.readString(u"Values", QStringLiteral("Key%1").arg(k)) != QStringLiteral("値%1-%2").arg(round).arg(k);
        EXPECT_EQ(mixed, 0) << "trial " << trial << ", round " << round;
        const bool newer = round >= lastRound;
        EXPECT_TRUE(newer) << "trial " << trial << ": an older save came back";
        lastRound = round;
        return mixed == 0 && newer;
    });
    EXPECT_EQ(o.leftOther, 0);
    EXPECT_GT(lastRound, 0);
}

TEST_F(WriteLoopCrashTest, KilledLineAppendLeavesWholeLines)
{
    const QString path = dir.filePath("DirList.dat");
    const Outcome o = killRepeatedly("lines", path, [&](int trial) {
        QString error;
        const QStringList lines = readLineFile(path, &error);
        EXPECT_TRUE(error.isEmpty());
        const QByteArray bytes = readFile(path);
        // Written whole: the bytes are exactly the lines as the writer writes them.
        bool whole = bytes.isEmpty() || bytes == encodeUtf16LeWithBom(joinLinesCrLf(lines));
        for (qsizetype i = 0; i < lines.size(); ++i)
            whole = whole && lines[i] == QStringLiteral("行 %1 の内容").arg(i);
        EXPECT_TRUE(whole) << "trial " << trial << ": " << lines.size() << " lines";
        return whole;
    });
    EXPECT_EQ(o.leftOther, 0);
}

}  // namespace
