// The pocket catalogue's window as a user works it: turned on with a port
// typed in, its address read off the window (and off its QR code) and opened
// with the token, the network chosen with the arrow keys, a new token made,
// a port already in use. The server answers while the desktop is busy.

#include "gui_test_support.h"

#include "app/main_menus.h"
#include "app/main_window.h"
#include "plugins/secret_store.h"
#include "pocket/pocket_service.h"
#include "pocket/pocket_window.h"
#include "settings/ini_file.h"
#include "settings/pocket_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <ZXing/ReadBarcode.h>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

const QString kOwnedIsbn = QStringLiteral("9784780802047");

// Builds one comma-separated record of 71 fields from a map of 1-based field numbers to values,
// leaving every other field empty; each key must lie between 1 and 71. For example {{1, "a"}, {5,
// "1"}} gives "a,,,,1" followed by 66 more commas, 70 commas in all.
QString line(const QMap<int, QString>& fields)
{
    QStringList columns(71);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        columns[it.key() - 1] = it.value();
    return columns.join(u',');
}

// A port nobody listens on now.
quint16 freePort()
{
    // Port 0 lets the system choose an unused port; the probe closes when it goes out of scope, so
    // the number returned is free at that moment but not held for the caller.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Status 0 stands for no HTTP answer at all: fetch returns it on timeout, and a connection nothing
// accepted leaves the status attribute empty, which toInt() turns into 0.
struct Reply {
    int status = 0;
    QJsonObject body;
};

// A GET with the token as a bearer, through Qt's network access as any
// client would.
Reply fetch(const QUrl& url, const QString& token)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* reply = network.get(request);
    // The spy's wait runs the event loop, which the reply needs in order to progress; after 10
    // seconds without finishing, fetch gives up with a zero status and an empty body.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(10000))
        return {};
    // A body that is not a JSON object gives an empty object, so a caller reading owned from it
    // gets false.
    Reply answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 QJsonDocument::fromJson(reply->readAll()).object()};
    reply->deleteLater();
    return answer;
}

// The owned check of `code` at the server of `address`.
Reply ownedAt(const QUrl& address, const QString& token, const QString& code = kOwnedIsbn)
{
    QUrl url = address;
    url.setPath(QStringLiteral("/api/owned"));
    url.setQuery(QStringLiteral("code=") + code);
    return fetch(url, token);
}

QString tokenOf(const QUrl& address)
{
    // Empty when the address has no token item.
    return QUrlQuery(address).queryItemValue(QStringLiteral("token"));
}

QString readQrCode(const QPixmap& pixmap)
{
    // ZXing's Lum format reads one byte per pixel, hence the conversion to 8-bit grey;
    // bytesPerLine is passed because QImage pads each row, so a row can be wider than the image.
    const QImage grey = pixmap.toImage().convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    // An empty string when no QR code is found in the image.
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

void press(QWidget* widget, Qt::Key key)
{
    // Key events go to the focused widget, so focus is given first and waited for; QTRY_VERIFY
    // polls until it arrives or fails the test.
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    QTest::keyClick(widget, key);
}

// Replaces the port field's number as a user does: select it, type, leave.
void typePort(PocketWindow* window, quint16 port)
{
    window->spnPort->setFocus();
    QTRY_VERIFY(window->spnPort->hasFocus());
    // Ctrl+A selects the whole current number so the typed digits replace it instead of joining
    // it.
    QTest::keyClick(window->spnPort, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->spnPort, QString::number(port));
    // Return commits the typed text as the spin box's value before the next step relies on it.
    QTest::keyClick(window->spnPort, Qt::Key_Return);
}

// One program started on a fresh home folder: the collection and optional settings are written
// before the main window is built, and the window gets an in-memory secret store the test can read
// and preload.
struct Fixture {
    ProgramHome home;
    RecordingMessages messages;
    // Points into the store the window owns after setSecretStore; it is valid only while that
    // window lives, and restart sets it to null.
    MemorySecretStore* keyring = nullptr;
    std::unique_ptr<MainWindow> window;

    // The default collection is one record: the owned code in field 1, a title in field 2 and "1"
    // in field 5.
    explicit Fixture(const QString& settings = {}, const QString& keptToken = {}, bool keyringReachable = true,
                     const QString& collection = line({{1, kOwnedIsbn}, {2, QStringLiteral("ぼくらの図書館")},
                                                       {5, QStringLiteral("1")}}))
    {
        home.writeText(QStringLiteral("data/BaseData.dat"), collection + QStringLiteral("\r\n"));
        if (!settings.isEmpty())
            home.writeText(QStringLiteral("temp/Setting.ini"), settings);
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
        auto store = std::make_unique<MemorySecretStore>();
        keyring = store.get();
        // A kept token goes into the store before the window receives it, as if left there by an
        // earlier run; keyringReachable false marks the store unreachable.
        if (!keptToken.isEmpty())
            keyring->secrets.insert(QStringLiteral("pocket/token"), keptToken);
        keyring->unreachable = !keyringReachable;
        window->setSecretStore(std::move(store));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Closes the program and starts it again on the same folders.
    void restart()
    {
        // The old window is destroyed before the new one is built, so the two never run together
        // on the same folders or port.
        window.reset();
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
        // The new window gets a fresh, empty store, so the old token is not carried over; keyring
        // is cleared rather than left pointing into the destroyed store.
        window->setSecretStore(std::make_unique<MemorySecretStore>());
        keyring = nullptr;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    PocketWindow* openPocketWindow()
    {
        // The menu action brings up the pocket window; null is returned when there is none, and
        // also when it never becomes exposed.
        window->actions().mnuMainPocket->trigger();
        PocketWindow* pocket = window->pocket().window();
        if (pocket && !QTest::qWaitForWindowExposed(pocket))
            return nullptr;
        return pocket;
    }

    // Reads the settings file from disk on each call, so it shows what the program has written so
    // far, not what the window holds.
    PocketSettings saved() const { return readPocketSettings(IniFile(home.settingsFile())); }
};

}  // namespace

class PocketTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turnedOnItsAddressAnswersWithTheToken();
    void answersWhileTheDesktopIsBusy();
    void networkChoiceIsKept();
    void newTokenShutsTheOldAddress();
    void portInUseIsNamed();
    void withoutKeyringTheTokenLastsThisRun();
    void unreadableCollectionIsNamed();
    void startsWithTheProgramWhenLeftOn();
};

void PocketTest::turnedOnItsAddressAnswersWithTheToken()
{
    Fixture f;
    PocketWindow* w = f.openPocketWindow();
    QVERIFY(w);
    // A fresh start is off, with no address and bound to this computer only.
    QVERIFY(!w->chkEnabled->isChecked());
    QVERIFY(w->edtAddress->text().isEmpty());
    QVERIFY(w->rdoThisComputer->isChecked());

    const quint16 port = freePort();
    typePort(w, port);
    press(w->chkEnabled, Qt::Key_Space);
    // Waited for, since the toggle may take effect only after the key press returns.
    QTRY_VERIFY(w->chkEnabled->isChecked());
    QVERIFY(f.window->pocket().isRunning());

    const QUrl address(w->edtAddress->text());
    QCOMPARE(address.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(address.port(), int(port));
    const QString token = tokenOf(address);
    // The token is at least 40 characters and is kept in the keyring under pocket/token.
    QVERIFY(token.size() >= 40);
    QCOMPARE(f.keyring->secrets.value(QStringLiteral("pocket/token")), token);
    // The QR code holds the same address for the phone's camera.
    QCOMPARE(readQrCode(w->lblQrCode->pixmap()), w->edtAddress->text());

    // Retried for up to 10 seconds, as the server may not accept connections the moment it reports
    // running.
    QTRY_VERIFY_WITH_TIMEOUT(ownedAt(address, token).status == 200, 10000);
    const Reply owned = ownedAt(address, token);
    QCOMPARE(owned.body.value(QStringLiteral("owned")).toBool(), true);
    // A wrong bearer token is refused with 401 while the same request with the right one succeeds.
    QCOMPARE(ownedAt(address, QStringLiteral("wrong")).status, 401);

    const PocketSettings saved = f.saved();
    QVERIFY(saved.enabled);
    QCOMPARE(saved.port, int(port));
    // homeNetwork false matches the this-computer choice left untouched.
    QVERIFY(!saved.homeNetwork);

    // Off: the address is gone and nothing answers there any more.
    press(w->chkEnabled, Qt::Key_Space);
    QTRY_VERIFY(!f.window->pocket().isRunning());
    QVERIFY(w->edtAddress->text().isEmpty());
    QVERIFY(!f.saved().enabled);
    // Status 0: nothing accepts the connection any more.
    QCOMPARE(ownedAt(address, token).status, 0);
}

void PocketTest::answersWhileTheDesktopIsBusy()
{
    Fixture f;
    PocketWindow* w = f.openPocketWindow();
    typePort(w, freePort());
    press(w->chkEnabled, Qt::Key_Space);
    QTRY_VERIFY(f.window->pocket().isRunning());
    const QUrl address(w->edtAddress->text());
    QTRY_VERIFY_WITH_TIMEOUT(ownedAt(address, tokenOf(address)).status == 200, 10000);

    // A client that blocks the window's thread, as a long load does: the
    // answer still comes, from the server's own thread.
    QTcpSocket client;
    // waitForConnected, waitForBytesWritten and waitForReadyRead do not run the event loop, so the
    // window cannot serve while the test waits on them.
    client.connectToHost(QHostAddress::LocalHost, quint16(address.port()));
    QVERIFY(client.waitForConnected(5000));
    // Connection: close asks the server to end the connection after this one answer.
    client.write("GET /api/owned?code=" + kOwnedIsbn.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "Authorization: Bearer " + tokenOf(address).toLatin1() + "\r\nConnection: close\r\n\r\n");
    QVERIFY(client.waitForBytesWritten(5000));
    QByteArray answer;
    // Reads until the JSON key appears or 5 seconds pass with no new bytes, since the status line
    // and body may arrive in separate pieces.
    while (!answer.contains("\"owned\"") && client.waitForReadyRead(5000))
        answer += client.readAll();
    QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.constData());
    QVERIFY(answer.contains("\"owned\":true"));
}

void PocketTest::networkChoiceIsKept()
{
    Fixture f;
    PocketWindow* w = f.openPocketWindow();
    typePort(w, freePort());
    press(w->chkEnabled, Qt::Key_Space);
    QTRY_VERIFY(f.window->pocket().isRunning());

    // Arrow down from このパソコンだけ chooses 家庭内ネットワーク; the server
    // follows at once and the choice is kept.
    press(w->rdoThisComputer, Qt::Key_Down);
    // The down arrow in an exclusive radio group checks the next button, which the window saves at
    // once.
    QTRY_VERIFY(w->rdoHomeNetwork->isChecked());
    QVERIFY(f.saved().homeNetwork);
    QTRY_VERIFY(f.window->pocket().isRunning());
    const QUrl address(w->edtAddress->text());
    QVERIFY(!address.host().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(ownedAt(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(address.port())),
                                     tokenOf(address)).status == 200, 10000);

    // A program started later shows the choice; arrow up takes it back.
    f.restart();
    w = f.openPocketWindow();
    QVERIFY(w->rdoHomeNetwork->isChecked());
    // It was serving when the program closed: it serves again.
    QTRY_VERIFY(f.window->pocket().isRunning());
    QTRY_VERIFY(w->chkEnabled->isChecked());
    press(w->rdoHomeNetwork, Qt::Key_Up);
    QTRY_VERIFY(w->rdoThisComputer->isChecked());
    QVERIFY(!f.saved().homeNetwork);
}

void PocketTest::newTokenShutsTheOldAddress()
{
    Fixture f;
    PocketWindow* w = f.openPocketWindow();
    typePort(w, freePort());
    press(w->chkEnabled, Qt::Key_Space);
    QTRY_VERIFY(f.window->pocket().isRunning());
    const QUrl oldAddress(w->edtAddress->text());
    QTRY_VERIFY_WITH_TIMEOUT(ownedAt(oldAddress, tokenOf(oldAddress)).status == 200, 10000);

    // Space on the focused button presses it, as a click would.
    press(w->btnNewToken, Qt::Key_Space);
    QTRY_VERIFY(w->edtAddress->text() != oldAddress.toString());
    const QUrl newAddress(w->edtAddress->text());
    // Only the token changes; the port stays the same.
    QCOMPARE(newAddress.port(), oldAddress.port());
    QVERIFY(tokenOf(newAddress) != tokenOf(oldAddress));
    QCOMPARE(f.keyring->secrets.value(QStringLiteral("pocket/token")), tokenOf(newAddress));
    QCOMPARE(readQrCode(w->lblQrCode->pixmap()), w->edtAddress->text());
    QTRY_VERIFY_WITH_TIMEOUT(ownedAt(newAddress, tokenOf(newAddress)).status == 200, 10000);
    // The old token on the new address is refused.
    QCOMPARE(ownedAt(newAddress, tokenOf(oldAddress)).status, 401);
}

void PocketTest::portInUseIsNamed()
{
    // Held for the whole test, so the port stays taken while the window tries to serve on it.
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    Fixture f;
    PocketWindow* w = f.openPocketWindow();
    typePort(w, taken.serverPort());
    press(w->chkEnabled, Qt::Key_Space);
    // On failure the check box turns back off, nothing runs and no address is shown.
    QTRY_VERIFY(f.window->pocket().statusIsFailure());
    QVERIFY(!w->chkEnabled->isChecked());
    QVERIFY(!f.window->pocket().isRunning());
    QVERIFY(w->edtAddress->text().isEmpty());
    QVERIFY2(w->lblStatus->text().contains(QString::number(taken.serverPort())), qPrintable(w->lblStatus->text()));
    QVERIFY(!f.saved().enabled);
    // The typed port is saved even though serving failed, while enabled stays false.
    QCOMPARE(f.saved().port, int(taken.serverPort()));

    // Another port, and it serves.
    typePort(w, freePort());
    press(w->chkEnabled, Qt::Key_Space);
    QTRY_VERIFY(f.window->pocket().isRunning());
    QVERIFY(!f.window->pocket().statusIsFailure());
}

void PocketTest::withoutKeyringTheTokenLastsThisRun()
{
    // No settings, no kept token, and a keyring that cannot be reached.
    Fixture f(QString(), QString(), false);
    PocketWindow* w = f.openPocketWindow();
    typePort(w, freePort());
    press(w->chkEnabled, Qt::Key_Space);
    QTRY_VERIFY(f.window->pocket().isRunning());
    // The note is shown and says the token holds only for this run; the server still answers with
    // it.
    QVERIFY(w->lblTokenNote->isVisible());
    QVERIFY(w->lblTokenNote->text().contains(QStringLiteral("この起動の間だけ")));
    const QUrl address(w->edtAddress->text());
    QTRY_VERIFY_WITH_TIMEOUT(ownedAt(address, tokenOf(address)).status == 200, 10000);
}

void PocketTest::unreadableCollectionIsNamed()
{
    // A collection line the program cannot read as a record.
    Fixture f(QString(), QString(), true, QStringLiteral("not a record line"));
    PocketWindow* w = f.openPocketWindow();
    typePort(w, freePort());
    press(w->chkEnabled, Qt::Key_Space);
    QTRY_VERIFY(f.window->pocket().statusIsFailure());
    // The failure status names the collection file.
    QVERIFY2(w->lblStatus->text().contains(QStringLiteral("BaseData.dat")), qPrintable(w->lblStatus->text()));
    // It still listens, and says what it cannot do.
    QVERIFY(f.window->pocket().isRunning());
}

void PocketTest::startsWithTheProgramWhenLeftOn()
{
    const quint16 port = freePort();
    const QString kept = QStringLiteral("kept-token-abcdefghijklmnopqrstuvwxyz0123456789");
    // Settings written before the window starts: serving on, the chosen port, this computer only;
    // the kept token sits in the keyring.
    Fixture f(QStringLiteral("[Pocket]\r\nEnabled=1\r\nPort=%1\r\nHomeNetwork=0\r\n").arg(port), kept);
    // Serving starts with the program, before the pocket window is ever opened.
    QTRY_VERIFY(f.window->pocket().isRunning());
    // pageAddress gives the address without the window; it carries the kept token, not a new one.
    const QUrl address = f.window->pocket().pageAddress();
    QCOMPARE(address.port(), int(port));
    QCOMPARE(tokenOf(address), kept);
    QTRY_VERIFY_WITH_TIMEOUT(ownedAt(address, kept).status == 200, 10000);
    // The window opens on the running state.
    PocketWindow* w = f.openPocketWindow();
    QVERIFY(w->chkEnabled->isChecked());
    QCOMPARE(w->spnPort->value(), int(port));
    QCOMPARE(QUrl(w->edtAddress->text()), address);
}

QUILLERY_GUI_TEST_MAIN(PocketTest)
#include "pocket_test.moc"
