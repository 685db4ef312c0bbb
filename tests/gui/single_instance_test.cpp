// The hand-over between a second start and the running program over the
// local socket.

#include "app/forwarded_command_line.h"
#include "app/single_instance.h"
#include "gui_test_support.h"

#include <QtTest>
#include <atomic>
#include <thread>

using namespace quillery;
using namespace quillery::gui;

class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameIsPerUser();
    void requestCarriesTheBlockOnlyWithASwitch();
    void blockFieldsAreCutToFit();
    void secondStartWaitsUntilTheRunningProgramHandledIt();
    void noRunningProgramMeansNoHandOver();
};

void SingleInstanceTest::nameIsPerUser()
{
    const QString name = SingleInstance::serverName();
    QVERIFY(name.startsWith(QStringLiteral("ORVENAAppUniqueQuillery")));
    QVERIFY(name.size() > QStringLiteral("ORVENAAppUniqueQuillery").size());
}

void SingleInstanceTest::requestCarriesTheBlockOnlyWithASwitch()
{
    QVERIFY(SingleInstance::requestFor({QStringLiteral("quillery")}).isEmpty());
    QCOMPARE(SingleInstance::requestFor({QStringLiteral("quillery"), QStringLiteral("/i")}).size(),
             kForwardedBlockBytes);
}

void SingleInstanceTest::blockFieldsAreCutToFit()
{
    const QString path = QStringLiteral("/p").repeated(200);  // 400 units
    const QString value = QStringLiteral("x").repeated(48) + QStringLiteral("😀");  // a pair across the cut
    const QByteArray block = encodeForwardedCommandLine({path, QStringLiteral("/F"), value});
    QCOMPARE(block.size(), kForwardedBlockBytes);
    // Each field ends with its NUL: units 254, 304 and 354.
    for (int unit : {254, 304, 354})
        QCOMPARE(block.mid(unit * 2, 2), QByteArray(2, '\0'));
    const ForwardedSwitch received = decodeForwardedCommandLine(block);
    QCOMPARE(received.name, QStringLiteral("/F"));
    QCOMPARE(received.value, QStringLiteral("x").repeated(48));  // the half pair is not sent
    QCOMPARE(decodeForwardedCommandLine(block.left(100)).name, QString());
}

void SingleInstanceTest::secondStartWaitsUntilTheRunningProgramHandledIt()
{
    const QString name = QStringLiteral("QuilleryTest%1").arg(QCoreApplication::applicationPid());
    SingleInstance running;
    QVERIFY(running.listen(name));
    QList<QByteArray> received;
    running.setReceiver([&](const QByteArray& block) { received.append(block); });

    const QByteArray request = SingleInstance::requestFor(
        {QStringLiteral("quillery"), QStringLiteral("/f"), QStringLiteral("isbn=9784000000001")});
    std::atomic<int> handedOver{-1};
    std::thread secondStart([&] { handedOver = SingleInstance::handOver(name, request) ? 1 : 0; });
    QTRY_COMPARE(handedOver.load(), 1);
    secondStart.join();
    QCOMPARE(received.size(), 1);
    QCOMPARE(decodeForwardedCommandLine(received[0]).value, QStringLiteral("isbn=9784000000001"));

    std::thread raiseOnly([&] { handedOver = SingleInstance::handOver(name, QByteArray()) ? 2 : 0; });
    QTRY_COMPARE(handedOver.load(), 2);
    raiseOnly.join();
    QCOMPARE(received.size(), 2);
    QVERIFY(received[1].isEmpty());
}

void SingleInstanceTest::noRunningProgramMeansNoHandOver()
{
    QVERIFY(!SingleInstance::handOver(QStringLiteral("QuilleryTestNobody%1").arg(QCoreApplication::applicationPid()),
                                      QByteArray()));
}

QUILLERY_GUI_TEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
