// The bulk registration page: collecting codes (ISBN取得), looking them up
// and reviewing what was found (ISBN検索), with the progress of both below.

#include "app/main_pages.h"
#include "bulk/bulk_key_filters.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// Makes a line edit under parent and gives it an object name; the page's widgets carry their
// member names as object names, which lookups by name such as "ListViewDownload" rely on.
QLineEdit* field(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Does the same for a push button with its caption; an ampersand in the caption marks its keyboard
// mnemonic.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

// Builds the ISBN取得 sheet. Two radio buttons choose between a word search over three fields and a
// new-release search from a year and month, with 検索, クリア and the acquisition-settings button
// below.
QWidget* MainPages::buildCodeFetchPage()
{
    auto* sheet = new QWidget(downloadPages);
    sheet->setObjectName(QStringLiteral("TabSheetDLISBNSearch"));
    rdoWordSearch = new QRadioButton(QStringLiteral("ワード検索(&W)"), sheet);
    rdoWordSearch->setObjectName(QStringLiteral("rdoWordSearch"));
    rdoNewSearch = new QRadioButton(QStringLiteral("新巻発売検索(&N)"), sheet);
    rdoNewSearch->setObjectName(QStringLiteral("rdoNewSearch"));
    // The group keeps the two search kinds exclusive; word search starts checked, so its fields
    // are the active set at first.
    auto* group = new QButtonGroup(sheet);
    group->addButton(rdoWordSearch);
    group->addButton(rdoNewSearch);
    rdoWordSearch->setChecked(true);

    txtFind1 = field(QStringLiteral("txtFind1"), sheet);
    txtFind1->setToolTip(QStringLiteral("共通タイトルも含みます"));
    txtFind2 = field(QStringLiteral("txtFind2"), sheet);
    txtFind3 = field(QStringLiteral("txtFind3"), sheet);
    // These captions are only defaults: readCodeFetchCaptions replaces them with the ones the
    // chosen plug-in gives.
    lblFind1 = new QLabel(QStringLiteral("タイトル"), sheet);
    lblFind2 = new QLabel(QStringLiteral("作者"), sheet);
    lblFind3 = new QLabel(QStringLiteral("発行所"), sheet);
    lblFind1->setBuddy(txtFind1);
    lblFind2->setBuddy(txtFind2);
    lblFind3->setBuddy(txtFind3);

    // The year takes at most four characters and the month at most two, in fields narrowed to 60
    // and 40 pixels.
    txtNowYear = field(QStringLiteral("txtNowYear"), sheet);
    txtNowYear->setMaxLength(4);
    txtNowYear->setMaximumWidth(60);
    txtNowYear->setAccessibleName(QStringLiteral("年"));
    txtNowMonth = field(QStringLiteral("txtNowMonth"), sheet);
    txtNowMonth->setMaxLength(2);
    txtNowMonth->setMaximumWidth(40);
    txtNowMonth->setAccessibleName(QStringLiteral("月"));
    auto* yearLabel = new QLabel(QStringLiteral("年"), sheet);
    auto* monthLabel = new QLabel(QStringLiteral("月"), sheet);
    yearLabel->setBuddy(txtNowYear);
    monthLabel->setBuddy(txtNowMonth);
    // Both date fields get the digit key filter; only the year passes advanceWhenFull as true,
    // which pairs with its four-character limit.
    installDigitKeyFilter(txtNowYear, /*advanceWhenFull=*/true);
    installDigitKeyFilter(txtNowMonth, false);

    BtnDLISBNSearch = button(QStringLiteral("BtnDLISBNSearch"), QStringLiteral("検索(&F)"), sheet);
    BtnDLClear = button(QStringLiteral("BtnDLClear"), QStringLiteral("クリア(&C)"), sheet);
    BtnISBNSearchSet = button(QStringLiteral("BtnISBNSearchSet"), QStringLiteral("取得設定(&O)..."), sheet);

    // Column 0 holds the labels and column 1 the word fields, in rows 0 to 3; the new-release
    // radio button and the date row take columns 2 and 3 of rows 0 and 1.
    auto* grid = new QGridLayout;
    grid->addWidget(rdoWordSearch, 0, 0, 1, 2);
    grid->addWidget(lblFind1, 1, 0);
    grid->addWidget(txtFind1, 1, 1);
    grid->addWidget(lblFind2, 2, 0);
    grid->addWidget(txtFind2, 2, 1);
    grid->addWidget(lblFind3, 3, 0);
    grid->addWidget(txtFind3, 3, 1);
    grid->addWidget(rdoNewSearch, 0, 2, 1, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(txtNowYear);
    dateRow->addWidget(yearLabel);
    dateRow->addWidget(txtNowMonth);
    dateRow->addWidget(monthLabel);
    dateRow->addWidget(new QLabel(QStringLiteral("以降に発売予定の書籍"), sheet));
    dateRow->addStretch(1);
    grid->addLayout(dateRow, 1, 2, 1, 2);
    // Only the field columns stretch, so extra width goes to the word fields and the date row
    // while the labels keep their size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnDLISBNSearch);
    buttons->addWidget(BtnDLClear);
    buttons->addStretch(1);
    buttons->addWidget(BtnISBNSearchSet);
    auto* layout = new QVBoxLayout(sheet);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return sheet;
}

// Builds the ISBN検索 sheet: the codes memo, a result summary beside it and a column of buttons.
QWidget* MainPages::buildBulkLookupPage()
{
    auto* sheet = new QWidget(downloadPages);
    sheet->setObjectName(QStringLiteral("TabSheetDLISBN"));
    txtISBNLump = makeCodeMemo(QStringLiteral("txtISBNLump"), sheet);
    installCodeMemoKeyFilter(txtISBNLump);
    auto* heading = new QLabel(QStringLiteral("ISBN or JANコード上下(&L)"), sheet);
    heading->setBuddy(txtISBNLump);
    txtISBNLump->setAccessibleName(QStringLiteral("ISBN or JANコード上下"));
    BtnDLISBN = button(QStringLiteral("BtnDLISBN"), QStringLiteral("検索(&F)"), sheet);
    BtnDLScan = button(QStringLiteral("BtnDLScan"), QStringLiteral("バーコード読み取り(&B)..."), sheet);
    BtnDLSave = button(QStringLiteral("BtnDLSave"), QStringLiteral("登録(&S)"), sheet);
    BtnDLCancel = button(QStringLiteral("BtnDLCancel"), QStringLiteral("中止(&X)"), sheet);
    // 登録 and 中止 start off; they act only on results a lookup has shown, and bulkLookupEnded turns
    // them on.
    BtnDLSave->setEnabled(false);
    BtnDLCancel->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnDLISBN);
    buttons->addWidget(BtnDLScan);
    // The 12-pixel gap sets 登録 and 中止 apart from the lookup and scan buttons.
    buttons->addSpacing(12);
    buttons->addWidget(BtnDLSave);
    buttons->addWidget(BtnDLCancel);
    buttons->addStretch(1);
    auto* codes = new QVBoxLayout;
    codes->addWidget(heading);
    codes->addWidget(txtISBNLump, 1);
    // Beside the codes: what the last run made of them.
    lblDLSummary = new QLabel(QStringLiteral("結果(&R)"), sheet);
    txtDLSummary = new QPlainTextEdit(sheet);
    txtDLSummary->setObjectName(QStringLiteral("txtDLSummary"));
    txtDLSummary->setReadOnly(true);
    txtDLSummary->setAccessibleName(QStringLiteral("結果"));
    lblDLSummary->setBuddy(txtDLSummary);
    auto* summary = new QVBoxLayout;
    summary->addWidget(lblDLSummary);
    summary->addWidget(txtDLSummary, 1);
    // The summary starts hidden, so at first the memo stands alone beside the buttons.
    lblDLSummary->hide();
    txtDLSummary->hide();
    auto* row = new QHBoxLayout;
    // The memo and the summary share the width equally; the buttons keep their natural width.
    row->addLayout(codes, 1);
    row->addLayout(summary, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(sheet);
    layout->addLayout(row, 1);
    return sheet;
}

// Builds the bulk registration tab: the two sheets in their own tab widget, a progress row under
// them, and the results list below a splitter.
QWidget* MainPages::buildDownloadPage()
{
    TabSheetDownload = new QWidget(this);
    TabSheetDownload->setObjectName(QStringLiteral("TabSheetDownload"));
    // downloadPages is made first because both sheet builders take it as the parent of their
    // sheets.
    downloadPages = new QTabWidget(TabSheetDownload);
    TabSheetDLISBNSearch = buildCodeFetchPage();
    TabSheetDLISBN = buildBulkLookupPage();
    // ISBN取得 becomes tab 0 and ISBN検索 tab 1.
    downloadPages->addTab(TabSheetDLISBNSearch, QStringLiteral("ISBN取得"));
    downloadPages->addTab(TabSheetDLISBN, QStringLiteral("ISBN検索"));

    lblMessageDLL01 = new QLabel(TabSheetDownload);
    lblMessageDLL01->setObjectName(QStringLiteral("lblMessageDLL01"));
    ProgressBarDownload = new QProgressBar(TabSheetDownload);
    ProgressBarDownload->setObjectName(QStringLiteral("ProgressBarDownload"));
    // The bar runs from 0 to 100 without text; lblCountDownload, right-aligned with a 70-pixel
    // minimum width, sits beside it for a count.
    ProgressBarDownload->setRange(0, 100);
    ProgressBarDownload->setValue(0);
    ProgressBarDownload->setTextVisible(false);
    ProgressBarDownload->setAccessibleName(QStringLiteral("進行状況"));
    lblCountDownload = new QLabel(TabSheetDownload);
    lblCountDownload->setObjectName(QStringLiteral("lblCountDownload"));
    lblCountDownload->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCountDownload->setMinimumWidth(70);
    auto* progress = new QHBoxLayout;
    progress->addWidget(lblMessageDLL01, 1);
    progress->addWidget(ProgressBarDownload, 1);
    progress->addWidget(lblCountDownload);

    // The pages and the progress row share one widget with zero margins, so the splitter treats
    // them as its upper pane.
    auto* top = new QWidget(TabSheetDownload);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(downloadPages, 1);
    topLayout->addLayout(progress);

    ListViewDownload = makeList(QStringLiteral("ListViewDownload"), TabSheetDownload);
    ListViewDownload->setAccessibleName(QStringLiteral("一括登録一覧"));
    auto* split = new QSplitter(Qt::Vertical, TabSheetDownload);
    split->addWidget(top);
    split->addWidget(ListViewDownload);
    // Stretch factor 1 goes to pane 1, the list, so added height goes to the results rather than
    // to the input sheets.
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(TabSheetDownload);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split);
    return TabSheetDownload;
}

}  // namespace quillery::gui
