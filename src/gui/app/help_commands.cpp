// The help menu: the bundled manual and the maker's web pages.

#include "app/about_box.h"
#include "app/bundled_files.h"
#include "app/main_window.h"
#include "settings/ini_file.h"
#include "preview/web_link.h"
#include "settings/maker_addresses.h"

#include <QDesktopServices>
#include <QUrl>

namespace quillery::gui {
namespace {

// Opens help pages in the system browser: the bundled manual is written to the readme folder when
// its content differs, and the maker's pages come from the program settings file. Every browser
// call goes through openInBrowser, which warns with the address when the desktop service cannot
// open the URL.
bool openInBrowser(const QUrl& url, UserMessages& messages)
{
    if (QDesktopServices::openUrl(url))
        return true;
    messages.warning(QStringLiteral("ブラウザで開けませんでした。\r\n") + url.toDisplayString());
    return false;
}

}  // namespace

void MainWindow::openHelpContents()
{
    const QString page = paths_.readmeFolder + QStringLiteral("index.html");
    // Written only when the content changed, so the page on disk matches the bundled manual before
    // it opens.
    const WriteResult written = writeBundledFileIfChanged(kManualResource, page);
    if (!written) {
        messages_.error(QStringLiteral("ヘルプを用意できませんでした。\r\n%1\r\n%2").arg(page, written.error));
        return;
    }
    openInBrowser(QUrl::fromLocalFile(page), messages_);
}

void MainWindow::openManual()
{
    const MakerAddresses addresses = readMakerAddresses(IniFile(paths_.programSettings));
    // A configured manual address wins over the local page.
    if (!addresses.manual.isEmpty()) {
        openInBrowser(QUrl::fromUserInput(addresses.manual), messages_);
        return;
    }
    const QString page = paths_.readmeFolder + QStringLiteral("index.html");
    // On failure openHelpContents tries again and this time reports the error.
    if (!writeBundledFileIfChanged(kManualResource, page))
        return openHelpContents();  // shows why the manual is missing
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(QStringLiteral("basics"));
    openInBrowser(url, messages_);
}

void MainWindow::openBoard()
{
    const QString board = webLink(readMakerAddresses(IniFile(paths_.programSettings)).board);
    // An empty link means no board address is set, so only an information message is shown.
    if (board.isEmpty()) {
        messages_.information(QStringLiteral("質問・要望掲示板のアドレスが設定されていません。"));
        return;
    }
    openInBrowser(QUrl(board), messages_);
}

void MainWindow::showAboutBox()
{
    AboutBox box(readMakerAddresses(IniFile(paths_.programSettings)).homePage, this);
    box.exec();
}

}  // namespace quillery::gui
