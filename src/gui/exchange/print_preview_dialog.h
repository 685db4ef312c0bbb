#pragma once
// TfrmPrintPreview ("印刷プレビュー"): the result list as a plain text table
// in a fixed-pitch font, an approximate preview of its pages with page
// navigation and zoom, the font, the printer set-up, and printing.

#include "app/user_messages.h"
#include "print/print_lines.h"

#include <QDialog>
#include <QImage>
#include <QPrinter>
#include <QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace quillery::gui {

class TfrmPrintPreview : public QDialog {
    Q_OBJECT
public:
    TfrmPrintPreview(const PrintTable& table, UserMessages& messages, QWidget* parent = nullptr);
    ~TfrmPrintPreview() override;

    // The printer the set-up changes and "印刷" prints on.
    QPrinter& printer() { return *printer_; }
    const QStringList& printLines() const { return lines_; }
    // The rows the preview shows (a wide line as its strips), all pages.
    const QStringList& previewRowsShown() const { return rows_; }
    int currentPage() const { return page_; }
    int pageCount() const { return pages_; }
    int zoom() const { return zoom_; }
    // The page image at 100 %.
    const QImage& pageImage() const { return image_; }

    // The fixed-pitch families that hold Japanese, sorted.
    static QStringList fixedPitchJapaneseFamilies();

    void BtnPrintClick();
    void BtnPrintSettingClick();

    // Controls, by their names.
    QPushButton* BtnPageTop = nullptr;
    QPushButton* BtnPageUP = nullptr;
    QPushButton* BtnPageDoun = nullptr;
    QPushButton* BtnPageEnd = nullptr;
    QLabel* lblPage = nullptr;
    QPushButton* BtnL = nullptr;
    QPushButton* BtnS = nullptr;
    QLabel* lblSL = nullptr;
    QComboBox* CboFont = nullptr;
    QComboBox* CboFontSize = nullptr;
    QPushButton* BtnPrintSetting = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnCancel = nullptr;
    QLabel* lblMessage = nullptr;
    QScrollArea* scrollBox = nullptr;
    QWidget* pnlPage = nullptr;
    QLabel* ImgPreview = nullptr;

private:
    void buildControls();
    void fillFonts();
    QFont chosenFont() const;
    void sizeImageToPrinter();
    void PreviewDraw();
    void showPage(int page);
    void setZoom(int percent);
    // Draws the lines onto the printer; false with `why` on a failure.
    bool printTo(QPrinter& printer, QString& why);
    bool choosePdfFileIfNeeded();

    UserMessages& messages_;
    std::unique_ptr<QPrinter> printer_;
    QStringList lines_;
    QStringList rows_;  // the shown rows: lines, or their strips
    int rowsPerPage_ = 1;
    int page_ = 1;
    int pages_ = 1;
    int zoom_ = 100;
    QImage image_;
    QSize imageSize_;
};

// Opens the preview for a built table and runs it.
void showPrintPreview(const PrintTable& table, UserMessages& messages, QWidget* parent);

}  // namespace quillery::gui
