/*
 * The scan dialog feeds codes from three sources to one ScanTarget: camera frames through
 * FrameScanner, and photo files, clipboard images or dropped images through a queue of read jobs
 * run in batches with QtConcurrent. Camera codes go through the ScanSession's frame check with the
 * elapsed time, and pictures through its picture check. A single-code target takes the first code
 * and accepts the dialog, setting taken_ so later results are ignored. A shared cancel flag stops
 * a running batch when the dialog ends, and the destructor waits for that batch to finish.
 */
#include "scan/scan_window.h"

#include "picture_pixels.h"
#include "picture_scan.h"
#include "scan/frame_scanner.h"
#include "scan/scan_target.h"
#include "io/file_error.h"
#include "settings/ini_file.h"

#include <QApplication>
#include <QCamera>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVideoSink>
#include <QVideoWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace quillery::gui {
namespace {

// The camera's id is stored as text under this section and key of the settings file given to the
// window.
const QString kSection = QStringLiteral("Scan");
const QString kCameraKey = QStringLiteral("Camera");

QLabel* plainLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QString withAddOn(const ScannedCode& c)
{
    // With an add-on, the line shows the code followed by the add-on in full-width brackets;
    // without one, only the code.
    return c.addOn.isEmpty() ? c.code : c.code + QStringLiteral("（付加コード ") + c.addOn + QStringLiteral("）");
}

// Only local files count: other URLs in the data are skipped, and null data gives an empty list.
QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files.append(url.toLocalFile());
    return files;
}

}  // namespace

ScanWindow::ScanWindow(std::unique_ptr<ScanTarget> target, const QString& settingsFile, QWidget* parent)
    : QDialog(parent), target_(std::move(target)), settingsFile_(settingsFile),
      filesCancelled_(std::make_shared<std::atomic<bool>>(false))
{
    setObjectName(QStringLiteral("frmScan"));
    setWindowTitle(QStringLiteral("バーコード読み取り - ") + target_->purpose());
    setAcceptDrops(true);
    clock_.start();
    // Codes the target already holds are fed to the session first, so reading them again counts as
    // a repeat rather than a new code.
    for (const QString& code : target_->codesAlready())
        session_.takeAlready(code);
    frames_ = new FrameScanner(this);
    connect(frames_, &FrameScanner::frameRead, this, &ScanWindow::frameRead);
    buildControls();
    fillCameraChoice();
    showCount();
}

ScanWindow::~ScanWindow()
{
    // The picture being read reports to this window: let it end first.
    *filesCancelled_ = true;
    // Setting the flag stops the batch before its next picture; the wait covers the picture
    // already being read, which posts its result to this window.
    filesRun_.waitForFinished();
}

void ScanWindow::buildControls()
{
    comCamera = new QComboBox(this);
    comCamera->setObjectName(QStringLiteral("comCamera"));
    auto* cameraLabel = new QLabel(QStringLiteral("カメラ(&C):"), this);
    cameraLabel->setBuddy(comCamera);
    btnCamera = new QPushButton(QStringLiteral("カメラ開始(&S)"), this);
    btnCamera->setObjectName(QStringLiteral("btnCamera"));
    // The camera's picture takes this place once a camera starts: the
    // video surface is made only then, so reading photos never sets up video.
    videoArea_ = new QVBoxLayout;
    auto* videoPlaceholder = new QLabel(QStringLiteral("カメラを開始すると、ここに映像が映ります。"), this);
    videoPlaceholder->setObjectName(QStringLiteral("videoPlaceholder"));
    videoPlaceholder->setAlignment(Qt::AlignCenter);
    videoPlaceholder->setFrameShape(QFrame::StyledPanel);
    videoPlaceholder->setMinimumSize(480, 270);
    videoArea_->addWidget(videoPlaceholder);
    lblCameraMessage = plainLabel(QStringLiteral("lblCameraMessage"), this);

    btnOpenFiles = new QPushButton(QStringLiteral("写真のファイルを開く(&O)..."), this);
    btnOpenFiles->setObjectName(QStringLiteral("btnOpenFiles"));
    btnClipboard = new QPushButton(QStringLiteral("クリップボードの画像を読む(&V)"), this);
    btnClipboard->setObjectName(QStringLiteral("btnClipboard"));
    auto* dropHint = new QLabel(QStringLiteral("写真のファイルはこの画面にドロップしても読み取れます。"), this);
    lblStatus = plainLabel(QStringLiteral("lblStatus"), this);

    lstResults = new QListWidget(this);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    auto* resultsLabel = new QLabel(QStringLiteral("読み取り結果(&R):"), this);
    resultsLabel->setBuddy(lstResults);
    lstResults->setAccessibleName(QStringLiteral("読み取り結果"));
    lblLastCode = plainLabel(QStringLiteral("lblLastCode"), this);
    QFont big = lblLastCode->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    lblLastCode->setFont(big);
    lblCount = plainLabel(QStringLiteral("lblCount"), this);
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // No button is auto-default, so Enter in the results list picks the chosen code instead of
    // pressing a button.
    btnClose->setAutoDefault(false);
    btnCamera->setAutoDefault(false);
    btnOpenFiles->setAutoDefault(false);
    btnClipboard->setAutoDefault(false);

    auto* cameraRow = new QHBoxLayout;
    cameraRow->addWidget(cameraLabel);
    cameraRow->addWidget(comCamera, 1);
    cameraRow->addWidget(btnCamera);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(btnOpenFiles);
    pictureRow->addWidget(btnClipboard);
    pictureRow->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount, 1);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cameraRow);
    layout->addLayout(videoArea_, 1);
    layout->addWidget(lblCameraMessage);
    layout->addLayout(pictureRow);
    layout->addWidget(dropHint);
    layout->addWidget(lblStatus);
    layout->addWidget(resultsLabel);
    layout->addWidget(lstResults, 1);
    layout->addWidget(lblLastCode);
    layout->addLayout(bottom);

    // One button toggles the camera: camera_ is non-null exactly while a camera is running.
    connect(btnCamera, &QPushButton::clicked, this, [this] { camera_ ? stopCamera() : startCamera(); });
    connect(btnOpenFiles, &QPushButton::clicked, this, &ScanWindow::btnOpenFilesClick);
    connect(btnClipboard, &QPushButton::clicked, this, &ScanWindow::scanClipboard);
    // Paste anywhere in the window reads the clipboard, as the button does.
    connect(new QShortcut(QKeySequence::Paste, this), &QShortcut::activated, this, &ScanWindow::scanClipboard);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Only lines made by chooseAmongCodes carry a code in UserRole; other lines give an empty code
    // and are ignored, and a many-code target ignores every line.
    connect(lstResults, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString code = item->data(Qt::UserRole).toString();
        if (!code.isEmpty() && !target_->takesMany())
            takeForSingleTarget(code);
    });
}

void ScanWindow::fillCameraChoice()
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty()) {
        comCamera->addItem(QStringLiteral("（カメラなし）"));
        comCamera->setEnabled(false);
        btnCamera->setEnabled(false);
        lblCameraMessage->setText(
            QStringLiteral("カメラが見つかりません。写真のファイルかクリップボードの画像から読み取れます。"));
        return;
    }
    const QByteArray saved = IniFile(settingsFile_).readString(kSection, kCameraKey).toUtf8();
    // With no saved camera the system default is preselected; if the saved id matches no camera,
    // the first item stays current.
    const QByteArray preferred = saved.isEmpty() ? QMediaDevices::defaultVideoInput().id() : saved;
    for (const QCameraDevice& camera : cameras) {
        comCamera->addItem(camera.description(), camera.id());
        if (camera.id() == preferred)
            comCamera->setCurrentIndex(comCamera->count() - 1);
    }
    // Connected after filling, so adding the items neither writes the settings file nor restarts
    // the camera.
    connect(comCamera, &QComboBox::currentIndexChanged, this, &ScanWindow::cameraChosen);
}

void ScanWindow::cameraChosen(int index)
{
    IniFile settings(settingsFile_);
    // The id is a byte array kept as UTF-8 text. A failed save is only shown; the choice still
    // applies.
    settings.writeString(kSection, kCameraKey, QString::fromUtf8(comCamera->itemData(index).toByteArray()));
    if (const WriteResult written = settings.save(); !written)
        lblCameraMessage->setText(fileFailureMessage(QStringLiteral("カメラの選択を保存できませんでした。"),
                                                     settingsFile_, written.error));
    // A running camera is restarted on the new device; a stopped one stays stopped.
    if (camera_) {
        stopCamera();
        startCamera();
    }
}

void ScanWindow::startCamera()
{
    // The device is looked up again by id because cameras can come and go after the list was
    // filled.
    const QByteArray id = comCamera->currentData().toByteArray();
    QCameraDevice device;
    for (const QCameraDevice& camera : QMediaDevices::videoInputs())
        if (camera.id() == id)
            device = camera;
    if (device.isNull()) {
        cameraFailed(QStringLiteral("選んだカメラが見つかりません。"));
        return;
    }
    camera_ = new QCamera(device, this);
    connect(camera_, &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString& reason) { cameraFailed(reason); });
    capture_ = std::make_unique<QMediaCaptureSession>();
    capture_->setCamera(camera_);
    capture_->setVideoOutput(ensureVideoPreview());
    // frames_ as the context object ends the connection with it. offer() drops frames while a
    // reading is in flight, and its return value is ignored here.
    connect(videoPreview->videoSink(), &QVideoSink::videoFrameChanged, frames_,
            [this](const QVideoFrame& frame) { frames_->offer(frame); });
    lblCameraMessage->setText(QStringLiteral("バーコードをカメラに向けてください。"));
    btnCamera->setText(QStringLiteral("カメラ停止(&S)"));
    camera_->start();
}

QVideoWidget* ScanWindow::ensureVideoPreview()
{
    if (videoPreview)
        return videoPreview;
    // The first time, the placeholder label is taken out of the video area and deleted; later
    // starts reuse the same widget.
    if (QLayoutItem* placeholder = videoArea_->takeAt(0)) {
        delete placeholder->widget();
        delete placeholder;
    }
    videoPreview = new QVideoWidget(this);
    videoPreview->setObjectName(QStringLiteral("videoPreview"));
    videoPreview->setAccessibleName(QStringLiteral("カメラの映像"));
    videoPreview->setMinimumSize(480, 270);
    videoArea_->addWidget(videoPreview);
    return videoPreview;
}

void ScanWindow::stopCamera()
{
    if (!camera_)
        return;
    // The frame feed to frames_ is cut first; the preview widget stays in place for the next
    // start.
    disconnect(videoPreview->videoSink(), &QVideoSink::videoFrameChanged, frames_, nullptr);
    camera_->stop();
    capture_.reset();
    // deleteLater rather than delete, because this can run inside the camera's own errorOccurred
    // signal through cameraFailed.
    camera_->deleteLater();
    camera_ = nullptr;
    btnCamera->setText(QStringLiteral("カメラ開始(&S)"));
}

void ScanWindow::cameraFailed(const QString& reason)
{
    // Stopping first releases the failing camera and sets the button back to start.
    stopCamera();
    lblCameraMessage->setText(
        QStringLiteral("カメラを使用できません。ほかのプログラムが使用中でないか確かめてください。（")
        + reason + QStringLiteral("）"));
}

void ScanWindow::btnOpenFilesClick()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QStringLiteral("写真のファイルを開く"), QString(),
        QStringLiteral("画像ファイル (*.jpg *.jpeg *.png *.bmp *.gif *.webp *.tif *.tiff);;すべてのファイル (*)"));
    if (!files.isEmpty())
        scanFiles(files);
}

void ScanWindow::scanFiles(const QStringList& files)
{
    // Each file is its own job, read on the worker thread by scanPictureFile.
    for (const QString& file : files)
        queuePicture([file] { return scanPictureFile(file); });
}

void ScanWindow::scanClipboard()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Files copied in a file manager arrive as URLs and take precedence over any image data.
    if (const QStringList files = localFiles(data); !files.isEmpty())
        return scanFiles(files);
    const QImage image = data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
    if (image.isNull()) {
        lblStatus->setText(QStringLiteral("クリップボードに画像がありません。"));
        return;
    }
    queuePicture([image] {
        PictureFileScan scan;
        scan.file = QStringLiteral("クリップボードの画像");
        scan.codes = scanImage(image);
        return scan;
    });
}

void ScanWindow::queuePicture(std::function<PictureFileScan()> read)
{
    // Jobs queued while a batch runs wait here; readNextPictures takes them when that batch ends.
    pendingPictures_.append(std::move(read));
    if (!filesRunning_)
        readNextPictures();
}

void ScanWindow::readNextPictures()
{
    // The whole queue is taken at once. The worker reports each picture and then queues another
    // call here, which either starts the next batch or, with nothing left, clears filesRunning_
    // and the status line.
    const QList<std::function<PictureFileScan()>> batch = std::exchange(pendingPictures_, {});
    filesRunning_ = !batch.isEmpty();
    if (!filesRunning_) {
        lblStatus->clear();
        return;
    }
    lblStatus->setText(QStringLiteral("読み取っています…"));
    // The lambda holds its own copy of the shared flag; results return to the window's thread
    // through queued calls.
    filesRun_ = QtConcurrent::run([this, batch, cancelled = filesCancelled_] {
        for (const auto& read : batch) {
            // Checked before each picture, so cancelling stops after the picture in progress and
            // also skips the queued call to readNextPictures.
            if (*cancelled)
                return;
            const PictureFileScan scan = read();
            QMetaObject::invokeMethod(this, [this, scan] { pictureRead(scan); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(this, [this] { readNextPictures(); }, Qt::QueuedConnection);
    });
}

void ScanWindow::pictureRead(const PictureFileScan& scan)
{
    // Once a single-code target has taken its code, results still arriving from the batch are
    // dropped.
    if (taken_)
        return;
    addResultLine(describeFileScan(scan), false);
    if (target_->takesMany()) {
        for (const ScannedCode& c : scan.codes)
            offerCode(c, /*fromCamera=*/false);
    } else if (scan.codes.size() == 1) {
        takeForSingleTarget(scan.codes.front().code);
    } else if (scan.codes.size() > 1) {
        chooseAmongCodes(scan.codes);
    }
}

void ScanWindow::frameRead(const QList<ScannedCode>& codes)
{
    if (taken_ || codes.isEmpty())
        return;
    // From the camera, a single-code target takes the first code of the frame without asking.
    if (!target_->takesMany())
        return takeForSingleTarget(codes.front().code);
    for (const ScannedCode& c : codes)
        offerCode(c, /*fromCamera=*/true);
}

void ScanWindow::offerCode(const ScannedCode& code, bool fromCamera)
{
    const ScanSession::Outcome outcome =
        fromCamera ? session_.takeFromFrame(code.code, clock_.elapsed()) : session_.takeFromPicture(code.code);
    switch (outcome) {
    case ScanSession::Outcome::Taken:
        target_->take(code.code);
        QApplication::beep();
        addResultLine(QStringLiteral("✔ 追加: ") + withAddOn(code), true);
        lblLastCode->setText(QStringLiteral("✔ ") + code.code);
        break;
    case ScanSession::Outcome::Duplicate:
        addResultLine(QStringLiteral("重複のため追加しません: ") + withAddOn(code), false);
        break;
    case ScanSession::Outcome::StillInView:
        // Returning here skips both the result line and the count refresh.
        return;
    }
    showCount();
}

void ScanWindow::addResultLine(const QString& text, bool taken)
{
    auto* item = new QListWidgetItem(text, lstResults);
    if (taken) {
        // Taken lines are green and bold; other lines keep the list's default style.
        item->setForeground(QColor(0, 110, 0));
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
    }
    lstResults->scrollToItem(item);
}

void ScanWindow::chooseAmongCodes(const QList<ScannedCode>& codes)
{
    for (const ScannedCode& c : codes) {
        auto* item = new QListWidgetItem(withAddOn(c), lstResults);
        item->setData(Qt::UserRole, c.code);
    }
    lblStatus->setText(QStringLiteral("バーコードが複数あります。使うコードを選んで Enter を押してください。"));
    // For example, 5 lines before and 3 codes added give a count of 8 and row 5, the first of the
    // new lines.
    lstResults->setCurrentRow(lstResults->count() - int(codes.size()));
    lstResults->setFocus();
}

void ScanWindow::takeForSingleTarget(const QString& code)
{
    // taken_ is set before the camera stops and the dialog is accepted, so frames and pictures
    // already queued find it and are ignored.
    taken_ = true;
    QApplication::beep();
    lblLastCode->setText(QStringLiteral("✔ ") + code);
    stopCamera();
    target_->take(code);
    accept();
}

void ScanWindow::showCount()
{
    lblCount->setText(QStringLiteral("追加 %1件　重複 %2件").arg(session_.taken()).arg(session_.duplicates()));
}

void ScanWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepting the drag here is what lets dropEvent receive it.
    if (!localFiles(event->mimeData()).isEmpty() || event->mimeData()->hasImage())
        event->acceptProposedAction();
}

void ScanWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = localFiles(event->mimeData());
    if (!files.isEmpty()) {
        scanFiles(files);
    } else if (event->mimeData()->hasImage()) {
        const QImage image = qvariant_cast<QImage>(event->mimeData()->imageData());
        queuePicture([image] {
            PictureFileScan scan;
            scan.file = QStringLiteral("ドロップした画像");
            scan.codes = scanImage(image);
            return scan;
        });
    }
    // The drop is accepted even when it carried nothing readable.
    event->acceptProposedAction();
}

void ScanWindow::done(int result)
{
    // Both accept() and reject() pass through done(), so the camera stops and any running batch is
    // cancelled whichever one ends the dialog.
    stopCamera();
    *filesCancelled_ = true;
    QDialog::done(result);
}

}  // namespace quillery::gui
