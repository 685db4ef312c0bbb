/*
 * Builds and runs the two sub-pages of the search page: a detailed search form of text boxes,
 * editable choice lists, a date range and keyword options, and a code page around a given memo.
 * Buttons and Enter in the form only emit signals; the owner runs the search and reads back what
 * to search through `criteria` and `codeLines`. The owner also refreshes the captions from the
 * item names and refills the choice lists and date items from the collection table, keeping what
 * the user had chosen or typed. Picking the released-books date item fills the purchase list and
 * the date boxes from a preset computed for today.
 */
#include "search/search_page.h"

#include "search/search_form.h"
#include "search/search_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// The check character of an ISBN-10 typed on a numeric keypad: "*" and "+"
// stand for "X".
class CheckCharacterKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Must only be installed on a QPlainTextEdit, since `watched` is cast to one without a check.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->text() == QLatin1String("*") || key->text() == QLatin1String("+")) {
                static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("X"));
                // Returning true swallows the key, so the "*" or "+" never reaches the memo; only
                // the "X" put in at the cursor does.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The control after `box` in the tab order.
void focusNext(QWidget* box)
{
    // Walks the focus chain from the control after `box` and stops when it comes round to `box`
    // again; the first control that takes Tab focus and is visible and enabled gets the focus. If
    // none does, the focus stays where it is.
    for (QWidget* w = box->nextInFocusChain(); w && w != box; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

QLabel* note(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

}  // namespace

// `txtISBNs` is set in the initializer list because `buildCodes` gives the memo its heading, key
// filter and layout.
SearchPage::SearchPage(QWidget* detailsPage, QWidget* codePage, QPlainTextEdit* codeMemo, QObject* parent)
    : QObject(parent), txtISBNs(codeMemo), codePage_(codePage)
{
    auto* layout = new QVBoxLayout(detailsPage);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildDetails(detailsPage));
    layout->addStretch(1);
    buildCodes(codePage);
}

// The label is made without text; `refreshLabels` fills it in from the item names. The buddy lets
// the label's mnemonic move the cursor to its field.
QLabel* SearchPage::label(const QString& name, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

QComboBox* SearchPage::choiceList(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // Editable so a value missing from the list can be typed; NoInsert keeps typed values out of
    // the list when Enter is pressed.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(10);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

QLineEdit* SearchPage::dateBox(const QString& name, int length, const QString& accessibleName, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setAccessibleName(accessibleName);
    // The input method is off so digits reach the box directly.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The box is as wide as `length` plus two digit widths, plus 8 pixels: a year box of length 4
    // gets six widths of "0" plus 8.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (length + 2) + 8);
    // A full box hands the cursor on, so a date is typed in one go.
    connect(box, &QLineEdit::textChanged, box, [box, length](const QString& text) {
        // The focus check keeps text set by code, such as the released-books preset or a clear,
        // from moving the cursor; only typing that fills the box does.
        if (box->hasFocus() && text.size() >= length)
            focusNext(box);
    });
    return box;
}

QWidget* SearchPage::buildDetails(QWidget* page)
{
    auto* group = new QGroupBox(QStringLiteral("詳細検索"), page);
    group->setObjectName(QStringLiteral("GroupDetailsFind"));
    auto* grid = new QGridLayout(group);

    txtTitle = new QLineEdit(group);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setToolTip(QStringLiteral("共通タイトルも含みます"));
    lblFTitle = label(QStringLiteral("lblFTitle"), txtTitle, group);
    txtAuthor = new QLineEdit(group);
    txtAuthor->setObjectName(QStringLiteral("txtAuthor"));
    lblFAuthor = label(QStringLiteral("lblFAuthor"), txtAuthor, group);
    chkOtherAuthor = new QCheckBox(group);
    chkOtherAuthor->setObjectName(QStringLiteral("chkOtherAuthor"));
    grid->addWidget(lblFTitle, 0, 0);
    grid->addWidget(txtTitle, 0, 1, 1, 3);
    grid->addWidget(lblFAuthor, 0, 4);
    grid->addWidget(txtAuthor, 0, 5);
    grid->addWidget(chkOtherAuthor, 1, 5);

    comKindCD = choiceList(QStringLiteral("comKindCD"), group);
    lblFKindCD = label(QStringLiteral("lblFKindCD"), comKindCD, group);
    comKind = choiceList(QStringLiteral("comKind"), group);
    lblFKind = label(QStringLiteral("lblFKind"), comKind, group);
    comPublication = choiceList(QStringLiteral("comPublication"), group);
    lblFPublication = label(QStringLiteral("lblFPublication"), comPublication, group);
    comSize = choiceList(QStringLiteral("comSize"), group);
    lblFSize = label(QStringLiteral("lblFSize"), comSize, group);
    comPurachase = choiceList(QStringLiteral("comPurachase"), group);
    lblFPurchase = label(QStringLiteral("lblFPurchase"), comPurachase, group);
    comCavinet = choiceList(QStringLiteral("comCavinet"), group);
    lblFCavinet = label(QStringLiteral("lblFCavinet"), comCavinet, group);
    comRead = choiceList(QStringLiteral("comRead"), group);
    lblFRead = label(QStringLiteral("lblFRead"), comRead, group);
    const std::pair<QLabel*, QComboBox*> lists[] = {{lblFKindCD, comKindCD}, {lblFKind, comKind},
                                                    {lblFPublication, comPublication}, {lblFSize, comSize},
                                                    {lblFPurchase, comPurachase}, {lblFCavinet, comCavinet},
                                                    {lblFRead, comRead}};
    // Seven lists go three to a row from grid row 2, each as a label column followed by a box
    // column: i = 4 (purchase) lands in row 3, columns 2 and 3, and i = 6 (read) in row 4, columns
    // 0 and 1.
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(lists[i].first, 2 + i / 3, (i % 3) * 2);
        grid->addWidget(lists[i].second, 2 + i / 3, (i % 3) * 2 + 1);
    }

    auto* dates = new QGroupBox(QStringLiteral("日付"), group);
    dates->setObjectName(QStringLiteral("GroupDate"));
    auto* dateRow = new QHBoxLayout(dates);
    comDateSelect = new QComboBox(dates);
    comDateSelect->setObjectName(QStringLiteral("comDateSelect"));
    comDateSelect->setAccessibleName(QStringLiteral("日付項目"));
    txtStartYear = dateBox(QStringLiteral("txtStartYear"), 4, QStringLiteral("開始年"), dates);
    txtStartMonth = dateBox(QStringLiteral("txtStartMonth"), 2, QStringLiteral("開始月"), dates);
    txtstartDay = dateBox(QStringLiteral("txtstartDay"), 2, QStringLiteral("開始日"), dates);
    txtEndYear = dateBox(QStringLiteral("txtEndYear"), 4, QStringLiteral("終了年"), dates);
    txtEndMonth = dateBox(QStringLiteral("txtEndMonth"), 2, QStringLiteral("終了月"), dates);
    txtEndDay = dateBox(QStringLiteral("txtEndDay"), 2, QStringLiteral("終了日"), dates);
    dateRow->addWidget(comDateSelect);
    const std::pair<QLineEdit*, const char*> parts[] = {{txtStartYear, "年"}, {txtStartMonth, "月"},
                                                        {txtstartDay, "日"},  {nullptr, "～"},
                                                        {txtEndYear, "年"},   {txtEndMonth, "月"},
                                                        {txtEndDay, "日"}};
    // Each box is followed by its unit label; the entry without a box adds only the separator
    // between the start and the end date.
    for (const auto& [box, unit] : parts) {
        if (box)
            dateRow->addWidget(box);
        auto* unitLabel = note(QString::fromUtf8(unit), dates);
        unitLabel->setBuddy(box);
        dateRow->addWidget(unitLabel);
    }
    dateRow->addStretch(1);
    grid->addWidget(dates, 5, 0, 1, 6);
    // `activated` fires only on a choice by the user, not on `setCurrentIndex`, so
    // `dateItemChosen` can change this list itself without being called again.
    connect(comDateSelect, &QComboBox::activated, this, &SearchPage::dateItemChosen);

    txtAllKeyword = new QLineEdit(group);
    txtAllKeyword->setObjectName(QStringLiteral("txtAllKeyword"));
    QLabel* keywordLabel = label(QStringLiteral("lblFKeyword"), txtAllKeyword, group);
    keywordLabel->setText(QStringLiteral("キーワード"));
    grid->addWidget(keywordLabel, 6, 0);
    grid->addWidget(txtAllKeyword, 6, 1, 1, 3);
    grid->addWidget(note(QStringLiteral("☆　スペース区切りで絞込み検索"), group), 6, 4, 1, 2);

    rdoAND = new QRadioButton(QStringLiteral("AND(&A)"), group);
    rdoAND->setObjectName(QStringLiteral("rdoAND"));
    // AND is the starting mode, so `criteria` reports `orMode` false until OR is picked.
    rdoAND->setChecked(true);
    rdoOR = new QRadioButton(QStringLiteral("OR(&O)"), group);
    rdoOR->setObjectName(QStringLiteral("rdoOR"));
    btnFindDetails = new QPushButton(QStringLiteral("検索(&F)"), group);
    btnFindDetails->setObjectName(QStringLiteral("btnFindDetails"));
    btnFindDetails->setDefault(true);
    btnFindClear = new QPushButton(QStringLiteral("クリア(&C)"), group);
    btnFindClear->setObjectName(QStringLiteral("btnFindClear"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rdoAND);
    buttons->addWidget(rdoOR);
    buttons->addWidget(note(QStringLiteral("☆　半角・全角区別あり"), group));
    buttons->addWidget(note(QStringLiteral("☆　大文字・小文字の区別なし"), group));
    buttons->addStretch(1);
    buttons->addWidget(btnFindDetails);
    buttons->addWidget(btnFindClear);
    grid->addLayout(buttons, 7, 0, 1, 6);
    // Only the box columns grow when the page is widened; the label columns keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    connect(btnFindDetails, &QPushButton::clicked, this, &SearchPage::detailedSearchRequested);
    connect(btnFindClear, &QPushButton::clicked, this, &SearchPage::detailsCleared);
    // Enter in any box of the form searches, as the page's default button.
    for (QLineEdit* box : group->findChildren<QLineEdit*>())
        connect(box, &QLineEdit::returnPressed, this, &SearchPage::detailedSearchRequested);
    return group;
}

void SearchPage::buildCodes(QWidget* page)
{
    lblISBNFind = new QLabel(page);
    lblISBNFind->setObjectName(QStringLiteral("lblISBNFind"));
    lblISBNFind->setBuddy(txtISBNs);
    // The filter is a child of the memo and goes when the memo goes.
    txtISBNs->installEventFilter(new CheckCharacterKeys(txtISBNs));
    txtISBNs->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Tab moves to the next control instead of putting a tab character into the memo.
    txtISBNs->setTabChangesFocus(true);
    btnFindISBN = new QPushButton(QStringLiteral("検索(&F)"), page);
    btnFindISBN->setObjectName(QStringLiteral("btnFindISBN"));
    btnFindISBN->setDefault(true);
    btnFindISBNClear = new QPushButton(QStringLiteral("クリア(&C)"), page);
    btnFindISBNClear->setObjectName(QStringLiteral("btnFindISBNClear"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnFindISBN);
    buttons->addWidget(btnFindISBNClear);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(txtISBNs, 1);
    row->addLayout(buttons);
    // The memo arrives with a layout of its own from the page frame: it is
    // replaced by the heading, the memo and the buttons.
    delete page->layout();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblISBNFind);
    layout->addLayout(row, 1);
    connect(btnFindISBN, &QPushButton::clicked, this, &SearchPage::codeSearchRequested);
    connect(btnFindISBNClear, &QPushButton::clicked, this, &SearchPage::codesCleared);
}

DetailedCriteria SearchPage::criteria() const
{
    DetailedCriteria c;
    c.title = txtTitle->text();
    c.author = txtAuthor->text();
    c.otherAuthors = chkOtherAuthor->isChecked();
    c.kindCD = comKindCD->currentText();
    c.kind = comKind->currentText();
    c.publication = comPublication->currentText();
    c.size = comSize->currentText();
    c.purchase = comPurachase->currentText();
    c.cabinet = comCavinet->currentText();
    c.read = comRead->currentText();
    // With no date item chosen the item is 0; otherwise it is the data stored with the entry by
    // `fillDateItems`.
    c.date.item = comDateSelect->currentIndex() >= 0 ? comDateSelect->currentData().toInt() : 0;
    c.date.startY = txtStartYear->text();
    c.date.startM = txtStartMonth->text();
    c.date.startD = txtstartDay->text();
    c.date.endY = txtEndYear->text();
    c.date.endM = txtEndMonth->text();
    c.date.endD = txtEndDay->text();
    c.keywords = txtAllKeyword->text();
    c.orMode = rdoOR->isChecked();
    return c;
}

QStringList SearchPage::codeLines() const
{
    // The memo's text as lines, one code a line, as `memoLines` splits it.
    return memoLines(txtISBNs->toPlainText());
}

void SearchPage::refreshLabels(const ItemNames& names)
{
    const SearchCaptions c = searchCaptions(names);
    lblFTitle->setText(c.title);
    lblFAuthor->setText(c.author);
    chkOtherAuthor->setText(c.otherAuthors);
    lblFKindCD->setText(c.kindCD);
    lblFKind->setText(c.kind);
    lblFPublication->setText(c.publication);
    lblFSize->setText(c.size);
    lblFPurchase->setText(c.purchase);
    lblFCavinet->setText(c.cabinet);
    lblFRead->setText(c.read);
    // The code page's heading takes its caption from the same set as the details form.
    lblISBNFind->setText(c.codes);
}

void SearchPage::fillChoiceLists(const RecordTable& table)
{
    const std::pair<QComboBox*, int> lists[] = {{comKindCD, Item::KindCD},       {comKind, Item::Kind},
                                                {comPublication, Item::Publication}, {comSize, Item::Size},
                                                {comPurachase, Item::Purachase}, {comCavinet, Item::Cavinet},
                                                {comRead, Item::Read}};
    for (const auto& [box, item] : lists) {
        // The list starts from the item's fixed entries; for items that keep their entries, what
        // the list already held is added, and then the collection's values for the item are merged
        // in.
        QStringList entries = choiceStartEntries(item);
        if (choiceKeepsEntries(item))
            for (int i = 0; i < box->count(); ++i)
                entries.append(box->itemText(i));
        // Read before `clear`, which would otherwise wipe what the user typed.
        const QString typed = box->currentText();
        box->clear();
        box->addItems(withCollectionValues(entries, table, item));
        // What the user chose or typed stays.
        box->setCurrentIndex(box->findText(typed));
        // `findText` gives -1 for text not in the list, and index -1 empties an editable list's
        // text, so the text is put back after the index is set.
        box->setEditText(typed);
    }
}

void SearchPage::fillDateItems(const ItemNames& names)
{
    // The choice is kept by position, not by data: with item 2 chosen and five items after the
    // refill, item 2 stays chosen; if the new list is shorter the choice is cleared. Nothing
    // chosen (-1) stays -1.
    const int chosen = comDateSelect->currentIndex();
    comDateSelect->clear();
    for (const DateSearchItem& d : dateSearchItems(names))
        comDateSelect->addItem(d.caption, d.item);
    comDateSelect->setCurrentIndex(chosen < comDateSelect->count() ? chosen : -1);
}

void SearchPage::dateItemChosen(int index)
{
    // Only the released-books item fills the form; any other date item is just left chosen.
    if (comDateSelect->itemData(index).toInt() != kReleasedBooksPreset)
        return;
    // The preset is computed from today's date, so the same choice fills different dates on
    // different days.
    const ReleasedBooksPreset preset = releasedBooksPreset(QDate::currentDate());
    comPurachase->setCurrentIndex(comPurachase->findText(preset.purchase));
    comPurachase->setEditText(preset.purchase);
    // The chosen entry is swapped for the preset's own date item; this does not emit `activated`,
    // so this method does not run again.
    comDateSelect->setCurrentIndex(comDateSelect->findData(preset.dateItem));
    const std::pair<QLineEdit*, QString> boxes[] = {{txtStartYear, preset.start.Y}, {txtStartMonth, preset.start.M},
                                                    {txtstartDay, preset.start.D},  {txtEndYear, preset.end.Y},
                                                    {txtEndMonth, preset.end.M},    {txtEndDay, preset.end.D}};
    for (const auto& [box, text] : boxes)
        box->setText(text);
}

void SearchPage::clearDetails()
{
    // Text boxes and date boxes are emptied; the AND/OR choice is left as it is.
    for (QLineEdit* box : {txtTitle, txtAuthor, txtStartYear, txtStartMonth, txtstartDay, txtEndYear, txtEndMonth,
                           txtEndDay, txtAllKeyword})
        box->clear();
    for (QComboBox* list : {comKindCD, comKind, comPublication, comSize, comPurachase, comCavinet, comRead}) {
        // As in `fillChoiceLists`, the index is cleared and the edit text emptied as well, so no
        // typed value is left behind.
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    comDateSelect->setCurrentIndex(-1);
    chkOtherAuthor->setChecked(false);
}

void SearchPage::clearCodes()
{
    txtISBNs->clear();
}

void SearchPage::setSearching(bool searching)
{
    // Both search buttons follow the flag, whichever sub-page started the search.
    btnFindDetails->setEnabled(!searching);
    btnFindISBN->setEnabled(!searching);
}

}  // namespace quillery::gui
