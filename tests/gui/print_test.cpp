// The print preview of a result list: its pages and zoom driven with the
// mouse and keys, and what printing to a PDF file puts on paper.

#include "exchange/print_preview_dialog.h"
#include "gui_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// Builds a three-column table whose rows differ only in the volume number. The first column is
// twice as wide as the other two, and its long titles are cut short when printed.
PrintTable resultTable(int rows)
{
    PrintTable table;
    table.columns = {{"タイトル", 120}, {"著者", 60}, {"出版社", 60}};
    for (int r = 0; r < rows; ++r)
        table.rows.append({QStringLiteral("とても古いタイトルの本 第%1巻").arg(r + 1), "山田太郎", "ABC出版社"});
    return table;
}

// Loads the PDF at path and stores its page count through pages, which must not be null. It
// returns the text of every page, with a newline after each page.
QString pdfText(const QString& path, int* pages)
{
    QPdfDocument pdf;
    pdf.load(path);
    *pages = pdf.pageCount();
    QString text;
    for (int p = 0; p < pdf.pageCount(); ++p)
        text += pdf.getAllText(p).text() + u'\n';
    // The PDF names some ideographs by their radical's code point (山 as ⼭):
    // the compatibility form folds them back.
    return text.normalized(QString::NormalizationForm_KC);
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnOnePageForAShortList()
    {
        RecordingMessages messages;
        TfrmPrintPreview dialog(resultTable(3), messages);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("印刷プレビュー"));
        QCOMPARE(dialog.lblPage->text(), QStringLiteral("1/1"));
        QCOMPARE(dialog.lblSL->text(), QStringLiteral("100%"));
        QCOMPARE(dialog.printer().pageLayout().orientation(), QPageLayout::Landscape);
        // Three rows give five print lines, so two lines come before the data. Index 2 holds the
        // first row, and its title ends in an ellipsis to fit its column.
        QCOMPARE(dialog.printLines().size(), 5);
        QCOMPARE(dialog.printLines()[2], QStringLiteral("とても古いタイトル… 山田太郎   ABC出版社 "));
        // Something is drawn on the page.
        const QImage page = dialog.pageImage();
        // The landscape layout shows as a preview image that is wider than it is tall.
        QVERIFY(page.width() > page.height());
        // A 40-pixel strip across the top-left half must differ from a new image of the same size
        // and format.
        QVERIFY(page.copy(0, 0, page.width() / 2, 40) != QImage(page.width() / 2, 40, page.format()));
        QVERIFY(!dialog.CboFont->currentText().isEmpty());
        QCOMPARE(dialog.CboFontSize->currentText(), QStringLiteral("9"));
    }

    void pagesFollowTheButtonsAndTheFontSize()
    {
        RecordingMessages messages;
        // Three hundred rows cannot fit on one page, so the page buttons have somewhere to go.
        TfrmPrintPreview dialog(resultTable(300), messages);
        dialog.show();
        const int pages = dialog.pageCount();
        QVERIFY(pages > 1);
        QCOMPARE(dialog.lblPage->text(), QStringLiteral("1/%1").arg(pages));
        QTest::mouseClick(dialog.BtnPageUP, Qt::LeftButton);  // nothing before the first page
        QCOMPARE(dialog.currentPage(), 1);
        QTest::mouseClick(dialog.BtnPageDoun, Qt::LeftButton);
        QCOMPARE(dialog.lblPage->text(), QStringLiteral("2/%1").arg(pages));
        QTest::mouseClick(dialog.BtnPageEnd, Qt::LeftButton);
        QCOMPARE(dialog.currentPage(), pages);
        QTest::mouseClick(dialog.BtnPageDoun, Qt::LeftButton);  // nothing after the last
        QCOMPARE(dialog.currentPage(), pages);
        QTest::mouseClick(dialog.BtnPageTop, Qt::LeftButton);
        QCOMPARE(dialog.currentPage(), 1);

        // A larger size chosen from the keyboard gives more pages.
        dialog.activateWindow();
        // Keys below are sent to whatever has focus, so the test first waits until the size box
        // really holds it.
        dialog.CboFontSize->setFocus();
        QTRY_VERIFY(dialog.CboFontSize->hasFocus());
        // Eight steps down the size list from the default 9 reach 20.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(dialog.CboFontSize->currentText(), QStringLiteral("20"));
        QVERIFY(dialog.pageCount() > pages);
        // A new size lays the pages out again and goes back to page 1, under the new count.
        QCOMPARE(dialog.lblPage->text(), QStringLiteral("1/%1").arg(dialog.pageCount()));
    }

    void zoomHalvesDownToAQuarterAndBack()
    {
        RecordingMessages messages;
        TfrmPrintPreview dialog(resultTable(3), messages);
        dialog.show();
        const QSize full = dialog.ImgPreview->size();
        // Each press of BtnS halves the zoom and shrinks the image to match: 100 becomes 50, and
        // 50 becomes 25. The image sits at a fixed (5, 5) inset.
        QTest::mouseClick(dialog.BtnS, Qt::LeftButton);
        QCOMPARE(dialog.lblSL->text(), QStringLiteral("50%"));
        QCOMPARE(dialog.ImgPreview->size(), full / 2);
        QCOMPARE(dialog.ImgPreview->pos(), QPoint(5, 5));
        QTest::mouseClick(dialog.BtnS, Qt::LeftButton);
        QCOMPARE(dialog.lblSL->text(), QStringLiteral("25%"));
        QTest::mouseClick(dialog.BtnS, Qt::LeftButton);  // a third press changes nothing
        QCOMPARE(dialog.zoom(), 25);
        QCOMPARE(dialog.ImgPreview->size(), full / 4);
        // BtnL doubles the zoom again, so 25 becomes 50.
        QTest::mouseClick(dialog.BtnL, Qt::LeftButton);
        QCOMPARE(dialog.zoom(), 50);
        // A page change draws anew at 100 %.
        TfrmPrintPreview longer(resultTable(300), messages);
        longer.show();
        QTest::mouseClick(longer.BtnS, Qt::LeftButton);
        QTest::mouseClick(longer.BtnPageDoun, Qt::LeftButton);
        QCOMPARE(longer.zoom(), 100);
    }

    void printsTheSameLinesToPdf()
    {
        // The temporary folder and the PDF in it are removed when the test returns.
        QTemporaryDir dir;
        const QString path = dir.filePath("一覧.pdf");
        RecordingMessages messages;
        TfrmPrintPreview dialog(resultTable(120), messages);
        // Pointing the dialog's own printer at a PDF file makes the print button write that file
        // instead of using a device.
        dialog.printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.printer().setOutputFileName(path);
        dialog.show();
        QTest::mouseClick(dialog.BtnPrint, Qt::LeftButton);
        // No recorded message means printing raised no error.
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        int pages = 0;
        const QString text = pdfText(path, &pages);
        QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
        QCOMPARE(pages, dialog.pageCount());
        for (const QString& line : dialog.printLines()) {
            // Each line has its padding squeezed to single spaces and is folded like pdfText's
            // result. Without this, spacing and radical code points would keep the padded line
            // from matching the extracted text.
            const QString squeezed = line.simplified().normalized(QString::NormalizationForm_KC);
            QVERIFY2(text.contains(squeezed), qPrintable(squeezed + " in " + text.left(400)));
        }
    }

    // A table wider than the page: the preview shows each line as strips,
    // and the paper gets the same strips on the same pages; no column is
    // left off the right edge.
    void wideTablesPrintAsThePreviewShowsThem()
    {
        PrintTable table;
        // The four widths add up to 1620, far beyond one page. This forces each row to be split
        // into strips.
        table.columns = {{"タイトル", 600}, {"著者", 300}, {"サイズ", 120}, {"備考", 600}};
        for (int r = 0; r < 40; ++r)
            table.rows.append({QStringLiteral("題名%1").arg(r + 1), QStringLiteral("著者%1").arg(r + 1), "A5",
                               QStringLiteral("最後の列%1").arg(r + 1)});
        QTemporaryDir dir;
        const QString path = dir.filePath("広い一覧.pdf");
        RecordingMessages messages;
        TfrmPrintPreview dialog(table, messages);
        dialog.printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.printer().setOutputFileName(path);
        dialog.show();
        QVERIFY2(dialog.previewRowsShown().size() > dialog.printLines().size(),
                 qPrintable(QString::number(dialog.previewRowsShown().size())));  // shown as strips
        const int previewPages = dialog.pageCount();
        QTest::mouseClick(dialog.BtnPrint, Qt::LeftButton);
        QVERIFY(messages.texts().isEmpty());
        int pages = 0;
        const QString text = pdfText(path, &pages);
        // Paper must have exactly as many pages as the preview counted before printing.
        QCOMPARE(pages, previewPages);
        for (const QString& row : dialog.previewRowsShown()) {
            const QString squeezed = row.simplified().normalized(QString::NormalizationForm_KC);
            QVERIFY2(text.contains(squeezed), qPrintable(squeezed));
        }
        // The last column's caption, far right of サイズ, is on paper too.
        QVERIFY(text.contains(QStringLiteral("備考")));
    }

    void printingThatCannotWriteSaysSoAndCloses()
    {
        RecordingMessages messages;
        TfrmPrintPreview dialog(resultTable(1), messages);
        dialog.printer().setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so writing the PDF fails. The test expects exactly one error
        // message naming the path, and the dialog closed.
        dialog.printer().setOutputFileName("/nonexistent-folder/一覧.pdf");
        dialog.show();
        QTest::mouseClick(dialog.BtnPrint, Qt::LeftButton);
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.texts()[0].startsWith(QStringLiteral("印刷エラー")));
        QVERIFY(messages.texts()[0].contains("/nonexistent-folder/一覧.pdf"));
        QVERIFY(!dialog.isVisible());
    }

    void escapeCancels()
    {
        RecordingMessages messages;
        TfrmPrintPreview dialog(resultTable(1), messages);
        dialog.show();
        // Escape sent to the dialog itself rejects it, just as a cancel would.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

// The .moc include supplies the Q_OBJECT code for a class that is defined in a .cpp file.
QUILLERY_GUI_TEST_MAIN(PrintTest)
#include "print_test.moc"
