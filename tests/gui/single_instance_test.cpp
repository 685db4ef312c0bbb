// The hand-over between a second start and the running program over the
// local socket.

#include "app/forwarded_command_line.h"
#include "app/single_instance.h"
#include "gui_test_support.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace quillery;
using namespace quillery::gui;

// Qt Test runs each private slot below as one case. Each case makes its own server name, from a
// temporary folder or from the process id, so no case meets another's server.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameIsPerUserAndProgramFolder();
    void programFoldersRunSideBySideAndASecondStartHandsOver();
    void aStartWaitsForTheOneThatHoldsTheName();
    void requestCarriesTheBlockOnlyWithASwitch();
    void blockFieldsAreCutToFit();
    void secondStartWaitsUntilTheRunningProgramHandledIt();
    void noRunningProgramMeansNoHandOver();
};

void SingleInstanceTest::nameIsPerUserAndProgramFolder()
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("a"));
    QDir(root.path()).mkpath(QStringLiteral("b"));
    // The link gives folder a a third spelling. It has to resolve to the same name as the plain
    // path.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("a")), root.filePath(QStringLiteral("link-to-a"))));
    const QString a = SingleInstance::serverName(root.filePath(QStringLiteral("a")));
    // Every name starts with this fixed prefix. The part after it is what must follow the folder.
    QVERIFY(a.startsWith(QStringLiteral("ORVENAAppUniqueQuillery")));
    // One folder however it is written is one program; another folder is another.
    for (const QString& spelling : {QStringLiteral("a/"), QStringLiteral("b/../a"), QStringLiteral("link-to-a")})
        QCOMPARE(SingleInstance::serverName(root.filePath(spelling)), a);
    // A different folder has to give a different name.
    QVERIFY(SingleInstance::serverName(root.filePath(QStringLiteral("b"))) != a);
    // A folder not made yet (a first start) has the name it has once made.
    const QString early = SingleInstance::serverName(root.filePath(QStringLiteral("link-to-a/new/")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("a/new")));
    QCOMPARE(SingleInstance::serverName(root.filePath(QStringLiteral("link-to-a/new"))), early);
    QCOMPARE(SingleInstance::serverName(root.filePath(QStringLiteral("a/new"))), early);
}

void SingleInstanceTest::programFoldersRunSideBySideAndASecondStartHandsOver()
{
    QTemporaryDir folderA, folderB;
    const QString nameA = SingleInstance::serverName(folderA.path());
    SingleInstance runningA;
    // A fresh name with no holder gives First, so runningA now serves nameA.
    QCOMPARE(runningA.start(nameA, QByteArray()), SingleInstance::Start::First);
    QList<QByteArray> received;
    // The receiver appends each block handed over. It is read after the polls below without a
    // lock, so it runs on this thread.
    runningA.setReceiver([&](const QByteArray& block) { received.append(block); });

    // A start with another program folder runs beside it.
    SingleInstance runningB;
    QCOMPARE(runningB.start(SingleInstance::serverName(folderB.path()), QByteArray()), SingleInstance::Start::First);
    QVERIFY(received.isEmpty());

    // A second start in the first folder still hands over and ends.
    const QByteArray request = SingleInstance::requestFor({QStringLiteral("quillery"), QStringLiteral("/i"), QStringLiteral("4062630869")});
    // The thread writes it and this thread reads it, so it is atomic. The -1 keeps the poll
    // waiting until the thread's write.
    std::atomic<int> outcome{-1};
    std::thread secondStart([&] {
        SingleInstance second;
        outcome = int(second.start(nameA, request));
    });
    // QTRY_COMPARE processes events while it polls, and this thread serves runningA. Polling
    // before the join lets the hand-over finish.
    QTRY_COMPARE(outcome.load(), int(SingleInstance::Start::HandedOver));
    secondStart.join();
    QCOMPARE(received.size(), 1);
    // The decoded value is the third argument, so the block carried the switch's value.
    QCOMPARE(decodeForwardedCommandLine(received[0]).value, QStringLiteral("4062630869"));
}

void SingleInstanceTest::aStartWaitsForTheOneThatHoldsTheName()
{
    // A program that took the name but does not listen yet is still
    // starting: a start at that moment waits for it rather than taking over.
    QTemporaryDir folder;
    const QString name = SingleInstance::serverName(folder.path());
    // Holding the lock file named after the server in the temp folder is how this test plays a
    // program that has taken the name but does not listen yet.
    QLockFile starting(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
    // A timeout of 0 makes tryLock return at once. Nothing else holds this fresh name.
    QVERIFY(starting.tryLock(0));
    std::atomic<int> outcome{-1};
    std::thread secondStart([&] {
        SingleInstance second;
        // The third argument bounds the wait. 60000 here leaves time for first to begin listening,
        // while 100 below gives up.
        outcome = int(second.start(name, QByteArray(), 60000));
    });
    SingleInstance first;
    // first listens without calling start, because the name's lock is held by `starting`.
    QVERIFY(first.listen(name));
    int requests = 0;
    first.setReceiver([&](const QByteArray&) { ++requests; });
    QTRY_COMPARE(outcome.load(), int(SingleInstance::Start::HandedOver));
    secondStart.join();
    // The request was empty and still reached the receiver once, so an empty block counts as a
    // hand-over.
    QCOMPARE(requests, 1);

    // One that never listens is waited for only so long.
    QLockFile stuck(QDir(QDir::tempPath()).filePath(name + QStringLiteral("-stuck.lock")));
    // A separate name with its own lock is never listened on. The start waits its 100 and then
    // runs Alone.
    QVERIFY(stuck.tryLock(0));
    SingleInstance alone;
    QCOMPARE(alone.start(name + QStringLiteral("-stuck"), QByteArray(), 100), SingleInstance::Start::Alone);
}

void SingleInstanceTest::requestCarriesTheBlockOnlyWithASwitch()
{
    // With no switch there is nothing to forward, and the request is empty.
    QVERIFY(SingleInstance::requestFor({QStringLiteral("quillery")}).isEmpty());
    // A switch without a value still gives the full fixed-size block.
    QCOMPARE(SingleInstance::requestFor({QStringLiteral("quillery"), QStringLiteral("/i")}).size(),
             kForwardedBlockBytes);
}

void SingleInstanceTest::blockFieldsAreCutToFit()
{
    const QString path = QStringLiteral("/p").repeated(200);  // 400 units
    // The 48 x's fill units 0 to 47, and the emoji's surrogate pair takes units 48 and 49.
    const QString value = QStringLiteral("x").repeated(48) + QStringLiteral("😀");  // a pair across the cut
    const QByteArray block = encodeForwardedCommandLine({path, QStringLiteral("/F"), value});
    QCOMPARE(block.size(), kForwardedBlockBytes);
    // Each field ends with its NUL: units 254, 304 and 354.
    for (int unit : {254, 304, 354})
        QCOMPARE(block.mid(unit * 2, 2), QByteArray(2, '\0'));
    const ForwardedSwitch received = decodeForwardedCommandLine(block);
    QCOMPARE(received.name, QStringLiteral("/F"));
    // Units 305 to 353 give the value 49 units before its NUL. The x's and the high half of the
    // pair would fill them, so the half is dropped and 48 units remain.
    QCOMPARE(received.value, QStringLiteral("x").repeated(48));  // the half pair is not sent
    // A block shorter than the full size decodes to an empty name.
    QCOMPARE(decodeForwardedCommandLine(block.left(100)).name, QString());
}

void SingleInstanceTest::secondStartWaitsUntilTheRunningProgramHandledIt()
{
    // The process id keeps the name apart from other test runs on the same machine.
    const QString name = QStringLiteral("QuilleryTest%1").arg(QCoreApplication::applicationPid());
    SingleInstance running;
    QVERIFY(running.listen(name));
    QList<QByteArray> received;
    running.setReceiver([&](const QByteArray& block) { received.append(block); });

    const QByteArray request = SingleInstance::requestFor(
        {QStringLiteral("quillery"), QStringLiteral("/f"), QStringLiteral("isbn=9784000000001")});
    std::atomic<int> handedOver{-1};
    // handOver is static and returns whether the running side took the request. It is mapped to 1
    // or 0 for the atomic.
    std::thread secondStart([&] { handedOver = SingleInstance::handOver(name, request) ? 1 : 0; });
    QTRY_COMPARE(handedOver.load(), 1);
    secondStart.join();
    QCOMPARE(received.size(), 1);
    QCOMPARE(decodeForwardedCommandLine(received[0]).value, QStringLiteral("isbn=9784000000001"));

    // A new marker, 2, lets the poll tell this hand-over from the last one. The empty request
    // still counts as handed over and reaches the receiver as an empty block.
    std::thread raiseOnly([&] { handedOver = SingleInstance::handOver(name, QByteArray()) ? 2 : 0; });
    QTRY_COMPARE(handedOver.load(), 2);
    raiseOnly.join();
    QCOMPARE(received.size(), 2);
    QVERIFY(received[1].isEmpty());
}

void SingleInstanceTest::noRunningProgramMeansNoHandOver()
{
    // Nothing listens under this name, so handOver returns false.
    QVERIFY(!SingleInstance::handOver(QStringLiteral("QuilleryTestNobody%1").arg(QCoreApplication::applicationPid()),
                                      QByteArray()));
}

QUILLERY_GUI_TEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
