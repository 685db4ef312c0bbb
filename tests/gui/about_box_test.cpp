// The about box shows the home page only when one is set: never an address
// that leads nowhere.

#include "gui_test_support.h"

#include "app/about_box.h"
#include "settings/maker_addresses.h"

#include <QLabel>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

class AboutBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void homePageShownOnlyWhenSet();
};

void AboutBoxTest::homePageShownOnlyWhenSet()
{
    // Without a setting there is no home page.
    ProgramHome home;
    QVERIFY(readMakerAddresses(IniFile(home.settingsFile())).homePage.isEmpty());
    AboutBox plain(readMakerAddresses(IniFile(home.settingsFile())).homePage);
    QVERIFY(!plain.findChild<QLabel*>(QStringLiteral("lblHomePage")));
    QVERIFY(plain.findChild<QLabel*>(QStringLiteral("lblVersion")));

    // A distributor's page is shown as a link; a value that is no web
    // address is not.
    home.writeText(QStringLiteral("temp/Setting.ini"), QStringLiteral("[Web]\r\nHomePage=https://books.example.jp/quillery/\r\n"));
    AboutBox set(readMakerAddresses(IniFile(home.settingsFile())).homePage);
    QLabel* link = set.findChild<QLabel*>(QStringLiteral("lblHomePage"));
    QVERIFY(link);
    QVERIFY(link->text().contains(QStringLiteral("https://books.example.jp/quillery/")));
    AboutBox script(QStringLiteral("javascript:alert(1)"));
    QVERIFY(!script.findChild<QLabel*>(QStringLiteral("lblHomePage")));
}

QUILLERY_GUI_TEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
