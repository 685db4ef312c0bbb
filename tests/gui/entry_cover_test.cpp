// The entry form's cover area and the buttons beside its file and multi-line
// fields, driven as a user drives them: a volume opened from its tree node
// and title row, the cover thumbnail kept in E.dat, a picture dropped on the
// cover, the popup's commands, the cover opened with the image program, the
// file fields' choose and open buttons, and the external editor's round trip.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "collection/comma_text.h"
#include "collection/record_line.h"
#include "entry/cover_list_view.h"
#include "entry/entry_form.h"
#include "gui_test_support.h"
#include "io/text_codec.h"
#include "plugins/host_services.h"
#include "support/local_http_server.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

const QString kCode = QStringLiteral("9784000000017");

QString volumeLine(std::initializer_list<std::pair<int, QString>> values)
{
    std::array<QString, kLastItem + 1> f;
    f[Item::Kind] = QStringLiteral("小説");
    f[Item::UKNO] = QStringLiteral("0");
    for (const auto& [item, text] : values)
        f[size_t(item)] = text;
    return recordLineFromFields(f, {.trimFields = true});
}

// An executable shell script in `folder`.
QString script(const QString& folder, const QString& name, const QString& body)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the script");
    file.write("#!/bin/sh\n" + body.toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

// A program that notes what it was asked to open.
QString recorder(const ProgramHome& home)
{
    return script(home.path(), QStringLiteral("record.sh"),
                  QStringLiteral("printf '%s' \"$1\" > \"$(dirname \"$0\")/opened.txt\"\n"));
}

// One title with one volume of code kCode in the main window on screen; the
// volume is opened in the entry form from its tree node and title row.
struct Fixture {
    ProgramHome home;
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window;

    explicit Fixture(const QString& cover = {}, const QString& programSettings = {},
                     const QString& folderSettings = {})
    {
        home.writeText(QStringLiteral("data/BaseData.dat"),
                       volumeLine({{Item::ISBN, kCode},
                                   {Item::Title, QStringLiteral("星の本")},
                                   {Item::Volume, QStringLiteral("2")},
                                   {Item::FrontCover, cover}})
                           + QStringLiteral("\r\n"));
        if (!programSettings.isEmpty())
            home.writeText(QStringLiteral("temp/Setting.ini"), programSettings);
        if (!folderSettings.isEmpty())
            home.writeText(QStringLiteral("data/Setting.ini"), folderSettings);
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the main window did not become active");
        ProxySet direct;
        direct.Proxy = true;
        pluginServices().setProxy(direct);
    }
    // Clicks the tree node and the title row, then Enter opens the volume.
    void openVolume()
    {
        openTheFirstNodesOnlyTitle(*window);
        QVERIFY(QTest::qWaitFor([this] { return form() && QApplication::activeWindow() == form(); }));
        QCOMPARE(form()->lblBNO->text(), QStringLiteral("0"));
    }
    TfrmEntry* form() const { return window->entryForm(); }
    CoverListView* cover() const { return form()->ListViewImage; }
    QToolButton* button(const char* name) const { return form()->findChild<QToolButton*>(QLatin1String(name)); }
    void showPageOf(QWidget* w) const
    {
        for (int page = 0; page < form()->pages()->count(); ++page)
            if (form()->pages()->widget(page)->isAncestorOf(w))
                form()->pages()->setCurrentIndex(page);
    }
    // Clicks into a field, selects what it holds and types over it.
    void retype(int item, const QString& text) const
    {
        QWidget* field = form()->control(item);
        showPageOf(field);
        click(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    void waitForThumbnail() const { QTRY_VERIFY(!form()->coverPending()); }
    QString cached(const QString& extension) const { return home.path(QStringLiteral("ImageCache/")) + kCode + extension; }
    void put(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFile(path, bytes);
    }
    QStringList savedFields()
    {
        click(form()->btnBaseSave);
        const QString text = decodeText(readFile(home.path(QStringLiteral("data/BaseData.dat"))));
        return splitCommaText(text.section(QStringLiteral("\r\n"), 0, 0));
    }
    // Drops local files on the cover as the desktop's drag and drop does.
    void drop(const QStringList& files) const
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        QWidget* target = cover()->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        QVERIFY(dropped.isAccepted());
    }
    // The cover popup as a right click opens it.
    QMenu* openPopup() const
    {
        showPageOf(cover());
        QWidget* viewport = cover()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, viewport->rect().center(),
                                viewport->mapToGlobal(viewport->rect().center()));
        QApplication::sendEvent(viewport, &event);
        QMenu* menu = form()->PopupMenuImage;
        return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
    }
    // The state of its two commands: save to disk, refresh.
    QList<bool> popupState() const
    {
        QMenu* menu = openPopup();
        if (!menu)
            return {};
        const QList<QAction*> items = menu->actions();
        const QList<bool> state = {items.at(0)->isEnabled(), items.at(1)->isEnabled()};
        QTest::keyClick(menu, Qt::Key_Escape);
        return state;
    }
    // Chooses a command of the popup with the keyboard.
    void choose(const char* name) const
    {
        QMenu* menu = openPopup();
        QVERIFY(menu);
        QAction* wanted = menu->findChild<QAction*>(QLatin1String(name));
        QVERIFY(wanted && wanted->isEnabled());
        while (menu->activeAction() != wanted)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    }
};

}  // namespace

class EntryCoverTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCoverThumbnailIsKeptInItsCacheFileAndOpenedWithTheImageProgram();
    void noCoverAreaWithImageViewOff();
    void aDroppedPictureReplacesTheCodesCachedCovers();
    void popupCommandsFollowTheCoverField();
    void popupSavesAndRefreshesAWebCover();
    void fileButtonsChooseAndOpenTheirFields();
    void editorButtonsRoundTripThroughTheTempFile();
};

void EntryCoverTest::theCoverThumbnailIsKeptInItsCacheFileAndOpenedWithTheImageProgram()
{
    Fixture f(QStringLiteral("covers/a.jpg"));
    f.put(f.home.path(QStringLiteral("data/covers/a.jpg")), jpeg({300, 200}, Qt::red));
    f.home.writeText(QStringLiteral("temp/Setting.ini"),
                     QStringLiteral("[Out Soft]\r\nImageSoft=") + recorder(f.home) + QStringLiteral("\r\n"));
    f.openVolume();
    f.waitForThumbnail();

    QCOMPARE(f.cover()->count(), 1);
    QCOMPARE(f.cover()->item(0)->text(), QStringLiteral("星の本 2巻"));
    // E.dat holds the one thumbnail from its start: a bitmap of the cover
    // fitted into 110 x 210, the red picture centred.
    const QImage stored = QImage::fromData(readFile(f.home.path(QStringLiteral("temp/E.dat"))), "BMP");
    QCOMPARE(stored.size(), CoverListView::kImageSize);
    QCOMPARE(QColor(stored.pixel(55, 105)).red() > 200, true);
    QVERIFY(QColor(stored.pixel(55, 5)) != QColor(stored.pixel(55, 105)));  // margin above the 110 x 73 picture
    QVERIFY(!f.cover()->item(0)->icon().isNull());

    // A double click opens the stored file; a cached cover of the code wins.
    f.showPageOf(f.cover());
    QTest::mouseDClick(f.cover()->viewport(), Qt::LeftButton, {}, f.cover()->viewport()->rect().center());
    const QString opened = f.home.path(QStringLiteral("opened.txt"));
    QTRY_COMPARE(QString::fromUtf8(readFile(opened)), f.home.path(QStringLiteral("data/covers/a.jpg")));
    QFile::remove(opened);
    f.put(f.cached(QStringLiteral(".gif")), "GIF89a");
    f.cover()->setFocus();
    QTest::keyClick(f.cover(), Qt::Key_Return);
    QTRY_COMPARE(QString::fromUtf8(readFile(opened)), f.cached(QStringLiteral(".gif")));

    // Leaving the cover field after changing it shows the new cover.
    f.put(f.home.path(QStringLiteral("data/covers/b.jpg")), jpeg({100, 300}, Qt::blue));
    f.retype(Item::FrontCover, QStringLiteral("covers/b.jpg"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(f.form()->coverPending());
    f.waitForThumbnail();
    const QImage next = QImage::fromData(readFile(f.home.path(QStringLiteral("temp/E.dat"))), "BMP");
    QVERIFY(QColor(next.pixel(55, 105)).blue() > 200);
}

void EntryCoverTest::noCoverAreaWithImageViewOff()
{
    Fixture f(QStringLiteral("covers/a.jpg"), {}, QStringLiteral("[Entry]\r\nImageView=0\r\n"));
    f.put(f.home.path(QStringLiteral("data/covers/a.jpg")), jpeg({300, 200}, Qt::red));
    f.openVolume();
    f.retype(Item::FrontCover, QStringLiteral("covers/a.jpg"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!f.form()->coverPending());
    QCOMPARE(f.cover()->count(), 0);
}

void EntryCoverTest::aDroppedPictureReplacesTheCodesCachedCovers()
{
    Fixture f;
    f.put(f.cached(QStringLiteral(".jpg")), jpeg({10, 10}, Qt::red));
    f.put(f.cached(QStringLiteral(".pdf")), "%PDF-1.4");
    f.put(f.home.path(QStringLiteral("ImageCache/other.jpg")), "other");
    const QString dropped = f.home.path(QStringLiteral("scans/表紙.png"));
    QImage picture(40, 60, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QDir().mkpath(QFileInfo(dropped).absolutePath());
    QVERIFY(picture.save(dropped, "PNG"));
    f.openVolume();

    // Without a code there is no name to keep the picture under.
    f.retype(Item::ISBN, QString());
    f.drop({dropped});
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("ISBNを入力してください。")});
    QVERIFY(QFile::exists(f.cached(QStringLiteral(".jpg"))));

    f.retype(Item::ISBN, kCode);
    f.drop({dropped, f.home.path(QStringLiteral("ImageCache/other.jpg"))});
    const QString copy = f.cached(QStringLiteral(".png"));
    QCOMPARE(readFile(copy), readFile(dropped));
    QVERIFY(!QFile::exists(f.cached(QStringLiteral(".jpg"))));
    QVERIFY(!QFile::exists(f.cached(QStringLiteral(".pdf"))));
    QVERIFY(QFile::exists(f.home.path(QStringLiteral("ImageCache/other.jpg"))));
    QVERIFY(QFile::exists(dropped));
    QCOMPARE(f.form()->fieldText(Item::FrontCover), copy);
    f.waitForThumbnail();
    const QImage stored = QImage::fromData(readFile(f.home.path(QStringLiteral("temp/E.dat"))), "BMP");
    QVERIFY(QColor(stored.pixel(55, 105)).green() > 200);
    QCOMPARE(f.savedFields().at(Item::FrontCover - 1), copy);
}

void EntryCoverTest::popupCommandsFollowTheCoverField()
{
    Fixture f(QStringLiteral("/home/someone/covers/a.jpg"));
    f.openVolume();
    const struct {
        const char* cover;
        QList<bool> state;  // save to disk, refresh
    } cases[] = {
        {nullptr, {false, false}},  // the stored local file
        {"http://shop.example/a.jpg", {true, true}},
        {"https://shop.example/a.jpg", {true, true}},
        {"", {false, true}},
        {"covers/a.jpg", {false, false}},
    };
    for (const auto& c : cases) {
        if (c.cover)
            f.retype(Item::FrontCover, QString::fromUtf8(c.cover));
        QCOMPARE(f.popupState(), c.state);
    }
}

void EntryCoverTest::popupSavesAndRefreshesAWebCover()
{
    LocalHttpServer shop;
    shop.route(QStringLiteral("/c/a.jpg"), {200, jpeg({20, 30}, Qt::blue)});
    Fixture f(shop.url(QStringLiteral("/c/a.jpg")));
    f.openVolume();
    // Showing the volume fetched its cover into the cache.
    f.waitForThumbnail();
    QCOMPARE(readFile(f.cached(QStringLiteral(".jpg"))), jpeg({20, 30}, Qt::blue));

    // "画像更新" forgets the cached cover and fetches it again.
    shop.route(QStringLiteral("/c/a.jpg"), {200, jpeg({20, 30}, Qt::yellow)});
    f.put(f.cached(QStringLiteral(".bmp")), "stale");
    QCOMPARE(f.popupState(), (QList<bool>{true, true}));
    f.choose("mnuImageRefresh");
    QVERIFY(!QFile::exists(f.cached(QStringLiteral(".bmp"))));
    f.waitForThumbnail();
    QCOMPARE(readFile(f.cached(QStringLiteral(".jpg"))), jpeg({20, 30}, Qt::yellow));

    // "ﾛｰｶﾙﾃﾞｨｽｸに画像を保存" proposes the code and the address's extension,
    // moves the cached cover to the chosen file, and the field then names it.
    const QString chosen = f.home.path(QStringLiteral("kept/星の本.jpg"));
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    QStringList types;
    QString proposed;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        types = dialog->nameFilters();
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    });
    f.choose("mnuImageSave");
    QCOMPARE(proposed, kCode + QStringLiteral(".jpg"));
    QVERIFY(types.value(0).startsWith(QStringLiteral("画像ファイル(*.jpeg;*.jpg,*.gif;*.bmp;*.pdf)")));
    answerFileDialog(chosen, 0);
    f.choose("mnuImageSave");
    QCOMPARE(readFile(chosen), jpeg({20, 30}, Qt::yellow));
    QVERIFY(!QFile::exists(f.cached(QStringLiteral(".jpg"))));
    QCOMPARE(f.form()->fieldText(Item::FrontCover), chosen);
    f.waitForThumbnail();

    // Without a cached copy the address is downloaded; a failed download
    // says so, and neither a file nor the field changes.
    f.retype(Item::FrontCover, shop.url(QStringLiteral("/c/a.jpg")));
    const QString second = f.home.path(QStringLiteral("kept/second.jpg"));
    answerFileDialog(second, 0);
    f.choose("mnuImageSave");
    QCOMPARE(readFile(second), jpeg({20, 30}, Qt::yellow));
    f.retype(Item::FrontCover, shop.url(QStringLiteral("/missing.jpg")));
    const QString third = f.home.path(QStringLiteral("kept/third.jpg"));
    answerFileDialog(third, 0);
    f.messages.clear();
    f.choose("mnuImageSave");
    QVERIFY(!QFile::exists(third));
    QCOMPARE(f.messages.messages.size(), 1);
    QVERIFY(f.messages.texts().front().contains(third));
    QCOMPARE(f.form()->fieldText(Item::FrontCover), shop.url(QStringLiteral("/missing.jpg")));
    QCOMPARE(QDir(f.home.path(QStringLiteral("kept"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("second.jpg"), QStringLiteral("星の本.jpg")}));
}

void EntryCoverTest::fileButtonsChooseAndOpenTheirFields()
{
    Fixture f;
    f.home.writeText(QStringLiteral("temp/Setting.ini"),
                     QStringLiteral("[Out Soft]\r\nOpenApp=") + recorder(f.home) + QStringLiteral("\r\n"));
    f.openVolume();
    const QString opened = f.home.path(QStringLiteral("opened.txt"));
    const struct {
        int item;
        const char* choose;
        const char* open;
        const char* name;
    } buttons[] = {
        {Item::Link, "BtnSetLink", "BtnOpenLink", "link.html"},
        {Item::Cavinet, "btnSetCavinet", "btnOpenCavinet", "棚.txt"},
        {Item::OtherNote1, "btnSetNote1", "btnOpenNote1", "note1.pdf"},
        {Item::OtherNote2, "btnSetNote2", "btnOpenNote2", "note2.txt"},
    };
    for (const auto& b : buttons) {
        const QString file = f.home.path(QStringLiteral("files/") + QString::fromUtf8(b.name));
        f.put(file, "x");
        QToolButton* choose = f.button(b.choose);
        f.showPageOf(choose);
        answerFileDialog(file, 0);
        click(choose);
        QCOMPARE(f.form()->fieldText(b.item), file);
        QFile::remove(opened);
        click(f.button(b.open));
        if (b.item == Item::Link) {
            // The link opens only web addresses: a chosen file is kept, not opened.
            QTRY_VERIFY(f.messages.texts().join(u'\n').contains(QStringLiteral("リンク先を開きません")));
            QVERIFY(!QFile::exists(opened));
            continue;
        }
        QTRY_COMPARE(QString::fromUtf8(readFile(opened)), file);
    }
    const QStringList saved = f.savedFields();
    for (const auto& b : buttons)
        QCOMPARE(saved.at(b.item - 1), f.home.path(QStringLiteral("files/") + QString::fromUtf8(b.name)));

    // A link into the shop opens with the associate path; a note does not.
    const struct {
        int item;
        const char* open;
        const char* text;
        const char* expected;
    } links[] = {
        {Item::Link, "BtnOpenLink", "https://www.amazon.co.jp/dp/4000000017",
         "https://www.amazon.co.jp/dp/4000000017/orvenashelf-22/ref=nosim/"},
        {Item::Cavinet, "btnOpenCavinet", "http://amazon.co.jp/dp/1/", "http://amazon.co.jp/dp/1/orvenashelf-22/ref=nosim/"},
        {Item::Link, "BtnOpenLink", "https://example.org/a", "https://example.org/a"},
        {Item::OtherNote1, "btnOpenNote1", "https://www.amazon.co.jp/dp/1", "https://www.amazon.co.jp/dp/1"},
    };
    for (const auto& l : links) {
        f.retype(l.item, QString::fromUtf8(l.text));
        QFile::remove(opened);
        click(f.button(l.open));
        QTRY_COMPARE(QString::fromUtf8(readFile(opened)), QString::fromUtf8(l.expected));
    }
}

void EntryCoverTest::editorButtonsRoundTripThroughTheTempFile()
{
    Fixture f;
    // The editor reads the UTF-16 file it is given and leaves it in UTF-8
    // with one line more.
    const QString editor = script(f.home.path(), QStringLiteral("editor.sh"),
                                  QStringLiteral("printf '%s' \"$1\" > \"$(dirname \"$0\")/edited.txt\"\n"
                                                 "iconv -f UTF-16 -t UTF-8 \"$1\" > \"$1.u8\"\n"
                                                 "printf '追記\\r\\n' >> \"$1.u8\"\n"
                                                 "mv \"$1.u8\" \"$1\"\n"));
    f.home.writeText(QStringLiteral("temp/Setting.ini"), QStringLiteral("[Out Soft]\r\nEdit=") + editor + QStringLiteral("\r\n"));
    f.openVolume();
    const int items[] = {Item::OtherAuthor, Item::BaseNote2, Item::Memo, Item::DetailsNote2, Item::OtherNote3};
    const char* names[] = {"btnOtherAuthorEdit", "btnBaseNote2Edit", "btnMemoEdit", "btnDetailsNote2Edit",
                           "btnOtherNote3Edit"};
    for (int i = 0; i < 5; ++i) {
        auto* field = qobject_cast<QPlainTextEdit*>(f.form()->control(items[i]));
        f.showPageOf(field);
        click(field);
        QTest::keyClicks(field, QStringLiteral("line"));
        click(f.button(names[i]));
        QCOMPARE(f.form()->fieldText(items[i]), QStringLiteral("line\r\n追記"));
        QCOMPARE(QApplication::focusWidget(), field);
    }
    QCOMPARE(QString::fromUtf8(readFile(f.home.path(QStringLiteral("edited.txt")))), f.home.path(QStringLiteral("temp/temp")));
    QVERIFY(!QFile::exists(f.home.path(QStringLiteral("temp/temp"))));
    const QStringList saved = f.savedFields();
    QCOMPARE(saved.at(Item::Memo - 1), QStringLiteral("line$$追記"));

    // An editor that cannot be run leaves the field as it was.
    f.home.writeText(QStringLiteral("temp/Setting.ini"), QStringLiteral("[Out Soft]\r\nEdit=\r\n"));
    click(f.button("btnMemoEdit"));
    QCOMPARE(f.form()->fieldText(Item::Memo), QStringLiteral("line\r\n追記"));
    QVERIFY(f.messages.texts().join(u'\n').contains(QStringLiteral("実行できません (")));
}

QUILLERY_GUI_TEST_MAIN(EntryCoverTest)
#include "entry_cover_test.moc"
