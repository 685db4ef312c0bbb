/*
 * Shows a table's print lines as page images sized to the printer's printable area at screen
 * resolution, and prints the same rows and page breaks. lines_ is built once from the table; each
 * PreviewDraw recomputes rows_, rowsPerPage_, pages_ and the current page from the chosen font,
 * draws that page into image_ and resets the zoom to 100 %. printTo reuses rows_ and rowsPerPage_
 * from the last draw, so printing follows the layout the preview last showed. Page buttons, keys
 * and zoom only change which page is drawn and how large it is shown.
 */
#include "exchange/print_preview_dialog.h"

#include "common/japanese_font.h"
#include "io/file_error.h"
#include "print/preview_pages.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <cerrno>

namespace quillery::gui {
namespace {

// The face the layout is meant for; fillFonts asks displayFamilyFor for the family this desktop
// shows in its place.
const QString kDesignedFont = QStringLiteral("ＭＳ ゴシック");
// The sizes offered in points; 9 is selected in buildControls.
const QStringList kFontSizes = {"8", "9", "10", "11", "12", "14", "16", "18", "20"};
constexpr int kMargin = 10;  // the image's place on its white panel

// Every toolbar button is made here: the hint is both tooltip and accessible name, since several
// captions are only symbols, and autoDefault is off so Enter presses none of them.
QPushButton* button(const char* name, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfrmPrintPreview::TfrmPrintPreview(const PrintTable& table, UserMessages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    buildControls();
    // Orientation is set before sizeImageToPrinter, which reads the page layout.
    printer_->setPageOrientation(QPageLayout::Landscape);
    sizeImageToPrinter();
    // fillFonts comes before the first PreviewDraw, which does nothing while the font list is
    // empty.
    fillFonts();
    lines_ = buildPrintLines(table);
    PreviewDraw();
    // Connected only after filling and the first draw, so setting the initial font and size does
    // not draw before lines_ exists.
    connect(CboFont, &QComboBox::currentTextChanged, this, &TfrmPrintPreview::PreviewDraw);
    connect(CboFontSize, &QComboBox::currentTextChanged, this, &TfrmPrintPreview::PreviewDraw);
    resize(900, 640);
}

TfrmPrintPreview::~TfrmPrintPreview() = default;

void TfrmPrintPreview::buildControls()
{
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BtnPageTop = button("BtnPageTop", QStringLiteral("|◀"), QStringLiteral("最初のページ"));
    BtnPageUP = button("BtnPageUP", QStringLiteral("◀"), QStringLiteral("前のページ"));
    lblPage = new QLabel;
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setMinimumWidth(56);
    lblPage->setAlignment(Qt::AlignCenter);
    BtnPageDoun = button("BtnPageDoun", QStringLiteral("▶"), QStringLiteral("次のページ"));
    BtnPageEnd = button("BtnPageEnd", QStringLiteral("▶|"), QStringLiteral("最後のページ"));
    // The casts give the initializer list one element type.
    for (QWidget* w : {static_cast<QWidget*>(BtnPageTop), static_cast<QWidget*>(BtnPageUP),
                       static_cast<QWidget*>(lblPage), static_cast<QWidget*>(BtnPageDoun),
                       static_cast<QWidget*>(BtnPageEnd)})
        bar->addWidget(w);
    bar->addSpacing(12);
    BtnS = button("BtnS", QStringLiteral("縮小"), QStringLiteral("縮小"));
    lblSL = new QLabel;
    lblSL->setObjectName(QStringLiteral("lblSL"));
    lblSL->setMinimumWidth(40);
    lblSL->setAlignment(Qt::AlignCenter);
    BtnL = button("BtnL", QStringLiteral("拡大"), QStringLiteral("拡大"));
    bar->addWidget(BtnS);
    bar->addWidget(lblSL);
    bar->addWidget(BtnL);
    bar->addSpacing(12);
    auto* fontLabel = new QLabel(QStringLiteral("フォント(&F)"));
    CboFont = new QComboBox;
    CboFont->setObjectName(QStringLiteral("CboFont"));
    CboFont->setMinimumWidth(180);
    fontLabel->setBuddy(CboFont);
    auto* sizeLabel = new QLabel(QStringLiteral("サイズ(&Z)"));
    CboFontSize = new QComboBox;
    CboFontSize->setObjectName(QStringLiteral("CboFontSize"));
    CboFontSize->addItems(kFontSizes);
    CboFontSize->setCurrentText(QStringLiteral("9"));
    sizeLabel->setBuddy(CboFontSize);
    bar->addWidget(fontLabel);
    bar->addWidget(CboFont);
    bar->addWidget(sizeLabel);
    bar->addWidget(CboFontSize);
    bar->addStretch();
    BtnPrintSetting = button("BtnPrintSetting", QStringLiteral("印刷設定(&S)"), QStringLiteral("印刷設定"));
    BtnPrint = button("BtnPrint", QStringLiteral("印刷(&P)"), QStringLiteral("印刷"));
    BtnCancel = button("BtnCancel", QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("ｷｬﾝｾﾙ"));
    bar->addWidget(BtnPrintSetting);
    bar->addWidget(BtnPrint);
    bar->addWidget(BtnCancel);
    root->addLayout(bar);

    scrollBox = new QScrollArea;
    scrollBox->setObjectName(QStringLiteral("ScrollBox"));
    scrollBox->setBackgroundRole(QPalette::Dark);
    pnlPage = new QWidget;
    pnlPage->setObjectName(QStringLiteral("pnlPage"));
    pnlPage->setAutoFillBackground(true);
    QPalette white = pnlPage->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlPage->setPalette(white);
    // The image is placed on its panel by setGeometry in setZoom, not by a layout; scaledContents
    // lets the label show the pixmap at that size.
    ImgPreview = new QLabel(pnlPage);
    ImgPreview->setObjectName(QStringLiteral("ImgPreview"));
    ImgPreview->setAccessibleName(QStringLiteral("印刷プレビュー"));
    ImgPreview->setScaledContents(true);
    scrollBox->setWidget(pnlPage);
    root->addWidget(scrollBox, 1);

    lblMessage = new QLabel(
        QStringLiteral("このプレビューは目安です。実際の印刷結果とは異なります。ご了承ください。"));
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    root->addWidget(lblMessage);

    connect(BtnPageTop, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(BtnPageUP, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(BtnPageDoun, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(BtnPageEnd, &QPushButton::clicked, this, [this] { showPage(pages_); });
    // Zoom halves and doubles: 100 → 50 → 25; a further halving to 12 or doubling to 200 is
    // outside setZoom's range and ignored.
    connect(BtnS, &QPushButton::clicked, this, [this] { setZoom(zoom_ / 2); });
    connect(BtnL, &QPushButton::clicked, this, [this] { setZoom(zoom_ * 2); });
    connect(BtnPrintSetting, &QPushButton::clicked, this, &TfrmPrintPreview::BtnPrintSettingClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TfrmPrintPreview::BtnPrintClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The keys of a page viewer: page up and down, first and last page.
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(page_ - 1); });
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(page_ + 1); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this, [this] { showPage(1); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this, [this] { showPage(pages_); });
}

QStringList TfrmPrintPreview::fixedPitchJapaneseFamilies()
{
    QStringList families;
    // Only families for Japanese script that are fixed-pitch and not private are offered, sorted
    // without regard to case.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family))
            families.append(family);
    families.sort(Qt::CaseInsensitive);
    return families;
}

// The installed fixed-pitch Japanese families; the designed face is chosen
// when installed, otherwise the nearest one this desktop has.
void TfrmPrintPreview::fillFonts()
{
    QStringList families = fixedPitchJapaneseFamilies();
    const QString initial = displayFamilyFor(kDesignedFont);
    // The chosen family is added when the list lacks it, so setCurrentText can select it, then the
    // list is sorted again.
    if (!families.contains(initial)) {
        families.append(initial);
        families.sort(Qt::CaseInsensitive);
    }
    CboFont->addItems(families);
    CboFont->setCurrentText(initial);
}

QFont TfrmPrintPreview::chosenFont() const
{
    QFont font(CboFont->currentText());
    // The size comes from the combo's text, at least 1 point: "9" gives 9 pt; the rest fixes a
    // plain upright fixed-pitch face, with TypeWriter as the hint if the family is missing.
    font.setPointSize(qMax(1, CboFontSize->currentText().toInt()));
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

// The printable area of the printer's page, in screen pixels.
void TfrmPrintPreview::sizeImageToPrinter()
{
    const QRectF mm = printer_->pageLayout().paintRect(QPageLayout::Millimeter);
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    // Millimetres / 10 give centimetres and / 2.54 inches, times the screen DPI pixels: a 277 mm
    // wide area at 96 dpi is 27.7 / 2.54 × 96 ≈ 1046 px; each side is at least 1.
    imageSize_ = QSize(qMax(1, int(mm.width() / 10 * dpiX / 2.54)), qMax(1, int(mm.height() / 10 * dpiY / 2.54)));
}

void TfrmPrintPreview::PreviewDraw()
{
    if (CboFont->count() == 0)
        return;
    const QFont font = chosenFont();
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    image_ = QImage(imageSize_, QImage::Format_RGB32);
    // Dots per metre come from the screen DPI so the image carries its physical size.
    image_.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image_.setDotsPerMeterY(qRound(dpiY / 0.0254));
    image_.fill(Qt::white);
    QPainter painter(&image_);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics fm = painter.fontMetrics();

    PreviewMetrics m;
    m.imageWidth = imageSize_.width();
    m.imageHeight = imageSize_.height();
    // One line is the point size in pixels plus one: 9 pt at 96 dpi gives int(12) + 1 = 13 px.
    m.lineStep = int(font.pointSizeF() * dpiY / 72) + 1;
    m.lineHeight = fm.height();
    // The second line is the separator: its width is the table's width, and that width divided by
    // its characters the character width; without it a hyphen's width is used.
    const QString& separator = lines_.value(1);
    m.tableWidth = fm.horizontalAdvance(separator);
    m.charWidth = separator.isEmpty() ? fm.horizontalAdvance(u'-') : m.tableWidth / int(separator.size());
    rows_ = previewRows(lines_, m);
    rowsPerPage_ = quillery::rowsPerPage(m);
    pages_ = quillery::pageCount(int(rows_.size()), rowsPerPage_);
    // The current page is clamped into the new page count, which may have shrunk with a smaller
    // font or grown with a larger one.
    page_ = qBound(1, page_, pages_);

    const int first = (page_ - 1) * rowsPerPage_;
    // Only the rows of the current page are drawn, one lineStep apart, each on its ascent's
    // baseline.
    for (int r = first, y = 0; r < rows_.size() && r < first + rowsPerPage_; ++r, y += m.lineStep)
        painter.drawText(0, y + fm.ascent(), rows_[r]);
    painter.end();

    lblPage->setText(QStringLiteral("%1/%2").arg(page_).arg(pages_));
    // Every redraw shows at 100 %.
    setZoom(100);
}

void TfrmPrintPreview::showPage(int page)
{
    // Out of range or the same page is ignored, such as PageDown on the last page, so no redraw
    // happens.
    if (page < 1 || page > pages_ || page == page_)
        return;
    page_ = page;
    PreviewDraw();
}

// The image, its place and its panel scale together; 25 % to 100 %.
void TfrmPrintPreview::setZoom(int percent)
{
    if (percent < 25 || percent > 100)
        return;
    zoom_ = percent;
    // Image and margin scale alike: at 50 % a 1046 px wide image shows as 523 px and the margin 10
    // as 5; at 100 % the image is used unscaled.
    const QSize shown = imageSize_ * percent / 100;
    const int margin = kMargin * percent / 100;
    ImgPreview->setPixmap(QPixmap::fromImage(
        percent == 100 ? image_ : image_.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    ImgPreview->setGeometry(margin, margin, shown.width(), shown.height());
    // The panel is fixed to the shown image plus both margins, which sets how far the scroll area
    // scrolls.
    pnlPage->setFixedSize(shown + QSize(2 * margin, 2 * margin));
    lblSL->setText(QStringLiteral("%1%").arg(percent));
    // The zoom buttons are disabled at the limits of the range.
    BtnS->setEnabled(percent > 25);
    BtnL->setEnabled(percent < 100);
}

void TfrmPrintPreview::BtnPrintSettingClick()
{
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle(QStringLiteral("印刷設定"));
    // Printing to a file is offered among the printers.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An accepted dialog may change paper or orientation, so the image is resized and the preview
    // starts again at page 1; a cancelled one changes nothing.
    sizeImageToPrinter();
    page_ = 1;
    PreviewDraw();
}

// Without a printer Qt prints to PDF; the file is asked for once.
bool TfrmPrintPreview::choosePdfFileIfNeeded()
{
    // Only PDF output without a file name asks; once set, the name is reused for later prints from
    // this dialog.
    if (printer_->outputFormat() != QPrinter::PdfFormat || !printer_->outputFileName().isEmpty())
        return true;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF ファイルに印刷"),
                                                      QDir::home().filePath(QStringLiteral("印刷.pdf")),
                                                      QStringLiteral("PDF ファイル (*.pdf)"));
    // Cancelling the file question returns false and BtnPrintClick stops without printing or
    // closing.
    if (path.isEmpty())
        return false;
    printer_->setOutputFileName(path);
    return true;
}

// Prints what the preview shows: its rows (a line too wide for the page as
// its strips) and its page breaks, in the chosen font at the printer's
// resolution. The preview's page is the printable area at the same scale, so
// each strip and each page fits the paper as it fits the preview.
bool TfrmPrintPreview::printTo(QPrinter& printer, QString& why)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        why = QStringLiteral("印刷を始められません。");
        return false;
    }
    QFont font = chosenFont();
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(Qt::black);
    const QFontMetrics fm = painter.fontMetrics();
    // Same step as the preview at the printer's DPI: 9 pt at 1200 dpi is int(150) + 1 = 151 device
    // pixels.
    const int lineStep = int(font.pointSizeF() * printer.logicalDpiY() / 72) + 1;
    // Pages and rows per page are those of the last PreviewDraw; each page after the first starts
    // with newPage.
    for (int page = 1; page <= pages_; ++page) {
        if (page > 1 && !printer.newPage()) {
            why = QStringLiteral("次のページを始められません。");
            return false;
        }
        const int first = (page - 1) * rowsPerPage_;
        for (int r = first, y = 0; r < rows_.size() && r < first + rowsPerPage_; ++r, y += lineStep)
            painter.drawText(0, y + fm.ascent(), rows_[r]);
    }
    if (!painter.end()) {
        why = QStringLiteral("印刷を終えられません。");
        return false;
    }
    return true;
}

void TfrmPrintPreview::BtnPrintClick()
{
    if (!choosePdfFileIfNeeded())
        return;
    QString why;
    // Failure text starts with 印刷エラー; for file output a missing or unwritable folder is reported
    // as the ENOENT or EACCES reason in place of why.
    if (!printTo(*printer_, why)) {
        const QString file = printer_->outputFileName();
        QString text = QStringLiteral("印刷エラー");
        if (!file.isEmpty()) {
            // A file that cannot be written says which and why.
            const QFileInfo dir(QFileInfo(file).absolutePath());
            const QString reason = !dir.exists()        ? fileErrorReason(ENOENT)
                                   : !dir.isWritable() ? fileErrorReason(EACCES)
                                                       : why;
            text += QStringLiteral("\n") + fileFailureMessage(QStringLiteral("印刷できませんでした。"), file, reason);
        } else if (!why.isEmpty()) {
            text += QStringLiteral("\n") + why;
        }
        messages_.error(text);
    }
    // The dialog closes after any print attempt, failed or not.
    accept();
}

// Modal: the dialog lives on the stack until exec returns.
void showPrintPreview(const PrintTable& table, UserMessages& messages, QWidget* parent)
{
    TfrmPrintPreview dialog(table, messages, parent);
    dialog.exec();
}

}  // namespace quillery::gui
