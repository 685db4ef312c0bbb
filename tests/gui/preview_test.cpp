// The preview of the selected volume and the user thumbnail page, driven as
// a user does: a node, a title and a volume clicked, links clicked in the
// page, the list popup opened with the right button.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "browse/thumbnail_list.h"
#include "gui_test_support.h"
#include "io/text_codec.h"
#include "preview/web_module.h"
#include "preview/web_pane.h"
#include "web/browser_graphics.h"
#include "web/link_guard_page.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTreeView>
#include <QWebEngineFindTextResult>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// The stored link of the test record; a click on the cover or the popup's link command opens it
// with a fixed suffix appended, as the expected values show.
const QString kShopLink = QStringLiteral("http://www.amazon.co.jp/dp/4000000001");
// A title holding a script tag: the checks expect it shown as text, with the page title left as it
// was.
const QString kHostileTitle = QStringLiteral("<script>document.title='書き換え'</script>伝説");

// Builds one comma-separated record of 71 fields from 1-based field numbers; unnamed fields stay
// empty, and each key must lie between 1 and 71.
QString line(const QMap<int, QString>& fields)
{
    QStringList columns(71);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        columns[it.key() - 1] = it.value();
    return columns.join(u',');
}

// One program on a fresh home folder with a single record and its cover image; any link the
// program would open is recorded in opened instead of launched.
struct Fixture {
    ProgramHome home;
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window;
    QList<QUrl> opened;

    explicit Fixture(const QString& itemListSettings = {}, const QString& link = kShopLink)
    {
        // Field 17 holds the link, field 38 the cover path relative to the data folder written
        // with a backslash, and field 37 two lines joined by $$, which the preview shows as a line
        // break.
        home.writeText(QStringLiteral("data/BaseData.dat"),
                       line({{1, QStringLiteral("4000000001")}, {2, kHostileTitle}, {5, QStringLiteral("1")},
                             {12, QStringLiteral("小説")}, {17, link}, {38, QStringLiteral("covers\\c.jpg")},
                             {37, QStringLiteral("一行目$$二行目")}})
                           + QStringLiteral("\r\n"));
        QDir().mkpath(home.path(QStringLiteral("data/covers")));
        // A 300 by 200 cover, so the preview's image can be checked by its natural width of 300.
        QImage cover(300, 200, QImage::Format_RGB32);
        cover.fill(Qt::darkCyan);
        cover.save(home.path(QStringLiteral("data/covers/c.jpg")), "JPEG");
        // Item list settings are written before the window is built, so they are in place when it
        // starts.
        if (!itemListSettings.isEmpty())
            home.writeText(QStringLiteral("data/ItemListSet.ini"), itemListSettings);
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
        // Every URL the program asks to open is appended here, in order, and nothing is launched.
        window->setLinkOpener([this](const QUrl& url) { opened.append(url); });
        window->resize(1200, 800);
        window->show();
        // Activated so that clicks and keys reach it.
        window->activateWindow();
    }
    MainPages* pages() const { return window->pages(); }
    // Waits for the window to be shown on screen; false on timeout.
    bool ready() const { return QTest::qWaitForWindowExposed(window.get()); }
    // Clicks the centre of column 1 of the given row on the viewport, which is where an item view
    // takes mouse input.
    static void clickRow(QTreeView* list, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(list->viewport(), button, {}, list->visualRect(list->model()->index(row, 1)).center());
    }
    // The first root of the tree, then the first title.
    void chooseTheTitle() const
    {
        QTreeView* tree = pages()->TreeViewKategorie;
        // index(0, 0) is the first root of the category tree; clicking it fills the base list
        // whose first row is then clicked.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(0, 0)).center());
        clickRow(pages()->ListViewBase, 0);
    }
};

// The pane's browser and page, made by the browser module.
QWebEnginePage* pageOf(const WebPane* pane) { return qobject_cast<QWebEnginePage*>(pane->page()); }
// Null when the pane has no view, as when the browser module could not be loaded.
QWebEngineView* viewOf(const WebPane* pane) { return qobject_cast<QWebEngineView*>(pane->view()); }

bool waitShown(WebPane* pane)
{
    // True once the pane has a page and view with a non-empty address and loading has stopped; the
    // second wait catches a load that starts just after the first condition held. Each wait gives
    // up after 30 seconds.
    return QTest::qWaitFor([pane] { return pageOf(pane) && !pageOf(pane)->isLoading() && viewOf(pane)->url().isValid()
                                           && !pageOf(pane)->url().isEmpty(); },
                           30000)
        && QTest::qWaitFor([pane] { return !pageOf(pane)->isLoading(); }, 30000);
}

// Runs in the test's own world: the pages themselves run no script.
QVariant evaluate(WebPane* pane, const QString& script)
{
    QVariant result;
    bool done = false;
    // ApplicationWorld keeps the test's script apart from any of the page's own while sharing its
    // DOM; the answer comes through the callback, and on a 30-second timeout an invalid QVariant
    // is returned.
    pageOf(pane)->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    QTest::qWaitFor([&] { return done; }, 30000);
    return result;
}

// A real click on the middle of the first element `selector` finds.
void clickElement(WebPane* pane, const QString& selector)
{
    // getBoundingClientRect gives the element's centre in the page's viewport coordinates, used
    // here as widget pixels; if the selector finds nothing the script throws, the list is empty
    // and the size check fails.
    const QVariantList box = evaluate(pane, QStringLiteral("(() => { const r = document.querySelector('%1')"
                                                           ".getBoundingClientRect(); return [r.x + r.width / 2,"
                                                           " r.y + r.height / 2]; })()")
                                                .arg(selector))
                                 .toList();
    QCOMPARE(box.size(), 2);
    // Input goes to the view's focus proxy, the widget that takes mouse events for the rendered
    // page.
    QWidget* surface = viewOf(pane)->focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
}

// How many times `text` is found in the page, its frames included.
int timesFound(WebPane* pane, const QString& text)
{
    // -1 marks no answer yet, so zero matches can be told from a callback that never came; -1 is
    // also what is returned after 30 seconds.
    int found = -1;
    pageOf(pane)->findText(text, {}, [&found](const QWebEngineFindTextResult& result) {
        found = result.numberOfMatches();
    });
    return QTest::qWaitFor([&] { return found >= 0; }, 30000) ? found : -1;
}

}  // namespace

class PreviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selectedVolumeShowsThroughTheDefaultTemplate();
    void reloadEmptiesThePreview();
    void missingBrowserModuleIsReportedAndTheWindowWorksOn();
    void clickedLinkOpensOutsideAndThePageStays();
    void navigationsThePageAllows_data();
    void navigationsThePageAllows();
    void paneDrawsInSoftwareWithoutAGpu_data();
    void paneDrawsInSoftwareWithoutAGpu();
    void scriptEmptyAndLocalLinksOpenNothing_data();
    void scriptEmptyAndLocalLinksOpenNothing();
    void scriptsOfThePageDoNotRun();
    void linkCommandOfTheDetailPopupOpensTheShopLink();
    void userPageBuildsTheListFileAndShowsTheDisplayFile();
    void userPageWithoutItsFilesShowsWhereToSetThem();
};

void PreviewTest::selectedVolumeShowsThroughTheDefaultTemplate()
{
    Fixture f;
    QVERIFY(f.ready());
    f.chooseTheTitle();
    WebPane* preview = f.window->preview();
    QVERIFY(waitShown(preview));

    // The built-in template was written for the user to edit.
    const QByteArray file = readFile(f.home.path(QStringLiteral("temp/detailspreviewhtml.tpm")));
    // \xFF\xFE is the UTF-16 little-endian byte order mark, so the template file is saved in that
    // encoding.
    QVERIFY(file.startsWith("\xFF\xFE"));
    // The stored script is text on the page, not a script of it.
    QCOMPARE(evaluate(preview, QStringLiteral("document.title")).toString(), QStringLiteral("Quillery"));
    QVERIFY(evaluate(preview, QStringLiteral("document.body.innerText")).toString().contains(kHostileTitle));
    QVERIFY(evaluate(preview, QStringLiteral("document.body.innerText")).toString().contains(QStringLiteral("一行目\n二行目")));
    // The cover, a JPEG stored relative to the data folder, is loaded.
    QVERIFY(QTest::qWaitFor(
        [&] { return evaluate(preview, QStringLiteral("document.images[0].complete")).toBool(); }, 30000));
    QCOMPARE(evaluate(preview, QStringLiteral("document.images[0].naturalWidth")).toInt(), 300);
    // Nothing was reported to the user along the way.
    QVERIFY(f.messages.messages.isEmpty());
}

// The main load sequence (a switch of data folder, a refresh) replaces the
// collection: the preview no longer shows a volume of the one before.
void PreviewTest::reloadEmptiesThePreview()
{
    Fixture f;
    QVERIFY(f.ready());
    f.chooseTheTitle();
    WebPane* preview = f.window->preview();
    QVERIFY(waitShown(preview));
    QVERIFY(evaluate(preview, QStringLiteral("document.body.innerText")).toString().contains(kHostileTitle));

    // Refresh runs the load sequence; lastHtml is emptied at once, while the browser's text is
    // polled because it changes asynchronously.
    f.window->actions().mnuMainRefresh->trigger();
    QVERIFY(preview->lastHtml().isEmpty());
    // document.body can be null while the page reloads, hence the guard.
    QTRY_VERIFY_WITH_TIMEOUT(
        !evaluate(preview, QStringLiteral("document.body ? document.body.innerText : ''")).toString().contains(kHostileTitle),
        20000);
}

// The browser lives in a module of its own: when it cannot be loaded the
// pane says so in Japanese, naming the file, and the lists work on.
void PreviewTest::missingBrowserModuleIsReportedAndTheWindowWorksOn()
{
    // A path in a folder that does not exist, so the module cannot load.
    const QString missing = QDir::temp().filePath(QStringLiteral("no-such-folder/quillery_web.so"));
    setWebModuleFileForTests(missing);
    // Restores the default module file on every exit from the test, a failed check included.
    const auto restore = qScopeGuard([] { setWebModuleFileForTests({}); });
    Fixture f;
    QVERIFY(f.ready());
    f.chooseTheTitle();
    WebPane* preview = f.window->preview();
    QVERIFY(preview->failure());
    QVERIFY(!preview->view());
    // Plain text, so the path in the message is never read as markup.
    QCOMPARE(preview->failure()->textFormat(), Qt::PlainText);
    QVERIFY(preview->failure()->text().contains(QStringLiteral("プレビューを表示できません")));
    // The path appears with the platform's own separators.
    QVERIFY(preview->failure()->text().contains(QDir::toNativeSeparators(missing)));
    // The detail list still shows the chosen title's volume.
    QCOMPARE(f.pages()->ListViewDetails->model()->rowCount(), 1);
    QVERIFY(f.messages.messages.isEmpty());

    // Once the module is there again, the next volume shown brings the browser up.
    setWebModuleFileForTests({});
    // Clicking the detail row and asking for the current volume makes the pane try the module
    // again.
    Fixture::clickRow(f.pages()->ListViewDetails, 0);
    f.window->showCurrentVolumeInPreview();
    QVERIFY(waitShown(preview));
    QVERIFY(!preview->failure());
}

void PreviewTest::clickedLinkOpensOutsideAndThePageStays()
{
    Fixture f;
    QVERIFY(f.ready());
    f.chooseTheTitle();
    WebPane* preview = f.window->preview();
    QVERIFY(waitShown(preview));
    QVERIFY(QTest::qWaitFor(
        [&] { return evaluate(preview, QStringLiteral("document.images[0].complete")).toBool(); }, 30000));
    // The address before the click, kept to show that the page never navigates away.
    const QUrl shown = pageOf(preview)->url();
    // A real click on the cover, which links to the shop.
    const QVariantList box = evaluate(preview, QStringLiteral("(() => { const r = document.images[0]"
                                                              ".getBoundingClientRect(); return [r.x + r.width / 2,"
                                                              " r.y + r.height / 2]; })()"))
                                 .toList();
    QCOMPARE(box.size(), 2);
    QWidget* surface = viewOf(preview)->focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    // Exactly one URL is opened: the stored link with the fixed suffix.
    QTRY_COMPARE_WITH_TIMEOUT(f.opened.size(), 1, 20000);
    QCOMPARE(f.opened.first().toString(), kShopLink + QStringLiteral("/orvenashelf-22/ref=nosim/"));
    // A short pause gives any navigation of the page itself time to begin before its address is
    // compared.
    QTest::qWait(200);
    QCOMPARE(pageOf(preview)->url(), shown);
    QCOMPARE(evaluate(preview, QStringLiteral("document.title")).toString(), QStringLiteral("Quillery"));

    // A link that asks for a window of its own goes the same way.
    evaluate(preview, QStringLiteral("const a = document.createElement('a'); a.href = 'https://example.org/x';"
                                     "a.target = '_blank'; a.id = 'out'; a.textContent = 'out';"
                                     "document.body.prepend(a); true"));
    // The link was added from the test's world but lives in the shared DOM; prepended to the body,
    // it sits at the top, and r.x + 2, r.y + 2 lands inside its text.
    const QVariantList link = evaluate(preview, QStringLiteral("(() => { const r = document.getElementById('out')"
                                                               ".getBoundingClientRect(); return [r.x + 2, r.y + 2]; })()"))
                                  .toList();
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(link[0].toInt(), link[1].toInt()));
    QTRY_COMPARE_WITH_TIMEOUT(f.opened.size(), 2, 20000);
    // The target=_blank link is passed out as it is, with no suffix added, and the page stays put.
    QCOMPARE(f.opened.last(), QUrl(QStringLiteral("https://example.org/x")));
    QCOMPARE(pageOf(preview)->url(), shown);
}

void PreviewTest::scriptEmptyAndLocalLinksOpenNothing_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("no link") << QString();
    // A scheme in mixed case after a leading space, so the check must ignore both to reject it.
    QTest::newRow("script") << QStringLiteral(" JaVaScRiPt:document.title='ran'");
    QTest::newRow("data") << QStringLiteral("data:text/html,<script>document.title='ran'</script>");
    QTest::newRow("vbscript") << QStringLiteral("vbscript:msgbox(1)");
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd");
}

// The cover links to the stored link: anything but a web address makes no
// link, and a click on the cover opens nothing (not even the page's own
// folder, which an empty link points to).
void PreviewTest::scriptEmptyAndLocalLinksOpenNothing()
{
    QFETCH(QString, link);
    Fixture f({}, link);
    QVERIFY(f.ready());
    f.chooseTheTitle();
    WebPane* preview = f.window->preview();
    QVERIFY(waitShown(preview));
    QVERIFY(QTest::qWaitFor(
        [&] { return evaluate(preview, QStringLiteral("document.images[0].complete")).toBool(); }, 30000));
    // getAttribute gives null when there is no href, which converts to an empty string, so a
    // missing and an empty href both pass.
    QCOMPARE(evaluate(preview, QStringLiteral("document.querySelector('.cover a').getAttribute('href')")).toString(),
             QString());
    // The cover is clicked first; with no link it must open nothing.
    clickElement(preview, QStringLiteral(".cover img"));
    // A link that does open, clicked after: the cover's click was handled first.
    evaluate(preview, QStringLiteral("const probe = document.createElement('a'); probe.href = 'https://example.org/probe';"
                                     "probe.textContent = 'probe'; document.querySelector('.bar').append(probe); true"));
    clickElement(preview, QStringLiteral(".bar a"));
    QTRY_COMPARE_WITH_TIMEOUT(f.opened.size(), 1, 20000);
    // Had the cover's click opened anything, it would be first in opened and this comparison would
    // fail.
    QCOMPARE(f.opened.first(), QUrl(QStringLiteral("https://example.org/probe")));
    QCOMPARE(evaluate(preview, QStringLiteral("document.title")).toString(), QStringLiteral("Quillery"));
}

// The panes run no script: neither a template's own nor one a value could
// bring.
void PreviewTest::scriptsOfThePageDoNotRun()
{
    Fixture f;
    // Replaces the template before the window starts: a Title placeholder, an inline script and an
    // onerror handler on a broken image, each of which would change the title if it ran.
    f.home.writeText(QStringLiteral("temp/detailspreviewhtml.tpm"),
                     QStringLiteral("<html><head><title>Quillery</title></head><body><p><!--Title--></p>"
                                    "<script>document.title = 'ran';</script>"
                                    "<img src=\"x\" onerror=\"document.title = 'ran too'\"></body></html>"));
    QVERIFY(f.ready());
    f.chooseTheTitle();
    WebPane* preview = f.window->preview();
    QVERIFY(waitShown(preview));
    QVERIFY(evaluate(preview, QStringLiteral("document.body.innerText")).toString().contains(kHostileTitle));
    // The title is unchanged, so neither script ran, while the stored title still reached the body
    // through the placeholder.
    QCOMPARE(evaluate(preview, QStringLiteral("document.title")).toString(), QStringLiteral("Quillery"));
}

void PreviewTest::navigationsThePageAllows_data()
{
    // Each row gives a target address, a navigation type, whether it is the main frame, and
    // whether LinkGuardPage lets it through.
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<bool>("allowed");
    using P = QWebEnginePage;
    // In the main frame only about:blank, a data page and a typed file address are allowed; every
    // https row is refused whatever its type, and a subframe may load a file but not follow a
    // link.
    QTest::newRow("blank") << "about:blank" << int(P::NavigationTypeLinkClicked) << true << true;
    QTest::newRow("own page") << "data:text/html,x" << int(P::NavigationTypeTyped) << true << true;
    QTest::newRow("display file") << "file:///tmp/index.html" << int(P::NavigationTypeTyped) << true << true;
    QTest::newRow("link") << "https://example.org/" << int(P::NavigationTypeLinkClicked) << true << false;
    QTest::newRow("form") << "https://example.org/" << int(P::NavigationTypeFormSubmitted) << true << false;
    QTest::newRow("script") << "https://example.org/" << int(P::NavigationTypeOther) << true << false;
    QTest::newRow("back") << "https://example.org/" << int(P::NavigationTypeBackForward) << true << false;
    QTest::newRow("frame load") << "file:///tmp/list.html" << int(P::NavigationTypeOther) << false << true;
    QTest::newRow("frame link") << "https://example.org/" << int(P::NavigationTypeLinkClicked) << false << false;
}

void PreviewTest::navigationsThePageAllows()
{
    QFETCH(QString, url);
    QFETCH(int, type);
    QFETCH(bool, mainFrame);
    QFETCH(bool, allowed);
    // The page is checked on its own, with no window or view around it.
    LinkGuardPage page;
    QCOMPARE(page.allows(QUrl(url), QWebEnginePage::NavigationType(type), mainFrame), allowed);
}

void PreviewTest::paneDrawsInSoftwareWithoutAGpu_data()
{
    // An empty or software renderer string leads to software drawing and a hardware one to OpenGL;
    // when the environment chose, the answer is AsConfigured.
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<bool>("environmentChose");
    QTest::addColumn<int>("graphics");
    QTest::newRow("no OpenGL at all") << QString() << false << int(BrowserGraphics::Software);
    QTest::newRow("virtual display") << "llvmpipe (LLVM 15.0.6, 256 bits)" << false << int(BrowserGraphics::Software);
    QTest::newRow("old Mesa fallback") << "Software Rasterizer" << false << int(BrowserGraphics::Software);
    QTest::newRow("Intel GPU") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false << int(BrowserGraphics::OpenGL);
    QTest::newRow("NVIDIA GPU") << "NVIDIA GeForce GTX 1650/PCIe/SSE2" << false << int(BrowserGraphics::OpenGL);
    QTest::newRow("user's own setting") << QString() << true << int(BrowserGraphics::AsConfigured);
}

void PreviewTest::paneDrawsInSoftwareWithoutAGpu()
{
    QFETCH(QString, renderer);
    QFETCH(bool, environmentChose);
    QFETCH(int, graphics);
    // browserGraphicsFor depends only on the renderer string and whether the environment chose, so
    // no window is needed.
    QCOMPARE(int(browserGraphicsFor(renderer, environmentChose)), graphics);
}

namespace {

// "リンク先表示" on the detail list's popup, chosen with the right button and
// the keyboard; false when the popup had no such command.
bool chooseLinkCommand(Fixture& f)
{
    f.window->detailThumbnails()->setMode(ListViewMode::PlainList);  // the detail list as a report
    f.chooseTheTitle();
    QTreeView* details = f.pages()->ListViewDetails;
    // Uses qWaitFor's default timeout; false when the single volume never shows in the detail
    // list.
    if (!QTest::qWaitFor([details] { return details->model()->rowCount() == 1; }))
        return false;
    // A left click selects the row first, so the popup acts on it.
    Fixture::clickRow(details, 0);
    bool found = false;
    // Registered before the popup is requested; it chooses the enabled command with Return, or
    // closes the menu so the test does not wait on it.
    whenShown<QMenu>([&found](QMenu* menu) {
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("リンク先表示") && action->isEnabled()) {
                found = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
    });
    const QPoint at = details->visualRect(details->model()->index(0, 1)).center();
    QTest::mousePress(details->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(details->viewport(), Qt::RightButton, {}, at);
    // A context menu event is sent explicitly at the same point, with its global position, to
    // bring up the popup.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, details->viewport()->mapToGlobal(at));
    QApplication::sendEvent(details->viewport(), &request);
    // found is read only after sendEvent has returned from the viewport, so the handler must have
    // run by then.
    return found;
}

}  // namespace

void PreviewTest::linkCommandOfTheDetailPopupOpensTheShopLink()
{
    {
        // Scoped, so this program is closed before the second one starts.
        Fixture f;
        QVERIFY(f.ready());
        QVERIFY(chooseLinkCommand(f));
        // The command opens the stored link with the fixed suffix, and nothing else.
        QCOMPARE(f.opened, QList<QUrl>{QUrl(kShopLink + QStringLiteral("/orvenashelf-22/ref=nosim/"))});
    }
    // A stored script is no link: the command says why and opens nothing.
    Fixture f({}, QStringLiteral(" JaVaScRiPt:alert(1)"));
    QVERIFY(f.ready());
    // The command is still offered and enabled; choosing it opens nothing.
    QVERIFY(chooseLinkCommand(f));
    QVERIFY(f.opened.isEmpty());
    QCOMPARE(f.messages.messages.size(), 1);
    // One message, quoting the stored link as written, its case kept.
    QVERIFY(f.messages.messages[0].text.contains(QStringLiteral("JaVaScRiPt:alert(1)")));
}

void PreviewTest::userPageBuildsTheListFileAndShowsTheDisplayFile()
{
    // A folder of the user's own: a display page framing list.html, and a list template in CP932
    // with Start and End markers around a Title placeholder.
    QTemporaryDir site;
    const QString display = site.filePath(QStringLiteral("index.html"));
    const QString list = site.filePath(QStringLiteral("list.html"));
    writeFile(display, QByteArrayLiteral("<html><body><iframe id=\"list\" src=\"list.html\"></iframe></body></html>"));
    writeFile(list, encodeCp932(QStringLiteral("<html><body><!--Start--><p class=\"v\"><!--Title-->"
                                               "</p><!--End--></body></html>")));
    // The settings point at both files by absolute path.
    Fixture f(QStringLiteral("[DetailsDetailsCustom]\r\nDetailsCustomPath=%1\r\nDetailsCustomListPath=%2\r\n")
                  .arg(display, list));
    QVERIFY(f.ready());
    // The user page in the detail list's place, as its mode shows it.
    f.pages()->ListViewDetails->hide();
    f.window->userPage()->show();
    f.chooseTheTitle();
    // The program keeps a copy of the old list file under the same name with _bk appended.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(list + QStringLiteral("_bk")), 10000);
    // The rewritten list holds the stored title with its script tag escaped as entities, and is
    // saved as UTF-16 little-endian with a byte order mark instead of CP932.
    QTRY_VERIFY_WITH_TIMEOUT(decodeText(readFile(list)).contains(QStringLiteral("&lt;script&gt;")), 10000);
    QVERIFY(readFile(list).startsWith("\xFF\xFE"));
    WebPane* page = f.window->userPage();
    QVERIFY(waitShown(page));
    // The pane shows the display file, not the list file.
    QCOMPARE(pageOf(page)->url(), QUrl::fromLocalFile(display));
    // The list file shows in its frame, the stored script as text.
    QTRY_VERIFY_WITH_TIMEOUT(timesFound(page, kHostileTitle) == 1, 20000);
}

void PreviewTest::userPageWithoutItsFilesShowsWhereToSetThem()
{
    Fixture f;
    QVERIFY(f.ready());
    // Shown in place of the detail list, with no item list settings written.
    f.pages()->ListViewDetails->hide();
    f.window->userPage()->show();
    f.chooseTheTitle();
    WebPane* page = f.window->userPage();
    QTRY_VERIFY_WITH_TIMEOUT(page->page() != nullptr, 10000);
    QVERIFY(waitShown(page));
    // The hint is both written to Temp.dat and shown as the page's text.
    QVERIFY(decodeText(readFile(f.home.path(QStringLiteral("temp/Temp.dat"))))
                .contains(QStringLiteral("一覧表示設定にて設定してください。")));
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(page, QStringLiteral("document.body.innerText"))
                                 .toString()
                                 .contains(QStringLiteral("一覧表示設定にて設定してください。")),
                             20000);
}

QUILLERY_GUI_TEST_MAIN(PreviewTest)
#include "preview_test.moc"
