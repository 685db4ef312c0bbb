// List thumbnails: rendering covers into the boxes, the cache files, the
// thumbnail modes of the detail and find lists as the user switches them,
// stopping a pass, and the find list's lock-out while its pass runs.

#include "gui_test_support.h"

#include "app/main_pages.h"
#include "app/main_window.h"
#include "app/stop_flag.h"
#include "browse/category_browser.h"
#include "datafolders/data_folder_page.h"
#include "browse/row_list_model.h"
#include "browse/thumbnail_list.h"
#include "browse/thumbnail_render.h"
#include "covers/thumbnail_fit.h"
#include "plugins/host_services.h"
#include "support/local_http_server.h"

#include <QAction>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QBuffer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

const QColor kBackground(Qt::white);

QString fixture(const QString& name)
{
    return fixturePath(QStringLiteral("covers/") + name);
}

// A solid image file of `size` in `format`.
QString solidImage(const QTemporaryDir& dir, const QString& name, QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// A JPEG of 300 x 200 pixels carrying the Exif orientation 6 ("turn by 90°
// clockwise to view"), as cameras write portrait photos.
QString rotatedPhoto(const QTemporaryDir& dir, const QString& name)
{
    QImage stored(300, 200, QImage::Format_RGB32);
    stored.fill(Qt::darkRed);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPEG");
    // APP1 "Exif": a little-endian TIFF header and one IFD entry, tag 0x0112
    // (orientation), type SHORT, count 1, value 6.
    static const char exif[] = "\xFF\xE1\x00\x22" "Exif\0\0" "II*\0" "\x08\0\0\0" "\x01\0"
                               "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0" "\0\0\0\0";
    jpeg.insert(2, QByteArray(exif, 36));  // right after the start-of-image marker
    const QString path = dir.filePath(name);
    writeFile(path, jpeg);
    return path;
}

bool near(QRgb a, const QColor& b)
{
    return qAbs(qRed(a) - b.red()) < 40 && qAbs(qGreen(a) - b.green()) < 40 && qAbs(qBlue(a) - b.blue()) < 40;
}

// The rectangle of non-background pixels in a thumbnail.
QRect pictureRect(const QImage& thumbnail)
{
    QRect found;
    for (int y = 0; y < thumbnail.height(); ++y)
        for (int x = 0; x < thumbnail.width(); ++x)
            if (!near(thumbnail.pixel(x, y), kBackground))
                found |= QRect(x, y, 1, 1);
    return found;
}

// A collection line: `fields` maps item numbers to values.
QString line(const QMap<int, QString>& fields)
{
    QStringList columns(71);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        columns[it.key() - 1] = it.value();
    return columns.join(u',');
}

// Volumes of one title, one per cover location.
QString coverCollection(const QStringList& covers)
{
    QStringList lines;
    for (int i = 0; i < covers.size(); ++i)
        lines << line({{1, QStringLiteral("97840000001%1").arg(i, 2, 10, QLatin1Char('0'))},
                       {2, QStringLiteral("表紙の本")}, {5, QString::number(i + 1)}, {6, QStringLiteral("著者")},
                       {12, QStringLiteral("小説")}, {38, covers[i]}});
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

struct Window {
    ProgramHome home;
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window;

    Window(const QStringList& covers, int detailsMode = 2, int findMode = 4)
    {
        home.writeText(QStringLiteral("data/BaseData.dat"), coverCollection(covers));
        home.writeText(QStringLiteral("temp/Setting.ini"),
                       QStringLiteral("[Main Setting]\r\nWidth=1000\r\nHeight=700\r\nListViewDetailsIcon=%1\r\n"
                                      "ListViewFindIcon=%2\r\n")
                           .arg(detailsMode)
                           .arg(findMode));
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
        window->show();
        window->activateWindow();
    }
    MainPages* pages() const { return window->pages(); }
    ThumbnailList* details() const { return window->detailThumbnails(); }
    ThumbnailList* find() const { return window->findThumbnails(); }

    // The user's way to the volumes: the category, then the title.
    void showTitle() const
    {
        QTreeView* tree = pages()->TreeViewKategorie;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(0, 0)).center());
        QTreeView* titles = pages()->ListViewBase;
        QTRY_VERIFY(titles->model()->rowCount() > 0);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          titles->visualRect(titles->model()->index(0, 1)).center());
    }
    static void waitForPass(ThumbnailList* list)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!list->pass().isRunning(), 20000);
    }
    static void clickButton(QToolBar* bar, QAction* action)
    {
        QWidget* button = bar->widgetForAction(action);
        QVERIFY(button && button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QToolBar* barOf(QWidget* list) const
    {
        return list->parentWidget()->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

}  // namespace

class ThumbnailsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { processStopFlag().clear(); }

    void fitsAndCentresInTheBox_data();
    void fitsAndCentresInTheBox();
    void pdfCoversShowTheirFirstPage();
    void unreadableFilesGiveNoThumbnail();
    void cacheFileRoundTrip();
    void detailListDrawsEachCoverFromTheCache();
    void modesSwitchFromTheButtonsAndPersist();
    void stopEndsThePassAfterTheCurrentRow();
    void passesAndOtherRunsStopApart();
    void findPassLocksTheWindowUntilItEnds();
};

void ThumbnailsTest::fitsAndCentresInTheBox_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("drawn");
    QTest::newRow("jpeg 300x200 large") << QStringLiteral("300x200.jpg") << kLargeThumbnailBox << QRect(0, 37, 100, 66);
    QTest::newRow("bmp 50x60 small") << QStringLiteral("50x60.bmp") << kSmallThumbnailBox << QRect(7, 17, 50, 60);
    QTest::newRow("png 200x400 large") << QStringLiteral("200x400.png") << kLargeThumbnailBox << QRect(15, 0, 70, 140);
    // The header's logical screen decides, not the 10 x 10 picture inside it.
    QTest::newRow("gif header 300x200") << fixture(QStringLiteral("screen300x200.gif")) << kLargeThumbnailBox
                                        << QRect(0, 37, 100, 66);
    // A camera photo stored 300 x 200 with the flag "turn by 90°": it shows
    // 200 x 300, upright, not squeezed into the stored shape.
    QTest::newRow("jpeg 300x200 turned upright") << QStringLiteral("300x200-rotate90.jpg") << kLargeThumbnailBox
                                                 << QRect(3, 0, 93, 140);
}

void ThumbnailsTest::fitsAndCentresInTheBox()
{
    QFETCH(QString, file);
    QFETCH(QSize, box);
    QFETCH(QRect, drawn);
    QTemporaryDir dir;
    if (file.endsWith(QStringLiteral("-rotate90.jpg"))) {
        file = rotatedPhoto(dir, file);
    } else if (!file.startsWith(u'/')) {
        const QStringList size = file.section(u'.', 0, 0).split(u'x');
        file = solidImage(dir, file, QSize(size[0].toInt(), size[1].toInt()), Qt::darkRed);
    }
    const QImage thumbnail = renderThumbnail(file, box, kBackground);
    QCOMPARE(thumbnail.size(), box);
    QCOMPARE(pictureRect(thumbnail), drawn);
}

void ThumbnailsTest::pdfCoversShowTheirFirstPage()
{
    const QImage thumbnail = renderThumbnail(fixture(QStringLiteral("cover.pdf")), kLargeThumbnailBox, kBackground);
    QVERIFY(!thumbnail.isNull());
    QCOMPARE(thumbnail.size(), kLargeThumbnailBox);
    QVERIFY(near(thumbnail.pixel(50, 70), Qt::yellow));             // the square in the middle of the page
    QVERIFY(near(thumbnail.pixel(50, 20), QColor(0, 0, 128)));      // the frame around it
    // The 200 x 280 page fills the 100 x 140 box: its frame lies 10 pixels in.
    const QRect frame = pictureRect(thumbnail);
    QVERIFY2(qAbs(frame.left() - 10) <= 1 && qAbs(frame.top() - 10) <= 1 && qAbs(frame.width() - 80) <= 2
                 && qAbs(frame.height() - 120) <= 2,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.left()).arg(frame.top()).arg(frame.width()).arg(frame.height())));
}

void ThumbnailsTest::unreadableFilesGiveNoThumbnail()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    writeFile(broken, "not a picture");
    for (const QString& path : {broken, dir.filePath(QStringLiteral("none.gif")), dir.filePath(QStringLiteral("none.pdf"))})
        QVERIFY2(renderThumbnail(path, kSmallThumbnailBox, kBackground).isNull(), qPrintable(path));
}

void ThumbnailsTest::cacheFileRoundTrip()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("D.dat")));
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    ThumbnailCache cache(file);
    const QImage first = renderThumbnail(solidImage(dir, QStringLiteral("a.png"), {300, 200}, Qt::red),
                                         kLargeThumbnailBox, kBackground);
    const QImage second = renderThumbnail(fixture(QStringLiteral("cover.pdf")), kSmallThumbnailBox, kBackground);
    QVERIFY(cache.appendRow(bitmapFileImage(first)));
    QVERIFY(cache.appendRow({}));  // a row without a thumbnail
    QVERIFY(cache.appendRow(bitmapFileImage(second)));
    QCOMPARE(cache.positions().textOf(1), QStringLiteral("-1"));
    QCOMPARE(cache.positions().offsetOf(0), 0);
    QCOMPARE(cache.positions().offsetOf(2), bitmapFileImage(first).size());
    // The file is the bitmaps one after the other.
    file.seek(0);
    QVERIFY(file.read(2) == "BM");
    QCOMPARE(imageFromBitmapFile(cache.imageOf(0)).convertToFormat(QImage::Format_RGB888), first);
    QCOMPARE(imageFromBitmapFile(cache.imageOf(2)).convertToFormat(QImage::Format_RGB888), second);
    QVERIFY(cache.imageOf(1).isEmpty());
    cache.reset();
    QCOMPARE(file.size(), 0);
    QVERIFY(cache.imageOf(0).isEmpty());
}

void ThumbnailsTest::detailListDrawsEachCoverFromTheCache()
{
    QTemporaryDir dir;
    const QString jpeg = solidImage(dir, QStringLiteral("c.jpg"), {300, 200}, Qt::red);
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    writeFile(broken, "not a picture");
    Window w({jpeg, fixture(QStringLiteral("cover.pdf")), QString(), broken});
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QVERIFY(w.pages()->ListViewDetails->isHidden());  // large thumbnails are the default
    w.showTitle();
    QTRY_COMPARE(w.details()->iconView()->model()->rowCount(), 4);
    Window::waitForPass(w.details());
    QVERIFY(w.details()->iconView()->isVisible());

    // Rows in collection order: the JPEG, the PDF, the placeholder, no picture.
    QVERIFY(near(w.details()->thumbnailOf(0).toImage().pixel(50, 70), Qt::red));
    QVERIFY(near(w.details()->thumbnailOf(1).toImage().pixel(50, 70), Qt::yellow));
    QVERIFY(!w.details()->thumbnailOf(2).isNull());  // noimage.jpg
    QCOMPARE(w.details()->positionOf(3), -1);         // drawn with the file-type icon
    QCOMPARE(w.details()->progressBar()->value(), 4);
    // The cache file holds the three bitmaps, one after the other.
    const QByteArray cacheFile = readFile(w.home.path(QStringLiteral("temp/D.dat")));
    QCOMPARE(w.details()->positionOf(0), 0);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(cacheFile.mid(w.details()->positionOf(row), 2), QByteArray("BM"));
    QVERIFY(w.details()->positionOf(1) > 0 && w.details()->positionOf(2) > w.details()->positionOf(1));

    // Selecting a thumbnail selects the volume for every command.
    QListView* icons = w.details()->iconView();
    QTest::mouseClick(icons->viewport(), Qt::LeftButton, {},
                      icons->visualRect(icons->model()->index(1, icons->modelColumn())).center());
    QCOMPARE(w.pages()->ListViewDetails->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(w.pages()->ListViewDetails->selectionModel()->selectedRows().first().row(), 1);
    QCOMPARE(w.window->browser()->activeList(), QStringLiteral("ListViewDetails"));
    QVERIFY(w.pages()->TBtnDetailsRevision->isEnabled());
}

void ThumbnailsTest::modesSwitchFromTheButtonsAndPersist()
{
    QTemporaryDir dir;
    Window w({solidImage(dir, QStringLiteral("c.jpg"), {50, 60}, Qt::blue)});
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.showTitle();
    Window::waitForPass(w.details());
    QToolBar* bar = w.barOf(w.pages()->ListViewDetails);

    Window::clickButton(bar, w.details()->modeButton(ListViewMode::SmallThumbnails));
    Window::waitForPass(w.details());
    QCOMPARE(w.details()->boxSize(), kSmallThumbnailBox);
    QVERIFY(w.window->actions().detailsView[int(ListViewMode::SmallThumbnails)]->isChecked());
    QImage small = w.details()->thumbnailOf(0).toImage();
    QCOMPARE(small.size(), kSmallThumbnailBox);
    QCOMPARE(pictureRect(small), QRect(7, 17, 50, 60));

    Window::clickButton(bar, w.details()->modeButton(ListViewMode::PlainList));
    QVERIFY(w.pages()->ListViewDetails->isVisible());
    QVERIFY(w.details()->iconView()->isHidden());
    QTRY_VERIFY(!bar->widgetForAction(w.details()->stopButton())->isVisible());
    QTRY_VERIFY(!w.details()->progressBar()->isVisible());

    // The find list's mode from its menu item.
    w.window->actions().findView[int(ListViewMode::SmallThumbnails)]->trigger();
    QCOMPARE(w.find()->mode(), ListViewMode::SmallThumbnails);
    w.window->close();
    QCOMPARE(settingValue(w.home, QStringLiteral("Main Setting"), QStringLiteral("ListViewDetailsIcon")), QStringLiteral("4"));
    QCOMPARE(settingValue(w.home, QStringLiteral("Main Setting"), QStringLiteral("ListViewFindIcon")), QStringLiteral("1"));
}

void ThumbnailsTest::stopEndsThePassAfterTheCurrentRow()
{
    // Covers on a shop that answers slowly: without a stop the pass would
    // take seconds per row.
    LocalHttpServer shop;
    shop.route(QStringLiteral("/slow.jpg"), {200, QByteArray(64, 'x'), 4});
    ProxySet direct;
    direct.Proxy = true;
    QStringList covers;
    for (int i = 0; i < 6; ++i)
        covers << shop.url(QStringLiteral("/slow.jpg"));
    Window w(covers);
    pluginServices().setProxy(direct);
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.showTitle();
    QTRY_VERIFY(w.details()->pass().isRunning());
    QElapsedTimer stopped;
    stopped.start();
    Window::clickButton(w.barOf(w.pages()->ListViewDetails), w.details()->stopButton());
    Window::waitForPass(w.details());
    QVERIFY2(stopped.elapsed() < 3000, "the stop must not wait for the shop");
    // The row under way ends with the placeholder; the others keep nothing.
    QVERIFY(w.details()->progressBar()->value() <= 1);
    for (int row = 1; row < 6; ++row)
        QCOMPARE(w.details()->positionOf(row), -1);
    QVERIFY2(!processStopFlag().isSet(), "the pass's stop must not stop a lookup or a bulk run");
}

void ThumbnailsTest::passesAndOtherRunsStopApart()
{
    QTemporaryDir dir;
    const QString jpeg = solidImage(dir, QStringLiteral("c.jpg"), {300, 200}, Qt::red);
    Window w({jpeg, jpeg, jpeg});
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // The Stop of a lookup still running (or of one that ended, until the
    // next run begins) is set when the user picks a title.
    processStopFlag().set();
    w.showTitle();
    QTRY_COMPARE(w.details()->iconView()->model()->rowCount(), 3);
    Window::waitForPass(w.details());
    QVERIFY2(processStopFlag().isSet(), "a pass starting must not clear another run's Stop");
    for (int row = 0; row < 3; ++row)
        QVERIFY2(w.details()->positionOf(row) >= 0, "another run's Stop must not end the pass");
}

void ThumbnailsTest::findPassLocksTheWindowUntilItEnds()
{
    LocalHttpServer shop;
    shop.route(QStringLiteral("/slow.jpg"), {200, QByteArray(64, 'x'), 4});
    ProxySet direct;
    direct.Proxy = true;
    Window w({shop.url(QStringLiteral("/slow.jpg")), shop.url(QStringLiteral("/slow.jpg"))}, 4, 2);
    pluginServices().setProxy(direct);
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    MainPages* p = w.pages();
    p->setCurrentWidget(p->TabSheetFind);
    const int dirTab = p->indexOf(p->TabSheetDir);
    // Free once the start's own work has ended.
    QTRY_VERIFY(w.window->actions().mnuMainNew->isEnabled());
    QVERIFY(!w.window->actions().mnuMainExport->isEnabled());

    // A search's rows arrive in the find list.
    w.window->browser()->findModel()->setRows({0, 1});
    QTRY_VERIFY(w.find()->pass().isRunning());
    QVERIFY(!p->isTabVisible(dirTab));
    QVERIFY(!p->isTabVisible(p->indexOf(p->TabSheetKategorie)));
    QVERIFY(!w.window->actions().mnuMainNew->isEnabled());
    QVERIFY(!w.window->actions().mnuMainRefresh->isEnabled());
    QVERIFY(!w.window->menuBar()->actions().first()->isEnabled());  // ファイル
    QVERIFY(!p->TBtnFindList->isEnabled());
    QToolBar* bar = w.barOf(p->ListViewFind);
    QVERIFY(!bar->widgetForAction(w.find()->modeButton(ListViewMode::PlainList))->isEnabled());
    QVERIFY(bar->widgetForAction(w.find()->stopButton())->isEnabled());

    Window::clickButton(bar, w.find()->stopButton());
    Window::waitForPass(w.find());
    QVERIFY(p->isTabVisible(dirTab));
    QVERIFY(w.window->actions().mnuMainNew->isEnabled());
    QVERIFY(w.window->menuBar()->actions().first()->isEnabled());
    QVERIFY(!w.window->actions().mnuMainExport->isEnabled());  // back as it was, not simply on
    QVERIFY(bar->widgetForAction(w.find()->modeButton(ListViewMode::PlainList))->isEnabled());
}

QUILLERY_GUI_TEST_MAIN(ThumbnailsTest)
#include "thumbnails_test.moc"
