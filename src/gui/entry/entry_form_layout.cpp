// The controls of the entry form: three pages of fields with their labels,
// the volume list, the title header bars and the commands.

#include "entry/entry_form.h"

#include "common/elided_label.h"
#include "entry/cover_list_view.h"
#include "entry/field_keys.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

QLineEdit* lineEdit(const char* name, int width = 0)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

QPlainTextEdit* memo(const char* name, int lines = 3)
{
    auto* e = new QPlainTextEdit;
    e->setObjectName(QLatin1String(name));
    // Tab moves on to the next field instead of typing a tab character, so Tab keeps stepping
    // through the fields even across memos.
    e->setTabChangesFocus(true);
    // The height fits exactly `lines` lines plus 12 pixels for frame and margins: with a line
    // spacing of 16, three lines give 16 * 3 + 12 = 60 pixels.
    e->setFixedHeight(e->fontMetrics().lineSpacing() * lines + 12);
    return e;
}

QComboBox* combo(const char* name, const QStringList& fixed = {}, int width = 0)
{
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    // The box is editable so a value outside its list can be typed, and NoInsert keeps typed
    // values from being added to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(fixed);
    // After filling, the box starts blank instead of showing the first fixed entry.
    c->setCurrentIndex(-1);
    if (width > 0)
        c->setFixedWidth(width);
    return c;
}

// A label whose text comes and goes (or turns from "-----" into Japanese)
// keeps the height of a line of Japanese: the fallback font of kanji is
// taller than the Latin one, and a label that grew with its text would grow
// the whole form.
void holdJapaneseLineHeight(QLabel* label)
{
    const QString text = label->text();
    label->ensurePolished();  // its style sheet's padding counts
    label->setText(QStringLiteral("分類"));
    // Only a minimum is set, so a text that needs more height still grows the label.
    label->setMinimumHeight(label->sizeHint().height());
    label->setText(text);
}

// A long title must not widen the form: the bar cuts its text instead.
ElidedLabel* headerBar(const char* name)
{
    auto* l = new ElidedLabel;
    l->setObjectName(QLatin1String(name));
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("QLabel { background: rgb(0,76,252); color: white; padding: 4px; font-weight: bold; }"));
    // Clicks neither select nor copy the text; the bar only shows it.
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    // This call comes after the style sheet is set, so the 4-pixel padding is part of the held
    // height.
    holdJapaneseLineHeight(l);
    return l;
}

// One row of kFieldButtons: the item of the field the button sits beside, its object name, its
// caption, and the tooltip text that comes before the key names. The action picks those key names
// and is kept with the button in sideButtonFields_.
struct FieldButton {
    int item;
    const char* name;
    const char* text;
    const char* hint;
    FieldAction action;
};

// Short names keep the table rows below lined up in columns.
constexpr FieldAction kPick = FieldAction::Reference;
constexpr FieldAction kEdit = FieldAction::Edit;
constexpr FieldAction kChoose = FieldAction::ChooseFile;
constexpr FieldAction kOpen = FieldAction::OpenFile;

// The buttons beside the fields: the reference picker, the classification
// table, the file fields, the external editor and the cover's file. The form
// connects them (entry_form_references.cpp, entry_form_cover.cpp).
const FieldButton kFieldButtons[] = {
    {Item::Title, "btnTitleReference", "参照", "参照", kPick},
    {Item::TitleKana, "btnTitleKanaReference", "参照", "参照", kPick},
    {Item::Author1, "btnAuthor1Reference", "参照", "参照", kPick},
    {Item::Author1Kana, "btnAuthor1KanaReference", "参照", "参照", kPick},
    {Item::Author2, "btnAuthor2Reference", "参照", "参照", kPick},
    {Item::Author2Kana, "btnAuthor2KanaReference", "参照", "参照", kPick},
    {Item::OtherAuthor, "btnOtherAuthorReferencd", "参照", "参照", kPick},
    {Item::OtherAuthor, "btnOtherAuthorEdit", "編集", "外部ｴﾃﾞｨﾀ", kEdit},
    {Item::KindCD, "btnKindCodeRevision", "修正", "分類コード修正", kEdit},
    {Item::Kind, "btnKindReference", "参照", "参照", kPick},
    {Item::Publication, "btnPublicationReference", "参照", "参照", kPick},
    {Item::Labels, "btnLabelReference", "参照", "参照", kPick},
    {Item::Series, "btnSeriesReference", "参照", "参照", kPick},
    {Item::Size, "btnSizeReference", "参照", "参照", kPick},
    {Item::BaseNote1, "btnBaseNote1Referencd", "参照", "参照", kPick},
    {Item::BaseNote2, "btnBaseNote2Edit", "編集", "外部ｴﾃﾞｨﾀ", kEdit},
    {Item::Link, "btnLinkReference", "参照", "参照", kPick},
    {Item::Link, "BtnSetLink", "選択", "ファイルを選択", kChoose},
    {Item::Link, "BtnOpenLink", "開く", "開く", kOpen},
    {Item::Memo, "btnMemoEdit", "編集", "外部ｴﾃﾞｨﾀ", kEdit},
    {Item::FrontCover, "btnSetImage", "選択", "ファイルを選択", kChoose},
    {Item::DetailsNote2, "btnDetailsNote2Edit", "編集", "外部ｴﾃﾞｨﾀ", kEdit},
    {Item::Cavinet, "btnCavinetReference", "参照", "参照", kPick},
    {Item::Cavinet, "btnSetCavinet", "選択", "ファイルを選択", kChoose},
    {Item::Cavinet, "btnOpenCavinet", "開く", "開く", kOpen},
    {Item::LendCavinet, "btnLendCavinetReference", "参照", "参照", kPick},
    {Item::OtherNote1, "btnOtherNote1Reference", "参照", "参照", kPick},
    {Item::OtherNote1, "btnSetNote1", "選択", "ファイルを選択", kChoose},
    {Item::OtherNote1, "btnOpenNote1", "開く", "開く", kOpen},
    {Item::OtherNote2, "BtnOtherNote2Reference", "参照", "参照", kPick},
    {Item::OtherNote2, "btnSetNote2", "選択", "ファイルを選択", kChoose},
    {Item::OtherNote2, "btnOpenNote2", "開く", "開く", kOpen},
    {Item::OtherNote3, "btnOtherNote3Edit", "編集", "外部ｴﾃﾞｨﾀ", kEdit},
};

}  // namespace

// A button beside a field. Tab goes from field to field: the button takes
// no focus, and its keys, pressed in the field, reach it instead.
QToolButton* TfrmEntry::sideButton(const char* name, const QString& text, const QString& hint, FieldAction action)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    // The tooltip is the hint followed by the keys of `action` in full-width parentheses, so each
    // button shows the shortcut that works from its field.
    button->setToolTip(hint + QStringLiteral("（") + keyNames(action) + QStringLiteral("）"));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The buttons of `item`, side by side; null when it has none.
QWidget* TfrmEntry::fieldButtonsFor(int item)
{
    // The whole table is scanned in order, so an item's buttons stand left to right as their rows
    // are listed: Item::Link gets its reference, choose and open buttons in that order. The box is
    // made only on the first match, which is how items without rows get null instead of an empty
    // widget. Each call builds new buttons and appends them to fieldButtons and sideButtonFields_,
    // so it is made once per item.
    QWidget* box = nullptr;
    for (const FieldButton& b : kFieldButtons) {
        if (b.item != item)
            continue;
        if (!box) {
            box = new QWidget;
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(2);
        }
        auto* button = sideButton(b.name, QString::fromUtf8(b.text), QString::fromUtf8(b.hint), b.action);
        box->layout()->addWidget(button);
        fieldButtons.append(button);
        sideButtonFields_.append({item, b.action, button});
    }
    // The trailing stretch keeps the buttons packed at the left of column 2 however wide that
    // column grows.
    if (box)
        static_cast<QHBoxLayout*>(box->layout())->addStretch();
    return box;
}

QLabel* TfrmEntry::itemLabel(int item)
{
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("lbl%1").arg(itemFieldName(item)));
    // The label starts with no text and at least 96 pixels wide, so the editor column lines up
    // whatever the captions are; labels_ keeps it under its item.
    l->setMinimumWidth(96);
    l->setContentsMargins(6, 2, 6, 2);
    labels_.insert(item, l);
    return l;
}

// A field row: its label panel and its editor.
QWidget* TfrmEntry::field(int item, QWidget* editor)
{
    // This only registers the editor in controls_ under its item and returns it unchanged, so
    // callers can wrap an editor in place inside addWidget.
    controls_.insert(item, editor);
    return editor;
}

// An editor followed by its unit ("円", "％", "P").
QWidget* TfrmEntry::withUnit(QWidget* editor, int unitKey)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(editor);
    auto* unit = new QLabel;
    // The unit label starts empty and is named after the editor: txtPrice gives lblUnittxtPrice.
    unit->setObjectName(QStringLiteral("lblUnit%1").arg(editor->objectName()));
    // unitLabels_ keeps the label with its key (1, 2 or 3 on the details page), so its text can be
    // set by key.
    unitLabels_.insert(unit, unitKey);
    row->addWidget(unit);
    row->addStretch();
    return box;
}

QWidget* TfrmEntry::dateField(int yearItem, const char* y, const char* m, const char* d)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const char* names[3] = {y, m, d};
    for (int part = 0; part < 3; ++part) {
        // The year takes four characters in 56 pixels; month and day take two in 36.
        QLineEdit* e = lineEdit(names[part], part == 0 ? 56 : 36);
        e->setMaxLength(part == 0 ? 4 : 2);
        // Year, month and day go into controls_ as yearItem, yearItem + 1 and yearItem + 2, so a
        // date's month and day items must follow its year directly; for Item::FirstY the day is
        // Item::FirstY + 2. The box itself is not registered, which is why the page builders keep
        // date boxes out of field().
        controls_.insert(yearItem + part, e);
        row->addWidget(e);
        // A slash goes between the parts, none after the day.
        if (part < 2)
            row->addWidget(new QLabel(QStringLiteral("/")));
    }
    row->addStretch();
    return box;
}

void TfrmEntry::buildControls()
{
    setObjectName(QStringLiteral("frmEntry"));
    setWindowTitle(QStringLiteral("登録画面"));
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    lblVolume = new QLabel;
    lblVolume->setObjectName(QStringLiteral("lblVolume"));
    top->addWidget(lblVolume);
    // The stretch pushes the BNO and KNO pairs to the right edge, away from the volume label.
    top->addStretch();
    auto* bnoCaption = new QLabel(QStringLiteral("BNO."));
    lblBNO = new QLabel(QStringLiteral("-----"));
    lblBNO->setObjectName(QStringLiteral("lblBNO"));
    auto* knoCaption = new QLabel(QStringLiteral("KNO."));
    lblKNO = new QLabel(QStringLiteral("0"));
    lblKNO->setObjectName(QStringLiteral("lblKNO"));
    // BNO starts as dashes and KNO as 0; with 48 pixels at least, a changing number does not shift
    // the row.
    for (QLabel* l : {lblBNO, lblKNO})
        l->setMinimumWidth(48);
    top->addWidget(bnoCaption);
    top->addWidget(lblBNO);
    top->addWidget(knoCaption);
    top->addWidget(lblKNO);
    root->addLayout(top);

    auto* middle = new QHBoxLayout;
    ListVolume = new QListWidget;
    ListVolume->setObjectName(QStringLiteral("ListVolume"));
    // The volume list keeps a fixed width; the pages take all extra width (stretch 1), and the
    // middle row takes all extra height.
    ListVolume->setFixedWidth(120);
    middle->addWidget(ListVolume);
    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The order of these calls fixes the page indices: title 0, details 1, other 2.
    PageControl->addTab(buildTitlePage(), QStringLiteral("タイトル登録"));
    PageControl->addTab(buildDetailsPage(), QStringLiteral("詳細登録"));
    PageControl->addTab(buildOtherPage(), QStringLiteral("その他"));
    middle->addWidget(PageControl, 1);
    root->addLayout(middle, 1);

    // The lookup panel takes the place of the command bar while a lookup
    // runs (the commands are off then): one row of the bar's height, so
    // that showing it neither grows the form nor leaves a gap once it hides.
    bottom_ = new QStackedWidget;
    bottom_->setObjectName(QStringLiteral("pnlCommands"));
    // The command bar goes in first and so is the page shown at start; showLookupPanel switches
    // between the two by widget, not by index.
    bottom_->addWidget(buildBottomBar());
    bottom_->addWidget(buildLookupPanel());
    root->addWidget(bottom_);
}

QWidget* TfrmEntry::buildLookupPanel()
{
    pnlISBNSearchMessage = new QWidget;
    pnlISBNSearchMessage->setObjectName(QStringLiteral("pnlISBNSearchMessage"));
    auto* row = new QHBoxLayout(pnlISBNSearchMessage);
    row->setContentsMargins(0, 0, 0, 0);
    auto* notice = new QVBoxLayout;
    notice->setSpacing(0);
    notice->addWidget(new QLabel(QStringLiteral("ISBN検索が終了するまで、この画面を閉じないでください。")));
    notice->addWidget(new QLabel(QStringLiteral("検索を中止する場合、「検索中止」ボタンを押してください。")));
    row->addLayout(notice);
    pnlMessageDLL = new QLabel;
    pnlMessageDLL->setObjectName(QStringLiteral("pnlMessageDLL"));
    // Plain text, so the name showLookupPlugin puts here shows as typed even if it looks like
    // markup.
    pnlMessageDLL->setTextFormat(Qt::PlainText);
    pnlMessageDLL->setFrameShape(QFrame::Panel);
    pnlMessageDLL->setFrameShadow(QFrame::Sunken);
    // The label starts empty and later takes Japanese text, so its height is held from the start.
    holdJapaneseLineHeight(pnlMessageDLL);
    // Stretch 1 gives the message all the width the notice, the bar and the button leave.
    row->addWidget(pnlMessageDLL, 1);
    row->addWidget(buildLookupProgress());
    btnEntryStop = new QToolButton;
    btnEntryStop->setObjectName(QStringLiteral("btnEntryStop"));
    btnEntryStop->setText(QStringLiteral("検索中止"));
    btnEntryStop->setToolTip(QStringLiteral("検索中止"));
    btnEntryStop->setAccessibleName(QStringLiteral("検索中止"));
    row->addWidget(btnEntryStop);
    return pnlISBNSearchMessage;
}

QWidget* TfrmEntry::buildTitlePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetTitle"));
    auto* grid = new QGridLayout(page);
    // Column 0 holds labels, column 1 editors and column 2 buttons; `row` counts up as each helper
    // adds a line.
    int row = 0;
    // An `extra` widget given by the caller replaces the item's table buttons; without one the
    // table decides, and an item with no rows gets nothing in column 2.
    auto add = [&](int item, QWidget* editor, QWidget* extra = nullptr) {
        grid->addWidget(itemLabel(item), row, 0);
        grid->addWidget(field(item, editor), row, 1);
        if (!extra)
            extra = fieldButtonsFor(item);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    // Kana rows get a fixed, right-aligned (ｶﾅ) label instead of itemLabel's empty one, without
    // its 96-pixel minimum; it goes into labels_ like any label and also into kanaLabels_.
    auto addKana = [&](int item, const char* name) {
        auto* kana = new QLabel(QStringLiteral("(ｶﾅ)"));
        kana->setObjectName(QStringLiteral("lbl%1").arg(itemFieldName(item)));
        kana->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        kana->setContentsMargins(6, 2, 6, 2);
        kanaLabels_.append(kana);
        labels_.insert(item, kana);
        grid->addWidget(kana, row, 0);
        grid->addWidget(field(item, lineEdit(name)), row, 1);
        if (QWidget* extra = fieldButtonsFor(item))
            grid->addWidget(extra, row, 2);
        ++row;
    };
    // Enter in the code field looks it up (EntryInputAids).
    BtnBaseNetSearch = new QToolButton;
    // This button is built by hand rather than by sideButton, so its tooltip is fixed and it has
    // no entry in sideButtonFields_.
    BtnBaseNetSearch->setObjectName(QStringLiteral("BtnBaseNetSearch"));
    BtnBaseNetSearch->setText(QStringLiteral("検索"));
    BtnBaseNetSearch->setToolTip(QStringLiteral("検索（Enter）"));
    BtnBaseNetSearch->setAccessibleName(QStringLiteral("検索"));
    BtnBaseNetSearch->setFocusPolicy(Qt::NoFocus);
    btnScan = sideButton("btnScan", QStringLiteral("読取"), QStringLiteral("バーコード読み取り"), FieldAction::Scan);
    btnScan->setAccessibleName(QStringLiteral("バーコード読み取り"));
    // The table has no Scan row, so the scan button is tied to the ISBN field here.
    sideButtonFields_.append({Item::ISBN, FieldAction::Scan, btnScan});
    auto* codeButtons = new QWidget;
    auto* codeButtonRow = new QHBoxLayout(codeButtons);
    codeButtonRow->setContentsMargins(0, 0, 0, 0);
    codeButtonRow->setSpacing(2);
    codeButtonRow->addWidget(BtnBaseNetSearch);
    codeButtonRow->addWidget(btnScan);
    // ISBN passes its own search-and-scan pair, so the table is not consulted for it.
    add(Item::ISBN, lineEdit("txtISBN"), codeButtons);
    add(Item::Title, lineEdit("txtTitle"));
    addKana(Item::TitleKana, "txtTitleKana");
    add(Item::SubTitle, lineEdit("txtSubTitle"));
    add(Item::Volume, lineEdit("txtVolume", 120));
    add(Item::Author1, lineEdit("txtAuthor1"));
    addKana(Item::Author1Kana, "txtAuthor1Kana");
    add(Item::Author2, lineEdit("txtAuthor2"));
    addKana(Item::Author2Kana, "txtAuthor2Kana");
    add(Item::OtherAuthor, memo("txtOtherAuthor", 2));
    // The code box with the three names the code stands for under it.
    auto* codeNames = new QWidget;
    auto* codeColumn = new QVBoxLayout(codeNames);
    codeColumn->setContentsMargins(0, 0, 0, 0);
    codeColumn->setSpacing(1);
    auto* boxRow = new QHBoxLayout;
    // The combo box is what controls_ holds for KindCD, while the grid cell holds the whole column
    // with the names under it.
    boxRow->addWidget(field(Item::KindCD, combo("comKindCD", {}, 120)));
    boxRow->addStretch();
    auto* codeRow = new QHBoxLayout;
    codeColumn->addLayout(boxRow);
    codeColumn->addLayout(codeRow);
    for (QLabel*& l : lblCD) {
        l = new QLabel;
        // `&l - lblCD + 1` is the label's position counted from one, naming them lblCD1 to lblCD3.
        // Each label holds its height because comKindCDExit switches it between dashes and
        // Japanese names.
        l->setObjectName(QStringLiteral("lblCD%1").arg(&l - lblCD + 1));
        l->setMinimumWidth(100);
        holdJapaneseLineHeight(l);
        codeRow->addWidget(l);
    }
    codeRow->addStretch();
    grid->addWidget(itemLabel(Item::KindCD), row, 0);
    grid->addWidget(codeNames, row, 1);
    // KindCD has its revision row in the table, so this cell is never null; row++ moves on as add
    // would.
    grid->addWidget(fieldButtonsFor(Item::KindCD), row++, 2);
    add(Item::Kind, lineEdit("txtKind"));
    add(Item::Publication, lineEdit("txtPublication"));
    add(Item::Labels, lineEdit("txtLabel"));
    add(Item::Series, lineEdit("txtSeries"));
    add(Item::Size, lineEdit("txtSize", 120));
    add(Item::BaseNote1, lineEdit("txtBaseNote1"));
    add(Item::BaseNote2, memo("txtBaseNote2", 2));
    grid->setColumnStretch(1, 1);
    // Only the editor column widens, and the stretch on the empty row after the last field keeps
    // every row at the top.
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* TfrmEntry::buildDetailsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetDetails"));
    auto* outer = new QVBoxLayout(page);
    PanelTitle01 = headerBar("PanelTitle01");
    outer->addWidget(PanelTitle01);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);
    int row = 0;
    // unitKey 0 means no unit; a positive key wraps the editor with withUnit after it is
    // registered, so controls_ holds the bare editor.
    auto add = [&](int item, QWidget* editor, int unitKey = 0) {
        grid->addWidget(itemLabel(item), row, 0);
        // Date boxes skip field(): dateField has already registered their three parts from the
        // year item on, and registering the box would put it in the year edit's place.
        QWidget* shown = isDateYearItem(item) ? editor : field(item, editor);
        grid->addWidget(unitKey > 0 ? withUnit(shown, unitKey) : shown, row, 1);
        if (QWidget* extra = fieldButtonsFor(item))
            grid->addWidget(extra, row, 2);
        ++row;
    };
    // One value list serves both tax boxes.
    const QStringList taxes = {"0", "3", "5", "税抜3", "税込3", "税抜5", "税込5"};
    add(Item::Link, lineEdit("txtLink"));
    add(Item::Purachase, combo("comPurachase", {}, 120));
    add(Item::Price, lineEdit("txtPrice", 120), 1);
    add(Item::Tax1, combo("ComTax1", taxes, 120), 2);
    add(Item::PurchasePrice, lineEdit("txtPurchasePrice", 120), 1);
    add(Item::Tax2, combo("ComTax2", taxes, 120), 2);
    add(Item::FirstY, dateField(Item::FirstY, "txtFirstYear", "txtFirstMonth", "txtFirstDay"));
    add(Item::Edition, lineEdit("txtEdition", 120));
    add(Item::EditionY, dateField(Item::EditionY, "txtEditionYear", "txtEditionMonth", "txtEditionDay"));
    add(Item::ScheduleY, dateField(Item::ScheduleY, "txtScheduleYear", "txtScheduleMonth", "txtScheduleDay"));
    add(Item::Page, lineEdit("txtPage", 120), 3);
    add(Item::Memo, memo("Memo", 3));
    add(Item::FrontCover, lineEdit("txtFrontCover"));
    auto* note1 = new QWidget;
    auto* note1Row = new QHBoxLayout(note1);
    note1Row->setContentsMargins(0, 0, 0, 0);
    // Note 1 is a 369-pixel combo with a … button beside it, laid out by hand. The table has no
    // row for it, so it goes straight into controls_ and sideButtonFields_.
    QComboBox* comDetailsNote1 = combo("comDetailsNote1", {}, 369);
    controls_.insert(Item::DetailsNote1, comDetailsNote1);
    note1Row->addWidget(comDetailsNote1);
    BtnDetailsNote1Reference = sideButton("BtnDetailsNote1Reference", QStringLiteral("…"),
                                          QStringLiteral("メニュー修正"), FieldAction::Edit);
    // The button is hidden from the start but stays in sideButtonFields_.
    BtnDetailsNote1Reference->hide();
    sideButtonFields_.append({Item::DetailsNote1, FieldAction::Edit, BtnDetailsNote1Reference});
    note1Row->addWidget(BtnDetailsNote1Reference);
    note1Row->addStretch();
    grid->addWidget(itemLabel(Item::DetailsNote1), row, 0);
    grid->addWidget(note1, row++, 1);
    add(Item::DetailsNote2, memo("txtDetailsNote2", 3));
    // The cover beside the fields, at the top right of the page.
    ListViewImage = new CoverListView;
    // The cover is added after the fields, so `row` is their count: it spans every field row in
    // column 3 and keeps to the top right.
    grid->addWidget(ListViewImage, 0, 3, row, 1, Qt::AlignTop | Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* TfrmEntry::buildOtherPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetOther"));
    auto* outer = new QVBoxLayout(page);
    PanelTitle02 = headerBar("PanelTitle02");
    outer->addWidget(PanelTitle02);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);
    int row = 0;
    // Here the caller marks date rows with `date` instead of isDateYearItem; they skip field() for
    // the same reason.
    auto add = [&](int item, QWidget* editor, bool date = false) {
        grid->addWidget(itemLabel(item), row, 0);
        grid->addWidget(date ? editor : field(item, editor), row, 1);
        if (QWidget* extra = fieldButtonsFor(item))
            grid->addWidget(extra, row, 2);
        ++row;
    };
    add(Item::Cavinet, lineEdit("txtCavinet"));
    add(Item::LendCavinet, lineEdit("txtLendCavinet"));
    add(Item::LendY, dateField(Item::LendY, "txtLendY", "txtLendM", "txtLendD"), true);
    add(Item::Read, combo("comRead", {}, 120));
    add(Item::ReadStartY, dateField(Item::ReadStartY, "txtReadStartY", "txtReadStartM", "txtReadStartD"), true);
    add(Item::ReadEndY, dateField(Item::ReadEndY, "txtReadEndY", "txtReadEndM", "txtReadEndD"), true);
    add(Item::Date1Y, dateField(Item::Date1Y, "txtDate1Y", "txtDate1M", "txtDate1D"), true);
    add(Item::Date2Y, dateField(Item::Date2Y, "txtDate2Y", "txtDate2M", "txtDate2D"), true);
    add(Item::Date3Y, dateField(Item::Date3Y, "txtDate3Y", "txtDate3M", "txtDate3D"), true);
    add(Item::Date4Y, dateField(Item::Date4Y, "txtDate4Y", "txtDate4M", "txtDate4D"), true);
    add(Item::OtherNote1, lineEdit("txtOtherNote1"));
    add(Item::OtherNote2, lineEdit("txtOtherNote2"));
    add(Item::OtherNote3, memo("txtOtherNote3", 3));
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* TfrmEntry::buildLookupProgress()
{
    ProgressBarEntry = new QProgressBar;
    ProgressBarEntry->setObjectName(QStringLiteral("ProgressBarEntry"));
    ProgressBarEntry->setAccessibleName(QStringLiteral("検索の進行状況"));
    // A 0 to 100 bar without its own text; the count shows in a label laid over it.
    ProgressBarEntry->setRange(0, 100);
    ProgressBarEntry->setValue(0);
    ProgressBarEntry->setTextVisible(false);
    ProgressBarEntry->setFixedWidth(160);
    ProgressBarEntry->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: rgb(166,166,255); }"));
    // The label is a child of the bar and fills it through the bar's own layout, centred. Ignoring
    // the mouse lets clicks reach the bar beneath.
    lblCountEntry = new QLabel(ProgressBarEntry);
    lblCountEntry->setObjectName(QStringLiteral("lblCountEntry"));
    lblCountEntry->setAlignment(Qt::AlignCenter);
    lblCountEntry->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* barLayout = new QHBoxLayout(ProgressBarEntry);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(lblCountEntry);
    return ProgressBarEntry;
}

QWidget* TfrmEntry::buildBottomBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("pnlBottom"));
    // Every control goes through this one layout and so becomes a direct child of pnlBottom, which
    // is what setLookupRunning walks to lock the commands.
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto tool = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        row->addWidget(b);
        return b;
    };
    // Even this caption is a direct child, so it greys out with the buttons during a lookup.
    row->addWidget(new QLabel(QStringLiteral("タイトル移動")));
    btnPageU = tool("btnPageU", QStringLiteral("▲"), QStringLiteral("前のタイトル"));
    btnPageD = tool("btnPageD", QStringLiteral("▼"), QStringLiteral("次のタイトル"));
    btnEntrySet = tool("btnEntrySet", QStringLiteral("設定"), QStringLiteral("登録画面設定"));
    btnISBNSet = tool("btnISBNSet", QStringLiteral("取得設定"), QStringLiteral("ｲﾝﾀｰﾈｯﾄﾃﾞｰﾀ取得設定"));
    // Off from the start; setLookupRunning re-enables only what it disabled, so a lookup leaves
    // this button off.
    btnEntrySet->setEnabled(false);
    btnUKNO = new QPushButton(QStringLiteral("ユーザーカテゴリーチェック"));
    btnUKNO->setObjectName(QStringLiteral("btnUKNO"));
    row->addWidget(btnUKNO);
    row->addStretch();
    auto push = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, a focused command does not become the default button, so Enter is
        // left to the fields.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    // The & marks the Alt shortcut letter: 保存(&S) is pressed with Alt+S.
    btnBaseSave = push("btnBaseSave", QStringLiteral("保存(&S)"));
    btnBaseNew = push("btnBaseNew", QStringLiteral("新ﾀｲﾄﾙ(&T)"));
    btnVolumeNew = push("btnVolumeNew", QStringLiteral("新巻(&N)"));
    btnDelete = push("btnDelete", QStringLiteral("削除(&C)"));
    btnClose = push("btnClose", QStringLiteral("終了(&X)"));
    return bar;
}

}  // namespace quillery::gui
