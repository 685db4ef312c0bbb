/*
 * Builds the five-tab entry settings dialog, fills it from the data folder's and the
 * installation's settings files, and writes both back on OK. The constructor must load the item
 * captions first, because every page builder takes labels from names_. It then works out forced_,
 * the items that always carry over, builds the pages, adds values already used in the collection
 * to the pick lists, and only then sets every control through show. keepForcedTicks holds forced
 * items ticked while the dialog is open. accept writes both files and leaves the dialog open when
 * a save fails.
 */
#include "entry/entry_settings_dialog.h"

#include "browse/item_list_settings.h"
#include "common/dialog_buttons.h"
#include "entry/entry_items.h"
#include "io/file_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// Every control gets an object name equal to the name of its member.
QCheckBox* check(const char* name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Editable, so a value missing from the list can be typed; NoInsert keeps typed text out of the
// items. The fixed values come first, and fillPickLists appends values taken from the table after
// them.
QComboBox* pickList(const char* name, const QStringList& fixed)
{
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(fixed);
    box->setMinimumContentsLength(12);
    return box;
}

// The accessible name is the label without its '&' mnemonic marker: "初期値(&1)" becomes "初期値(1)".
QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(u'&'));
    return label;
}

// Word-wrapped dark red text, used for the hints under controls.
QLabel* note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { color: rgb(128,0,0); }"));
    return label;
}

}  // namespace

TfrmEntrySet::TfrmEntrySet(const EntryPaths& paths, const RecordTable& table, UserMessages& messages,
                           QWidget* parent)
    : QDialog(parent), paths_(paths), messages_(messages)
{
    setObjectName(QStringLiteral("frmEntrySet"));
    setWindowTitle(QStringLiteral("登録画面設定"));
    // Must come before the page builders, which take their captions from names_.
    names_.LoadItemNames(paths_.itemNames);
    // forced_ marks, by entry item index, the items that the item list's base switches group with
    // the title.
    forced_ = forcedCarryOver(TitleIdentity::fromBaseSwitches(readItemListSettings(IniFile(paths_.itemListSettings))));

    auto* pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PageControl"));
    pages->addTab(buildTitlePage(), QStringLiteral("タイトル登録"));
    pages->addTab(buildDetailsPage(), QStringLiteral("詳細登録"));
    pages->addTab(buildOtherPage(), QStringLiteral("その他"));
    pages->addTab(buildCarryOverPage(), QStringLiteral("新巻登録"));
    pages->addTab(buildProgramsPage(), QStringLiteral("外部アプリケーション"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(addOkCancelButtons(this));
    // Wide enough for every page's tab.
    setMinimumWidth(pages->tabBar()->sizeHint().width() + 40);

    // The pick lists exist only once the pages are built, and they must be filled before show sets
    // their current text.
    fillPickLists(table);
    // Each file is read once here; nothing goes back to disk until accept.
    show(readEntrySettingsPage(IniFile(paths_.folderSettings)), readExternalPrograms(IniFile(paths_.programSettings)));
    ChkbTitleItemRevision->setFocus();
}

QWidget* TfrmEntrySet::buildTitlePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    ChkbTitleItemRevision = check("ChkbTitleItemRevision",
                                  QStringLiteral("グループ化された項目を修正した場合、一括修正を行う"));
    ChkbTitleIME = check("ChkbTitleIME", QStringLiteral("日本語IME、変換モード自動切り替え"));
    ChkbTitleKana = check("ChkbTitleKana", QStringLiteral("自動入力（カナ）"));
    // The caption joins two item captions, the kind's and the size's, with "/".
    chkbTitleKind = check("chkbTitleKind", QStringLiteral("自動入力（") + names_.itemCaption(Item::Kind) +
                                               QStringLiteral("/") + names_.itemCaption(Item::Size) +
                                               QStringLiteral("）"));
    ChkbTitleRef = check("ChkbTitleRef", QStringLiteral("参照の絞込み表示"));
    RdobTitle01 = new QRadioButton(QStringLiteral("参照をソートして表示"));
    RdobTitle01->setObjectName(QStringLiteral("RdobTitle01"));
    RdobTitle02 = new QRadioButton(QStringLiteral("参照を入力順に表示"));
    RdobTitle02->setObjectName(QStringLiteral("RdobTitle02"));
    // Widgets are laid out in this list's order.
    for (QWidget* w : std::initializer_list<QWidget*>{ChkbTitleItemRevision, ChkbTitleIME, ChkbTitleKana,
                                                      chkbTitleKind, ChkbTitleRef, RdobTitle01, RdobTitle02})
        layout->addWidget(w);
    layout->addStretch();
    return page;
}

QWidget* TfrmEntrySet::buildDetailsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    chkbDetails01 = check("chkbDetails01", QStringLiteral("1クリック入力（日付・金額）"));
    chkbDetails02 = check("chkbDetails02", QStringLiteral("画像表示"));
    // The caption starts with the note item's own caption, so renaming the item renames the
    // option.
    chkbDetails03 = check("chkbDetails03", names_.itemCaption(Item::DetailsNote1) + QStringLiteral("のリストを自分で決める"));
    layout->addWidget(chkbDetails01);
    layout->addWidget(chkbDetails02);
    layout->addWidget(chkbDetails03);
    layout->addWidget(note(QStringLiteral("変更後、登録画面を一度終了してください")));
    auto* form = new QFormLayout;
    cmbDetails01 = pickList("cmbDetails01", {QStringLiteral("購入"), QStringLiteral("未購入")});
    cmbDetails02 = pickList("cmbDetails02", {"0", "3", "5", "税抜3", "税込3", "税抜5", "税込5"});
    // The &1 and &2 mnemonics are unique only within this page; the buddy takes the focus.
    form->addRow(buddyLabel(names_.itemCaption(Item::Purachase) + QStringLiteral("初期値(&1)"), cmbDetails01),
                 cmbDetails01);
    form->addRow(buddyLabel(names_.itemCaption(Item::Tax1) + QStringLiteral("初期値(&2)"), cmbDetails02),
                 cmbDetails02);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TfrmEntrySet::buildOtherPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    cmbOther01 = pickList("cmbOther01", {QStringLiteral("既読"), QStringLiteral("未読")});
    // The Other page reuses &1 and &2 for its own two combos.
    form->addRow(buddyLabel(names_.itemCaption(Item::Read) + QStringLiteral("初期値(&1)"), cmbOther01), cmbOther01);
    layout->addLayout(form);
    chkOther01 = check("chkOther01", names_.itemCaption(Item::ReadEndY) + QStringLiteral("が入力されたら"));
    cmbOther02 = pickList("cmbOther02", {QStringLiteral("既読"), QStringLiteral("未読")});
    auto* readRow = new QHBoxLayout;
    readRow->addWidget(chkOther01);
    readRow->addWidget(buddyLabel(names_.itemCaption(Item::Read) + QStringLiteral("(&2)"), cmbOther02));
    readRow->addWidget(cmbOther02);
    readRow->addStretch();
    layout->addLayout(readRow);
    // The read value combo is usable only while the checkbox is ticked. setChecked emits toggled
    // only on a real change, so show also sets the enabled state itself.
    connect(chkOther01, &QCheckBox::toggled, cmbOther02, &QWidget::setEnabled);
    chkOther02 = check("chkOther02", QStringLiteral("1クリック入力（日付）"));
    chkOther03 = check("chkOther03", names_.itemCaption(Item::Date4Y) + QStringLiteral("に今日の日付を初期入力"));
    layout->addWidget(chkOther02);
    layout->addWidget(chkOther03);
    layout->addStretch();
    return page;
}

QWidget* TfrmEntrySet::buildCarryOverPage()
{
    auto* group = new QGroupBox(QStringLiteral("新巻登録への引継"));
    auto* layout = new QVBoxLayout(group);
    ClbNewVolume = new QListWidget;
    ClbNewVolume->setObjectName(QStringLiteral("ClbNewVolume"));
    ClbNewVolume->setAccessibleName(QStringLiteral("新巻登録への引継"));
    // One row per entry item, in entryItems() order: row i matches index i of carry and of
    // forced_.
    for (int i = 0; i < kEntryItemCount; ++i) {
        auto* entry = new QListWidgetItem(names_.itemCaption(entryItems()[size_t(i)].item), ClbNewVolume);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // Ticks are set here before the itemChanged connection, so keepForcedTicks does not run
        // for them.
        entry->setCheckState(Qt::Unchecked);
    }
    // itemChanged also fires on text changes; keepForcedTicks acts only on a forced row that is
    // not ticked.
    connect(ClbNewVolume, &QListWidget::itemChanged, this, &TfrmEntrySet::keepForcedTicks);
    layout->addWidget(ClbNewVolume);
    return group;
}

QWidget* TfrmEntrySet::buildProgramsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Builds one group of a line edit, a browse button and a hint; it returns the field and stores
    // the button through the reference argument.
    auto program = [&](const QString& title, const char* fieldName, QPushButton*& button, const char* buttonName,
                       const QString& hint) {
        auto* group = new QGroupBox(title);
        auto* rows = new QVBoxLayout(group);
        auto* row = new QHBoxLayout;
        auto* field = new QLineEdit;
        field->setObjectName(QLatin1String(fieldName));
        field->setAccessibleName(title);
        button = new QPushButton(QStringLiteral("参照"));
        button->setObjectName(QLatin1String(buttonName));
        button->setAccessibleName(title + QStringLiteral(" 参照"));
        row->addWidget(field, 1);
        row->addWidget(button);
        rows->addLayout(row);
        rows->addWidget(note(hint));
        layout->addWidget(group);
        // Each button's lambda holds its own field, so browsing fills the row it sits in.
        connect(button, &QPushButton::clicked, this, [this, field] { chooseProgram(field); });
        return field;
    };
    const QString blank = QStringLiteral("うまく動かない場合は空欄にしてください");
    // The page lists the image program first, then the editor, then the open program.
    txtImageSoft = program(QStringLiteral("画像表示アプリケーション設定"), "txtImageSoft", btnReference02,
                           "btnReference02", blank);
    txtEditPash = program(QStringLiteral("外部エディタのパスを設定"), "txtEditPash", BtnReference01, "BtnReference01",
                          QStringLiteral("うまく動かない場合は「NOTEPAD.EXE」と入力してください"));
    txtOpenPash = program(QStringLiteral("開くボタンで使うアプリケーション設定"), "txtOpenPash", BtnReference03,
                          "BtnReference03", blank);
    layout->addStretch();
    return page;
}

void TfrmEntrySet::fillPickLists(const RecordTable& table)
{
    // A value is added once: it must not already be present under an exact, case-sensitive match,
    // and empty values are skipped.
    auto add = [](QComboBox* box, QStringView value) {
        if (!value.isEmpty() && box->findText(value.toString(), Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
            box->addItem(value.toString());
    };
    // Every record feeds the purchase combo and both read combos, so the two read combos offer the
    // same values.
    for (const TBase& record : table) {
        add(cmbDetails01, record.text(Item::Purachase));
        add(cmbOther01, record.text(Item::Read));
        add(cmbOther02, record.text(Item::Read));
    }
}

void TfrmEntrySet::show(const EntrySettingsPage& page, const ExternalPrograms& programs)
{
    const EntrySettings& s = page.entry;
    ChkbTitleItemRevision->setChecked(s.itemRevision);
    ChkbTitleIME->setChecked(s.imeOutSet);
    ChkbTitleKana->setChecked(s.kanaOutSet);
    chkbTitleKind->setChecked(s.kindOutSet);
    ChkbTitleRef->setChecked(s.referenceIn);
    (page.referenceSort ? RdobTitle01 : RdobTitle02)->setChecked(true);
    chkbDetails01->setChecked(s.detailsOutSet);
    chkbDetails02->setChecked(s.imageView);
    chkbDetails03->setChecked(s.selfMenu);
    // On an editable combo this sets the typed text even when the value is not among the items.
    cmbDetails01->setCurrentText(s.purachaseSet);
    cmbDetails02->setCurrentText(s.taxSet);
    cmbOther01->setCurrentText(s.readSet);
    chkOther01->setChecked(s.readOutSet);
    cmbOther02->setCurrentText(s.readOutSetTxt);
    // Set directly, because setChecked above emits toggled only when the state changes.
    cmbOther02->setEnabled(s.readOutSet);
    chkOther02->setChecked(s.otherOutSet);
    chkOther03->setChecked(s.dateOutSet);
    // A row is ticked when the file saved it or when it is forced, so forced items show ticked
    // even when the file says otherwise.
    for (int i = 0; i < kEntryItemCount; ++i)
        ClbNewVolume->item(i)->setCheckState(page.carry[size_t(i)] || forced_[size_t(i)] ? Qt::Checked
                                                                                        : Qt::Unchecked);
    txtImageSoft->setText(programs.imageSoft);
    txtEditPash->setText(programs.edit);
    txtOpenPash->setText(programs.openApp);
}

void TfrmEntrySet::keepForcedTicks(QListWidgetItem* item)
{
    // A grouped item always goes with the new volume: its tick comes back.
    if (forced_[size_t(ClbNewVolume->row(item))] && item->checkState() != Qt::Checked)
        item->setCheckState(Qt::Checked);
}

EntrySettingsPage TfrmEntrySet::chosenPage() const
{
    EntrySettingsPage page;
    EntrySettings& s = page.entry;
    s.itemRevision = ChkbTitleItemRevision->isChecked();
    s.imeOutSet = ChkbTitleIME->isChecked();
    s.kanaOutSet = ChkbTitleKana->isChecked();
    s.kindOutSet = chkbTitleKind->isChecked();
    s.referenceIn = ChkbTitleRef->isChecked();
    // referenceSort is true only when RdobTitle01 is the checked radio.
    page.referenceSort = RdobTitle01->isChecked();
    s.detailsOutSet = chkbDetails01->isChecked();
    s.imageView = chkbDetails02->isChecked();
    s.selfMenu = chkbDetails03->isChecked();
    s.purachaseSet = cmbDetails01->currentText();
    s.taxSet = cmbDetails02->currentText();
    s.readSet = cmbOther01->currentText();
    s.readOutSet = chkOther01->isChecked();
    s.readOutSetTxt = cmbOther02->currentText();
    s.otherOutSet = chkOther02->isChecked();
    s.dateOutSet = chkOther03->isChecked();
    for (int i = 0; i < kEntryItemCount; ++i)
        page.carry[size_t(i)] = ClbNewVolume->item(i)->checkState() == Qt::Checked;
    return page;
}

ExternalPrograms TfrmEntrySet::chosenPrograms() const
{
    // Brace order must follow ExternalPrograms' member order: image, editor, open.
    return {txtImageSoft->text(), txtEditPash->text(), txtOpenPash->text()};
}

void TfrmEntrySet::chooseProgram(QLineEdit* field)
{
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("ファイルを開く"), QString(),
                                                        QStringLiteral("実行ファイル　(*)"));
    // Cancelling returns an empty string, which leaves the field as it was.
    if (!chosen.isEmpty() && QFileInfo::exists(chosen))
        field->setText(chosen);
}

void TfrmEntrySet::accept()
{
    IniFile folder(paths_.folderSettings);
    // Both pages are written in memory before either file is saved.
    writeEntrySettingsPage(folder, chosenPage());
    IniFile program(paths_.programSettings);
    writeExternalPrograms(program, chosenPrograms());
    // The folder file is saved first; if only the program file fails, the folder file is already
    // on disk.
    for (IniFile* file : {&folder, &program}) {
        if (const WriteResult written = file->save(); !written) {
            // The dialog stays open with the user's choices.
            messages_.error(fileFailureMessage(QStringLiteral("設定を保存できませんでした。"), file->path(),
                                               written.error));
            return;
        }
    }
    // Closes with Accepted only after both saves succeed.
    QDialog::accept();
}

}  // namespace quillery::gui
