// The scan window as a user works it, with pictures made here: camera frames
// through the same entry the camera feeds, photo files chosen several at a
// time or dropped, a picture on the clipboard; each new code to the target
// once, repeats counted, one code chosen for the entry form.

#include "gui_test_support.h"
#include "scan/frame_scanner.h"
#include "scan/scan_target.h"
#include "scan/scan_window.h"
#include "support/barcode_pictures.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QMimeData>
#include <QPushButton>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// Each constant is one 13-digit code. A book back carries two of them, and the tests expect such a
// pair to reach the target as one 26-character string, first code then second.
const QString kIsbn = QStringLiteral("9784780802047");
const QString kSecond = QStringLiteral("1920077013002");
const QString kOtherIsbn = QStringLiteral("9784797391398");
const QString kOtherSecond = withCheckDigit(QStringLiteral("192309300800"));
const QString kGoods = QStringLiteral("4901234567894");

// Stands in for whatever receives scanned codes. Every code the window hands over is appended to
// the caller's list. `already` is what the target reports as held before the window opened, so the
// window counts those codes as repeats. `many` false makes the window behave as the entry form:
// one code is chosen, then the window hides.
struct RecordingTarget : ScanTarget {
    bool many = true;
    QStringList already;
    // Not owned. The window owns the target through a unique_ptr, so the list must outlive the
    // window; each test declares its list before its window.
    QStringList *taken;
    explicit RecordingTarget(QStringList* into, bool takesMany) : many(takesMany), taken(into) {}
    bool takesMany() const override { return many; }
    QStringList codesAlready() const override { return already; }
    void take(const QString& code) override { taken->append(code); }
    QString purpose() const override { return QStringLiteral("テスト"); }
};

// Puts the picture at (200, 150) on a 1280×720 canvas, leaving a margin around the code as a
// camera shot would.
QImage photo(const QImage& picture)
{
    return canvasWith(QSize(1280, 720), {{picture, QPoint(200, 150)}});
}

// Two book backs side by side, the second starting at x = 920, so one picture yields two different
// pairs.
QImage twoBooks()
{
    return canvasWith(QSize(1800, 900), {{bookBackPicture(kIsbn, kSecond), QPoint(40, 120)},
                                         {bookBackPicture(kOtherIsbn, kOtherSecond), QPoint(920, 160)}});
}

// A camera frame in `format` with the picture's grey levels (and neutral
// colour) or its colours.
QVideoFrame cameraFrame(const QImage& picture, QVideoFrameFormat::PixelFormat format)
{
    // The two YUV layouts take only luma, so the picture is reduced to grey once, up front.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QVideoFrame frame(QVideoFrameFormat(picture.size(), format));
    // An unmappable frame comes back invalid; the caller checks isValid before offering it.
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const int w = picture.width(), h = picture.height();
    switch (format) {
    // NV12: plane 0 holds one luma byte per pixel. Rows are copied one by one because bytesPerLine
    // may exceed the width by padding. Plane 1 holds interleaved chroma, and 128 there means no
    // colour.
    case QVideoFrameFormat::Format_NV12:
        for (int y = 0; y < h; ++y)
            memcpy(frame.bits(0) + y * frame.bytesPerLine(0), grey.constScanLine(y), w);
        memset(frame.bits(1), 128, frame.mappedBytes(1));
        break;
    // YUYV packs two bytes per pixel: luma, then U or V alternately. For x = 3 the luma byte sits
    // at offset 6 in the row and chroma at 7. Writing 128 into every second byte makes both chroma
    // components neutral.
    case QVideoFrameFormat::Format_YUYV:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uchar* p = frame.bits(0) + y * frame.bytesPerLine(0) + 2 * x;
                p[0] = grey.constScanLine(y)[x];
                p[1] = 128;
            }
        break;
    // On a little-endian machine, ARGB32 lies in memory as B, G, R, A, which matches the byte
    // order of BGRA8888. Each row is therefore copied as 4 × width bytes.
    default: {
        const QImage bgra = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            memcpy(frame.bits(0) + y * frame.bytesPerLine(0), bgra.constScanLine(y), 4 * w);
    }
    }
    // Unmapped before returning, so the frame the scanner later maps for reading is not still held
    // open for writing.
    frame.unmap();
    return frame;
}

// The result lines in list order, used for both exact and prefix checks.
QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

bool hasLine(const QListWidget* list, const QString& text)
{
    return listTexts(list).contains(text);
}

// Sends the enter and the drop as a real drag would. The enter has to be accepted for the window
// to take the drop, and the test stops there if it is not.
void dropFiles(QWidget* on, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &drop);
}

}  // namespace

class ScanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cameraFramesOfEveryLayoutReachTheList();
    void aFrameArrivingWhileOneIsReadIsDropped();
    void photoFilesReportEachFileAndCountRepeats();
    void entryFormTakesOneCodeChosenAmongSeveral();
    void withoutACameraTheWindowSaysSo();
};

// One frame per pixel layout, each carrying a different code, so each layout must lead to exactly
// one more code taken.
void ScanTest::cameraFramesOfEveryLayoutReachTheList()
{
    ProgramHome home;
    QStringList taken;
    ScanWindow window(std::make_unique<RecordingTarget>(&taken, true), home.settingsFile());
    window.show();
    const QList<QPair<QVideoFrameFormat::PixelFormat, QString>> cases = {
        {QVideoFrameFormat::Format_NV12, kGoods},
        {QVideoFrameFormat::Format_YUYV, kOtherIsbn},
        {QVideoFrameFormat::Format_BGRA8888, kIsbn + kSecond},
    };
    int read = 0;
    for (const auto& [format, code] : cases) {
        // A 26-character code is a book pair and is drawn as a book back with both barcodes; any
        // other code is drawn as a single barcode.
        const QImage picture = photo(code.size() == 26 ? bookBackPicture(code.left(13), code.mid(13))
                                                       : barcodePicture(code));
        const QVideoFrame frame = cameraFrame(picture, format);
        QVERIFY(frame.isValid());
        // offer refuses frames while a read is in progress, so the test waits for the scanner to
        // be free first.
        QTRY_VERIFY(!window.frames()->busy());
        QVERIFY(window.frames()->offer(frame));
        ++read;
        QTRY_COMPARE(taken.size(), read);
        QCOMPARE(taken.last(), code);
        QVERIFY(hasLine(window.lstResults, QStringLiteral("✔ 追加: ") + code));
        QCOMPARE(window.lblLastCode->text(), QStringLiteral("✔ ") + code);
        // The code held in view frame after frame is one sighting.
        QTRY_VERIFY(!window.frames()->busy());
        // Offering the same frame again raises framesRead by one. On the next pass, the check that
        // taken has exactly `read` entries shows the repeat added nothing.
        const int frames = window.frames()->framesRead();
        QVERIFY(window.frames()->offer(frame));
        QTRY_COMPARE(window.frames()->framesRead(), frames + 1);
    }
    // The repeated frames were not counted as duplicates either; a code held in view counts as one
    // sighting.
    QCOMPARE(taken.size(), 3);
    QCOMPARE(window.session().duplicates(), 0);
    QCOMPARE(window.lblCount->text(), QStringLiteral("追加 3件　重複 0件"));
    // An empty frame finds nothing and takes nothing.
    QVERIFY(window.frames()->offer(cameraFrame(canvasWith(QSize(1280, 720), {}), QVideoFrameFormat::Format_NV12)));
    QTRY_VERIFY(!window.frames()->busy());
    QCOMPARE(taken.size(), 3);
}

// Uses a bare scanner with no window, so the count of dropped frames can be checked directly.
void ScanTest::aFrameArrivingWhileOneIsReadIsDropped()
{
    FrameScanner scanner;
    QList<QList<ScannedCode>> results;
    connect(&scanner, &FrameScanner::frameRead, &scanner,
            [&](const QList<ScannedCode>& codes) { results.append(codes); });
    // A large frame keeps the reader busy while the next ones arrive.
    const QVideoFrame big = cameraFrame(canvasWith(QSize(4000, 3000), {{barcodePicture(kGoods), QPoint(900, 900)}}),
                                        QVideoFrameFormat::Format_NV12);
    const QVideoFrame small = cameraFrame(photo(barcodePicture(kIsbn)), QVideoFrameFormat::Format_NV12);
    // The 4000×3000 frame takes long enough to read that both later offers land while the scanner
    // is busy.
    QVERIFY(scanner.offer(big));
    // Nothing is delivered until the window's thread runs, so the reader
    // stays claimed for these.
    QVERIFY(!scanner.offer(small));
    QVERIFY(!scanner.offer(small));
    QCOMPARE(scanner.framesDropped(), 2);
    // QTRY_COMPARE spins the event loop, which lets the queued result of the big frame arrive.
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results[0].size(), 1);
    QCOMPARE(results[0][0].code, kGoods);
    // Free again: the next frame is read.
    QVERIFY(scanner.offer(small));
    QTRY_COMPARE(results.size(), 2);
    QCOMPARE(results[1][0].code, kIsbn);
    // Only the two accepted frames are counted as read; the two refused offers count as dropped.
    QCOMPARE(scanner.framesRead(), 2);
}

// Four files are chosen through the dialog, with a readable pair, a two-book shelf, a blank wall
// and a non-image among them. A fifth is dropped afterwards.
void ScanTest::photoFilesReportEachFileAndCountRepeats()
{
    ProgramHome home;
    const QString folder = home.path(QStringLiteral("photos"));
    QDir().mkpath(folder);
    QVERIFY(photo(bookBackPicture(kIsbn, kSecond)).save(folder + QStringLiteral("/book.png")));
    QVERIFY(twoBooks().save(folder + QStringLiteral("/shelf.jpg"), "JPG", 92));
    // A null picture gives an empty canvas, so wall.png holds no code.
    QVERIFY(photo(QImage()).save(folder + QStringLiteral("/wall.png")));
    writeFile(folder + QStringLiteral("/broken.jpg"), "not a picture at all");
    QVERIFY(photo(barcodePicture(kGoods)).save(folder + QStringLiteral("/goods.png")));

    QStringList taken;
    auto target = std::make_unique<RecordingTarget>(&taken, true);
    // kGoods is already held, so dropping goods.png later must count as a repeat rather than an
    // addition.
    target->already = {QStringLiteral("9784062630863"), kGoods};
    ScanWindow window(std::move(target), home.settingsFile());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The answer is set up before the button opens the file dialog.
    answerFilesDialog(folder, {QStringLiteral("book.png"), QStringLiteral("shelf.jpg"), QStringLiteral("wall.png"),
                         QStringLiteral("broken.jpg")});
    window.btnOpenFiles->setFocus();
    QTest::keyClick(window.btnOpenFiles, Qt::Key_Space);
    // Waits for reading to finish and for at least four result lines, one per chosen file.
    QTRY_VERIFY_WITH_TIMEOUT(!window.readingFiles() && window.lstResults->count() >= 4, 20000);

    // The shelf's first book was read from book.png already.
    QCOMPARE(taken, QStringList({kIsbn + kSecond, kOtherIsbn + kOtherSecond}));
    const QStringList lines = listTexts(window.lstResults);
    QVERIFY2(lines.contains(QStringLiteral("book.png: ") + kIsbn + kSecond), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("wall.png: バーコードが見つかりませんでした")));
    QVERIFY(lines.contains(QStringLiteral("重複のため追加しません: ") + kIsbn + kSecond));
    QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("broken.jpg: 画像を読み込めませんでした（"));
    }));

    // A dropped file with a code the list held before the window opened.
    dropFiles(&window, {folder + QStringLiteral("/goods.png")});
    QTRY_VERIFY(!window.readingFiles() && hasLine(window.lstResults, QStringLiteral("重複のため追加しません: ") + kGoods));
    QCOMPARE(taken.size(), 2);
    // Two codes added. Two repeats: the shelf's first book, already read from book.png, and
    // kGoods, held before the window opened.
    QCOMPARE(window.lblCount->text(), QStringLiteral("追加 2件　重複 2件"));
}

// `false` makes the target take only one code, so the window offers a choice when a picture holds
// several.
void ScanTest::entryFormTakesOneCodeChosenAmongSeveral()
{
    ProgramHome home;
    QStringList taken;
    {
        ScanWindow window(std::make_unique<RecordingTarget>(&taken, false), home.settingsFile());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QApplication::clipboard()->setImage(twoBooks());
        QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
        // Two books on the picture: the user picks the second with the keys.
        QTRY_VERIFY(window.lstResults->hasFocus());
        QVERIFY(taken.isEmpty());
        // Down selects the second pair; Return hands it over and closes the window.
        QTest::keyClick(window.lstResults, Qt::Key_Down);
        QTest::keyClick(window.lstResults, Qt::Key_Return);
        QCOMPARE(taken, QStringList{kOtherIsbn + kOtherSecond});
        QVERIFY(!window.isVisible());
    }
    {
        ScanWindow window(std::make_unique<RecordingTarget>(&taken, false), home.settingsFile());
        window.show();
        QApplication::clipboard()->setImage(photo(barcodePicture(kGoods)));
        QTest::mouseClick(window.btnClipboard, Qt::LeftButton);
        // With a single code there is no choice to make: it is taken at once and the window hides.
        QTRY_COMPARE(taken.size(), 2);
        QCOMPARE(taken.last(), kGoods);
        QTRY_VERIFY(!window.isVisible());
        // Nothing on the clipboard that is a picture.
        QApplication::clipboard()->setText(QStringLiteral("文字だけ"));
        window.show();
        QTest::mouseClick(window.btnClipboard, Qt::LeftButton);
        QCOMPARE(window.lblStatus->text(), QStringLiteral("クリップボードに画像がありません。"));
    }
}

void ScanTest::withoutACameraTheWindowSaysSo()
{
    // The message under test appears only when no camera is present, so the test is skipped on
    // machines that have one.
    if (!QMediaDevices::videoInputs().isEmpty())
        QSKIP("this machine has a camera");
    ProgramHome home;
    QStringList taken;
    ScanWindow window(std::make_unique<RecordingTarget>(&taken, true), home.settingsFile());
    window.show();
    QCOMPARE(window.lblCameraMessage->text(),
             QStringLiteral("カメラが見つかりません。写真のファイルかクリップボードの画像から読み取れます。"));
    QVERIFY(!window.btnCamera->isEnabled());
    QVERIFY(!window.comCamera->isEnabled());
    // The rest of the window is still there for photos.
    QVERIFY(window.btnOpenFiles->isEnabled());
    QVERIFY(window.btnClipboard->isEnabled());
}

QUILLERY_GUI_TEST_MAIN(ScanTest)
#include "scan_test.moc"
