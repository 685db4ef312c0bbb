#pragma once
// The scan window ("バーコード読み取り"): bar codes read from the live camera,
// from photo files (chosen or dropped, several at once) and from a picture
// on the clipboard go to its target. Each new code is marked in the window's
// list with a short sound; a code read again in the same sitting is passed
// over and counted.

#include "scan/book_codes.h"
#include "scan/scan_session.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFuture>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class QCamera;
class QComboBox;
class QLabel;
class QListWidget;
class QMediaCaptureSession;
class QPushButton;
class QVBoxLayout;
class QVideoWidget;

namespace quillery {
struct PictureFileScan;
}

namespace quillery::gui {

class FrameScanner;
class ScanTarget;

class ScanWindow : public QDialog {
    Q_OBJECT
public:
    // `settingsFile`: the program-wide settings, where the camera chosen is kept.
    ScanWindow(std::unique_ptr<ScanTarget> target, const QString& settingsFile, QWidget* parent = nullptr);
    ~ScanWindow() override;

    // Reads the files one after the other off the window's thread.
    void scanFiles(const QStringList& files);
    void scanClipboard();
    void startCamera();
    void stopCamera();
    // Where the camera's frames enter; tests feed their own frames here.
    FrameScanner* frames() const { return frames_; }
    const ScanSession& session() const { return session_; }
    bool readingFiles() const { return filesRunning_; }

    QComboBox* comCamera = nullptr;
    QPushButton* btnCamera = nullptr;
    QVideoWidget* videoPreview = nullptr;  // made when a camera first starts
    QLabel* lblCameraMessage = nullptr;
    QPushButton* btnOpenFiles = nullptr;
    QPushButton* btnClipboard = nullptr;
    QListWidget* lstResults = nullptr;
    QLabel* lblStatus = nullptr;    // what is being read
    QLabel* lblLastCode = nullptr;  // the code taken last, marked
    QLabel* lblCount = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    QVideoWidget* ensureVideoPreview();
    void fillCameraChoice();
    void cameraChosen(int index);
    void cameraFailed(const QString& reason);
    void btnOpenFilesClick();
    void frameRead(const QList<ScannedCode>& codes);
    // Pictures are read one after the other off the window's thread.
    void queuePicture(std::function<PictureFileScan()> read);
    void readNextPictures();
    void pictureRead(const PictureFileScan& scan);
    // A code read: taken, or noted as a repeat.
    void offerCode(const ScannedCode& code, bool fromCamera);
    void addResultLine(const QString& text, bool taken);
    void takeForSingleTarget(const QString& code);
    void chooseAmongCodes(const QList<ScannedCode>& codes);
    void showCount();

    std::unique_ptr<ScanTarget> target_;
    QString settingsFile_;
    ScanSession session_;
    QElapsedTimer clock_;
    FrameScanner* frames_ = nullptr;
    std::unique_ptr<QMediaCaptureSession> capture_;
    QCamera* camera_ = nullptr;
    QVBoxLayout* videoArea_ = nullptr;
    QFuture<void> filesRun_;
    std::shared_ptr<std::atomic<bool>> filesCancelled_;
    QList<std::function<PictureFileScan()>> pendingPictures_;
    bool filesRunning_ = false;
    bool taken_ = false;  // the single-code target has its code
};

}  // namespace quillery::gui
