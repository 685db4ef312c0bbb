/*
 * Edits one record of the collection store in a window, through a map from item numbers to field
 * widgets, reading and writing every field at once as a VolumeFields array. Showing a record fills
 * the fields and then takes two snapshots: the form line that UnsavedCheck compares to detect
 * edits, and the title key that a save receives. Picking a volume, moving between titles and
 * starting a new title or volume call UnsavedCheck first, then leave the data work to helpers and
 * to the host, and refresh the volume list, the title panel and the snapshots. Closing asks about
 * unsaved edits unless closingWithoutQuestion_ is set, stores the window position and emits
 * formClosed(saved_) unless the form was discarded.
 */
#include "entry/entry_form.h"

#include "browse/column_sort.h"
#include "common/elided_label.h"
#include "common/window_placement.h"
#include "entry/entry_host.h"
#include "entry/entry_settings_dialog.h"
#include "entry/input_aids.h"
#include "entry/item_edit_dialog.h"
#include "entry/self_made_list.h"
#include "io/file_error.h"
#include "entry/fetched_fill.h"
#include "entry/lookup_candidates.h"
#include "entry/volume_commands.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

namespace quillery::gui {
namespace {

// Placeholder shown in lblBNO when no record is shown; shownRecord fails to parse it and returns
// -1, which marks the form as a new volume.
const QString kNoRecord = QStringLiteral("-----");

}  // namespace

TfrmEntry::TfrmEntry(CollectionStore& store, UserMessages& messages, EntryHost& host, const EntryPaths& paths,
                     QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), messages_(messages), host_(host), paths_(paths)
{
    // Closing destroys the form, which is why the destructor releases the aids and watchers
    // itself.
    setAttribute(Qt::WA_DeleteOnClose);
    names_.LoadItemNames(paths_.itemNames);
    listSettings_ = readItemListSettings(IniFile(paths_.itemListSettings));
    // The title identity comes from the list settings and must exist before ItemNameSet colours
    // the grouped labels.
    identity_ = TitleIdentity::fromBaseSwitches(listSettings_);
    // Creates the widgets that everything below reaches through control() and controls_.
    buildControls();
    // The first tab is used only when the host's active list is ListViewBase; any other list opens
    // the second tab.
    PageControl->setCurrentIndex(host_.activeList() == QLatin1String("ListViewBase") ? 0 : 1);
    ItemNameSet();
    // When opened from ListViewDownload the lookup and scan buttons, the paging buttons and the
    // progress bar are hidden or disabled; from ListViewFind only paging is disabled.
    if (host_.activeList() == QLatin1String("ListViewDownload")) {
        BtnBaseNetSearch->hide();
        btnScan->hide();
        btnISBNSet->hide();
        btnPageU->setEnabled(false);
        btnPageD->setEnabled(false);
        ProgressBarEntry->hide();
    } else if (host_.activeList() == QLatin1String("ListViewFind")) {
        btnPageU->setEnabled(false);
        btnPageD->setEnabled(false);
    }
    restorePosition();
    // Folder settings are loaded before fillPickLists reads selfMenu and before the aids are built
    // from them.
    settings_ = IniLoad(IniFile(paths_.folderSettings));
    fillPickLists();
    // aids_ is deleted by hand in the destructor so it goes before the fields it reads.
    aids_ = new EntryInputAids(*this, settings_);
    aids_->setEditionUnit(names_.itemCaption(Item::Edition));
    // Enter in the code field looks the code up, even with the button hidden.
    connect(aids_, &EntryInputAids::lookupRequested, this, [this] { Q_EMIT BtnBaseNetSearch->clicked(); });
    btnEntrySet->setEnabled(true);
    connect(btnEntrySet, &QToolButton::clicked, this, &TfrmEntry::btnEntrySetClick);
    BtnDetailsNote1Reference->setVisible(settings_.selfMenu);
    connect(BtnDetailsNote1Reference, &QToolButton::clicked, this, &TfrmEntry::BtnDetailsNote1ReferenceClick);
    connectReferenceButtons();
    connectFieldButtons();
    connectCoverArea();
    // The check looks the number up in the folders the tree shows.
    btnUKNO->setEnabled(host_.userCategoriesShown());
    connect(btnUKNO, &QPushButton::clicked, this, &TfrmEntry::btnUKNOClick);

    connect(btnBaseSave, &QPushButton::clicked, this, &TfrmEntry::btnBaseSaveClick);
    connect(btnBaseNew, &QPushButton::clicked, this, &TfrmEntry::btnBaseNewClick);
    connect(btnVolumeNew, &QPushButton::clicked, this, &TfrmEntry::btnVolumeNewClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmEntry::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(btnPageU, &QToolButton::clicked, this, [this] { TitleMove(-1); });
    connect(btnPageD, &QToolButton::clicked, this, [this] { TitleMove(1); });
    connect(ListVolume, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        ListVolumeClick(ListVolume->row(item));
    });
    // Leaving the title field refreshes the title panel.
    if (QLineEdit* title = qobject_cast<QLineEdit*>(control(Item::Title)))
        connect(title, &QLineEdit::editingFinished, this, &TfrmEntry::TitlePanelSet);
    connectLookup();
    connectKeys();

    // Form show: a new volume or the current one.
    takeUnchangedSnapshot();
    // A negative current volume opens the form on a blank new title; otherwise the current record
    // and the volumes of its title are shown.
    if (store_.currentVolume() < 0) {
        btnBaseNewClick();
        btnDelete->setEnabled(false);
    } else {
        RecordShow(store_.currentVolume());
        VolumeListShow();
    }
}

TfrmEntry::~TfrmEntry()
{
    // The closing window takes the focus from a field: the aids must not
    // read the fields that are already gone.
    delete aids_;
    // The leave watchers belong to the form and are freed with it.
    qDeleteAll(leaveWatchers_);
}

void TfrmEntry::connectKeys()
{
    // Parented to the form; binds each side-button field's keys to its action and button.
    auto* keys = new FieldKeys(this);
    for (const SideButtonField& side : sideButtonFields_)
        if (QWidget* field = control(side.item))
            keys->bind(field, side.action, side.button);
    // Ctrl+Enter saves from whichever field has the cursor; Escape closes the
    // form, asking first about unsaved changes.
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] {
            // The shortcut does nothing while the save button is disabled, so it never bypasses
            // that state.
            if (btnBaseSave->isEnabled())
                btnBaseSave->click();
        });
    // Escape goes through close(), so closeEvent runs its unsaved-edit question as for any close.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// ---- Fields ------------------------------------------------------------------

QString TfrmEntry::fieldText(int item) const
{
    // The user category number is shown in a label, not in one of the field widgets.
    if (item == Item::UKNO)
        return lblKNO->text();
    QWidget* w = controls_.value(item);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    // An item with no widget, or a widget of another kind, reads as an empty string.
    return {};
}

void TfrmEntry::setFieldText(int item, const QString& text)
{
    if (item == Item::UKNO) {
        // An empty user category is shown as "0".
        lblKNO->setText(text.isEmpty() ? QStringLiteral("0") : text);
        return;
    }
    QWidget* w = controls_.value(item);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentText(text);
}

VolumeFields TfrmEntry::formFields() const
{
    VolumeFields f;
    // Items run from 1 to kLastItem; slot 0 and Item::Count are never read from or written to the
    // form and stay empty.
    for (int item = 1; item <= kLastItem; ++item)
        if (item != Item::Count)
            f[size_t(item)] = fieldText(item);
    return f;
}

void TfrmEntry::showFields(const VolumeFields& fields)
{
    for (int item = 1; item <= kLastItem; ++item)
        if (item != Item::Count)
            setFieldText(item, fields[size_t(item)]);
    // After all fields change, the kind-dependent state and the cover area are refreshed from the
    // new values.
    comKindCDExit(false);
    txtFrontCoverExit();
}

QString TfrmEntry::FormLineGet() const
{
    return quillery::FormLineGet(formFields());
}

int TfrmEntry::shownRecord() const
{
    bool ok = false;
    // Any text that is not a number, such as kNoRecord, gives -1.
    const int record = lblBNO->text().toInt(&ok);
    return ok ? record : -1;
}

void TfrmEntry::takeUnchangedSnapshot()
{
    unchangedSnapshot_ = FormLineGet();
}

// ---- Captions and pick lists -------------------------------------------------

// A field is announced by its caption, and Alt with the label's key reaches
// it: the label is its buddy. A date's three boxes are told apart.
void TfrmEntry::nameFieldAfterLabel(int item, QLabel* label)
{
    QWidget* field = controls_.value(item);
    if (!field)
        return;
    label->setBuddy(field);
    const QString caption = names_.itemCaption(item);
    field->setAccessibleName(caption);
    // A date takes three consecutive items, year at item, month at item + 1 and day at item + 2;
    // each box gets the caption with its own suffix.
    if (isDateYearItem(item)) {
        if (QWidget* month = controls_.value(item + 1))
            month->setAccessibleName(caption + QStringLiteral("（月）"));
        if (QWidget* day = controls_.value(item + 2))
            day->setAccessibleName(caption + QStringLiteral("（日）"));
        field->setAccessibleName(caption + QStringLiteral("（年）"));
    }
}

void TfrmEntry::ItemNameSet()
{
    const QString grouped = QStringLiteral("QLabel { background: rgb(0,76,252); color: white; }");
    const QString plain = QStringLiteral("QLabel { background: rgb(166,166,255); color: white; }");
    for (auto it = labels_.begin(); it != labels_.end(); ++it) {
        const int item = it.key();
        QLabel* label = it.value();
        nameFieldAfterLabel(item, label);
        // Kana labels keep their own text and only turn bold blue when their item is grouped in
        // the title identity.
        if (kanaLabels_.contains(label)) {
            const bool on = isGroupedItem(identity_, item);
            label->setStyleSheet(on ? QStringLiteral("QLabel { color: rgb(0,76,252); font-weight: bold; }")
                                    : QString());
            continue;
        }
        label->setText(names_.itemCaption(item));
        // Grouped items get a darker blue background than the others.
        label->setStyleSheet(isGroupedItem(identity_, item) ? grouped : plain);
    }
    for (auto it = unitLabels_.begin(); it != unitLabels_.end(); ++it)
        it.key()->setText(names_.ItemDisplayName(u"DetailsSub", it.value()));
    const QString volumeName = names_.itemCaption(Item::Volume);
    lblVolume->setText(volumeName);
    btnVolumeNew->setText(QStringLiteral("新") + volumeName + QStringLiteral("(&N)"));
}

void TfrmEntry::fillPickLists()
{
    auto addValue = [](QComboBox* box, QStringView value) {
        // Empty values and values already present are skipped; MatchFixedString compares without
        // case, so "abc" is not added after "ABC".
        if (value.isEmpty() || box->findText(value.toString(), Qt::MatchFixedString) >= 0)
            return;
        box->addItem(value.toString());
    };
    auto* kindCD = qobject_cast<QComboBox*>(control(Item::KindCD));
    auto* purchase = qobject_cast<QComboBox*>(control(Item::Purachase));
    auto* read = qobject_cast<QComboBox*>(control(Item::Read));
    auto* note1 = qobject_cast<QComboBox*>(control(Item::DetailsNote1));
    // The fixed choices go in first, so stored values equal to them are not added a second time.
    purchase->addItems({QStringLiteral("購入"), QStringLiteral("未購入")});
    read->addItems({QStringLiteral("既読"), QStringLiteral("未読")});
    for (const TBase& r : store_.table()) {
        addValue(kindCD, r.text(Item::KindCD));
        addValue(purchase, r.text(Item::Purachase));
        addValue(read, r.text(Item::Read));
        // With selfMenu the note list comes from the self-made list file in loadSelfMadeList
        // instead of the stored records.
        if (!settings_.selfMenu)
            addValue(note1, r.text(Item::DetailsNote1));
    }
    // Only the kind list is sorted; purchase and read keep their fixed choices at the top.
    kindCD->model()->sort(0);
    for (QComboBox* box : {kindCD, purchase, read, note1})
        box->setCurrentIndex(-1);
    if (settings_.selfMenu)
        loadSelfMadeList();
}

void TfrmEntry::loadSelfMadeList()
{
    auto* note1 = qobject_cast<QComboBox*>(control(Item::DetailsNote1));
    // Whatever the box shows now is kept and put back after the refill.
    const QString current = note1->currentText();
    QString error;
    const QString folder = QFileInfo(paths_.folderSettings).absolutePath();
    const QStringList entries = readSelfMadeList(folder, &error);
    // A read error is reported, and whatever entries were read are loaded all the same.
    if (!error.isEmpty())
        messages_.error(fileFailureMessage(QStringLiteral("リストを読み込めませんでした。"), selfMadeListPath(folder),
                                           error));
    note1->clear();
    note1->addItems(entries);
    note1->setCurrentIndex(-1);
    // Resetting the index first and then setting the text restores a typed value even when it is
    // not in the new list.
    note1->setCurrentText(current);
}

void TfrmEntry::BtnDetailsNote1ReferenceClick()
{
    auto* note1 = qobject_cast<QComboBox*>(control(Item::DetailsNote1));
    QStringList entries;
    for (int i = 0; i < note1->count(); ++i)
        entries << note1->itemText(i);
    TfrmItemEdit dialog(QFileInfo(paths_.folderSettings).absolutePath(), names_.itemCaption(Item::DetailsNote1),
                        entries, messages_, this);
    // The list is reloaded only when the edit dialog was accepted.
    if (dialog.exec() == QDialog::Accepted)
        loadSelfMadeList();
}

void TfrmEntry::btnEntrySetClick()
{
    TfrmEntrySet dialog(paths_, store_.table(), messages_, this);
    dialog.exec();
    const bool imageView = settings_.imageView;
    // The settings dialog may have changed the folder settings, so they are read again; the cover
    // area is redrawn only when imageView flipped.
    settings_ = IniLoad(IniFile(paths_.folderSettings));
    if (settings_.imageView != imageView)
        txtFrontCoverExit();
}

void TfrmEntry::restorePosition()
{
    const EntryWindowPosition p = readEntryWindowPosition(IniFile(paths_.programSettings));
    // A stored width or height of 0 or less falls back to 860 by 640.
    const QSize size(p.width > 0 ? p.width : 860, p.height > 0 ? p.height : 640);
    // A stored top-left of 0,0 counts as never stored.
    if (p.top == 0 && p.left == 0) {
        resize(size);  // the window manager places a first opening
        return;
    }
    placeWindow(*this, QRect(QPoint(p.left, p.top), size));
}

void TfrmEntry::storePosition()
{
    // The inside, as restorePosition gives it back: a maximised form keeps
    // the place it returns to.
    const QRect inside = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    IniFile ini(paths_.programSettings);
    writeEntryWindowPosition(ini, {inside.top(), inside.left(), inside.width(), inside.height()});
    const WriteResult written = ini.save();
    // A failed write is only reported; the form still closes.
    if (!written.ok)
        messages_.error(QStringLiteral("設定を保存できませんでした。\r\n%1\r\n%2").arg(paths_.programSettings, written.error));
}

// ---- Showing a volume ----------------------------------------------------------

void TfrmEntry::RecordShow(int record)
{
    // A record outside the table is ignored and the form keeps what it shows.
    if (record < 0 || size_t(record) >= store_.table().size())
        return;
    lblBNO->setText(QString::number(record));
    setWindowTitle(QStringLiteral("登録画面"));
    showFields(fieldsOfRecord(store_.table()[size_t(record)]));
    TitlePanelSet();
    // Both snapshots are taken after the fields and panel are set, so the record just shown counts
    // as unchanged, and its title key is what a later save compares with.
    takeUnchangedSnapshot();
    identitySnapshot_ = TitleKeyGet(formFields());
}

std::vector<int> TfrmEntry::volumeListRecords() const
{
    std::vector<int> records;
    for (int row = 0; row < ListVolume->count(); ++row)
        records.push_back(ListVolume->item(row)->data(Qt::UserRole).toInt());
    return records;
}

void TfrmEntry::VolumeListShow()
{
    std::vector<int> rows = host_.detailRows();
    // Rows from the host that lie outside the table are dropped before sorting.
    std::erase_if(rows, [this](int r) { return r < 0 || size_t(r) >= store_.table().size(); });
    // The volumes follow the detail sort order from the list settings, on column 0.
    sortListRows(store_.table(), rows, 0, listSettings_.detailsSort);
    ListVolume->clear();
    const int shown = shownRecord();
    for (int record : rows) {
        auto* item = new QListWidgetItem(store_.table()[size_t(record)].text(Item::Volume).toString(), ListVolume);
        item->setData(Qt::UserRole, record);
        // The record the form shows becomes the current item; focus moves to the list only when it
        // was found.
        if (record == shown)
            ListVolume->setCurrentItem(item);
    }
    if (ListVolume->currentItem())
        focusByRule(ListVolume);
}

void TfrmEntry::focusByRule(QWidget* target)
{
    // The form builds its first volume before it is shown: the rule then
    // waits for the first show instead of being lost.
    if (isVisible()) {
        focusOnShow_ = nullptr;
        target->setFocus();
    } else {
        // showEvent applies the stored target once and clears it.
        focusOnShow_ = target;
    }
}

void TfrmEntry::TitlePanelSet()
{
    QString text = QStringLiteral("　") + fieldText(Item::Title);
    const QString sub = fieldText(Item::SubTitle);
    if (!sub.isEmpty())
        text += QStringLiteral("　") + sub;
    const QString volume = fieldText(Item::Volume);
    if (!volume.isEmpty() && volume != names_.ItemDisplayName(u"BaseSub", 5))
        text += QStringLiteral("　") + volume + names_.itemCaption(Item::Volume);
    const QString author = fieldText(Item::Author1);
    if (!author.isEmpty())
        text += QStringLiteral("　") + author;
    PanelTitle01->setText(text);
    PanelTitle02->setText(text);
}

MessageAnswer TfrmEntry::UnsavedCheck()
{
    // A hidden form, or one whose line still equals the snapshot, answers Yes without asking.
    if (!isVisible() || FormLineGet() == unchangedSnapshot_)
        return MessageAnswer::Yes;
    const MessageAnswer answer = messages_.show(
        MessageKind::Confirmation,
        QStringLiteral("【") + fieldText(Item::Title) + QStringLiteral("】は保存されていません。保存しますか。"),
        MessageButtons::YesNoCancel);
    // Yes saves first; the answer is returned, and only closeEvent acts on Cancel.
    if (answer == MessageAnswer::Yes)
        btnBaseSaveClick();
    return answer;
}

// ---- Commands ------------------------------------------------------------------

void TfrmEntry::btnBaseSaveClick()
{
    VolumeFields form = formFields();
    SaveRequest request;
    request.shownRecord = shownRecord();
    request.visible = isVisible();
    request.titleCaption = names_.itemCaption(Item::Title);
    request.singleVolumeMarker = names_.ItemDisplayName(u"BaseSub", 5);
    request.itemRevision = settings_.itemRevision;
    request.identity = identity_;
    request.identitySnapshot = identitySnapshot_;
    request.volumeList = volumeListRecords();
    // No parsable record number means the form holds a new volume.
    const bool isNew = request.shownRecord < 0;
    const SaveOutcome outcome = saveVolume(store_, form, request, messages_);
    // With the title missing, only the title field is set from form as saveVolume left it, and the
    // save ends there.
    if (outcome.result == SaveResult::TitleMissing) {
        setFieldText(Item::Title, form[Item::Title]);
        return;
    }
    // Even an abandoned save shows what it meant to store; nothing further
    // runs, since the reload has replaced the lists the form relies on.
    showFields(form);
    if (outcome.result != SaveResult::Saved)
        return;
    // The stored line becomes the new snapshot, so the form now counts as unchanged.
    unchangedSnapshot_ = outcome.line;
    host_.collectionChanged();
    // A new record gets its number shown and the host lists are filled for it.
    if (isNew) {
        lblBNO->setText(QString::number(outcome.record));
        setWindowTitle(QStringLiteral("登録画面"));
        host_.emptyMainLists(false);
        host_.fillDetailRowsFor(outcome.record);
    } else {
        // A replace keeps every record number, so the title's volumes stay
        // listed even when the edit moved this one out of the title.
        host_.detailRowsRewritten();
    }
    VolumeListShow();
    TitlePanelSet();
    btnDelete->setEnabled(true);
    // Reported to the host through formClosed when the form closes.
    saved_ = true;
}

void TfrmEntry::enterNewVolumeMode()
{
    PageControl->setCurrentIndex(0);
    // A current volume of -1 tells the store that no record is being edited.
    store_.setCurrentVolume(-1);
    setWindowTitle(QStringLiteral("新規登録"));
    PanelTitle01->clear();
    PanelTitle02->clear();
    lblBNO->setText(kNoRecord);
    btnDelete->setEnabled(false);
    ProgressBarEntry->setValue(0);
    lblCountEntry->clear();
    // The folder settings are read again on each new volume so later presets use the latest
    // values.
    settings_ = IniLoad(IniFile(paths_.folderSettings));
}

void TfrmEntry::btnVolumeNewClick()
{
    UnsavedCheck();
    enterNewVolumeMode();
    // The new volume's fields come from what the form shows now, the volume-clear rules, the title
    // identity and the settings.
    const VolumeFields next = newVolumeFields(formFields(), readVolumeClear(IniFile(paths_.folderSettings)), identity_,
                                              settings_);
    showFields(next);
    // Codes are typed, not composed: the input method stays closed here.
    control(Item::ISBN)->setAttribute(Qt::WA_InputMethodEnabled, false);
    focusByRule(control(Item::ISBN));
    // Taken after the presets, so a new volume that nobody has typed into is not reported as
    // unsaved.
    takeUnchangedSnapshot();
}

void TfrmEntry::btnBaseNewClick()
{
    UnsavedCheck();
    takeUnchangedSnapshot();
    ListVolume->clear();
    showFields(newTitleFields(formFields(), IniLoad(IniFile(paths_.folderSettings))));
    // Taken after the title defaults, so the UnsavedCheck inside btnVolumeNewClick finds nothing
    // to ask about.
    takeUnchangedSnapshot();
    ProgressBarEntry->setValue(0);
    lblCountEntry->clear();
    btnVolumeNewClick();
}

void TfrmEntry::ListVolumeClick(int row)
{
    QListWidgetItem* item = ListVolume->item(row);
    if (!item)
        return;
    // The record number is read before UnsavedCheck, since a save there rebuilds the volume list
    // and deletes this item; the range check after it covers a table changed by that save.
    const int record = item->data(Qt::UserRole).toInt();
    UnsavedCheck();
    if (record < 0 || size_t(record) >= store_.table().size())
        return;
    store_.setCurrentVolume(record);
    RecordShow(record);
    VolumeListShow();
    btnDelete->setEnabled(true);
}

void TfrmEntry::TitleMove(int step)
{
    UnsavedCheck();
    // The host moves its title selection; when it cannot, the form keeps its record.
    if (!host_.moveTitleSelection(step))
        return;
    RecordShow(store_.currentVolume());
    VolumeListShow();
    btnDelete->setEnabled(true);
}

void TfrmEntry::btnDeleteClick()
{
    const int record = shownRecord();
    // With no record shown there is nothing to delete.
    if (record < 0)
        return;
    if (!messages_.confirm(QStringLiteral("削除します。よろしいですか。"), MessageButtons::OkCancel))
        return;
    const DeleteOutcome outcome = deleteVolume(store_, record, volumeListRecords());
    if (!outcome.deleted)
        return;
    host_.collectionChanged();
    // Removes the deleted volume's row from the volume list.
    delete ListVolume->takeItem(ListVolume->currentRow());
    // The lists show rows of the old numbering: empty them before the
    // detail rows are filled anew for the volume list.
    host_.emptyMainLists(true);
    host_.fillDetailRowsFor(outcome.nextCurrent);
    saved_ = true;
    store_.setCurrentVolume(outcome.nextCurrent);
    // The edits of the deleted volume go with it: the number it showed now
    // names another record (or none), so nothing may be saved under it.
    lblBNO->setText(kNoRecord);
    takeUnchangedSnapshot();
    // With no record left to show, the form closes without the unsaved-edit question.
    if (outcome.nextCurrent < 0) {
        closingWithoutQuestion_ = true;
        close();
        return;
    }
    // The snapshot just taken keeps btnVolumeNewClick from asking about the deleted volume; the
    // remaining volumes are then listed again.
    btnVolumeNewClick();
    VolumeListShow();
}

void TfrmEntry::setUserCategory(const QString& kno)
{
    lblKNO->setText(kno);
}

void TfrmEntry::ItemDLShow(const TBase& candidate)
{
    VolumeFields form = formFields();
    // Only empty fields of permitted items take the candidate's values.
    fillEmptyFields(form, candidate, readDownloadPermissions(IniFile(paths_.itemDownload)));
    showFields(form);
    TitlePanelSet();
    comKindCDExit();
}

bool TfrmEntry::fetchableFieldsFilled() const
{
    return permittedFieldsFilled(formFields(), readDownloadPermissions(IniFile(paths_.itemDownload)));
}

void TfrmEntry::EntryWaitBarEntryView(qint32 count, qint32 max)
{
    // A maximum of 0 says nothing: bar and count stay as they are.
    if (max == 0)
        return;
    // The percentage is truncated, e.g. 2 of 3 gives 66; processEvents repaints the bar during a
    // long run.
    ProgressBarEntry->setValue(int(std::trunc(double(count) / double(max) * 100.0)));
    lblCountEntry->setText(QStringLiteral("%1/%2").arg(count).arg(max));
    QCoreApplication::processEvents();
}

void TfrmEntry::discardAndClose()
{
    closingWithoutQuestion_ = true;
    // A discarded form closes without the question and without emitting formClosed.
    discarded_ = true;
    close();
}

void TfrmEntry::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A cover marked stale while hidden is redrawn on the next show.
    if (coverStale_)
        txtFrontCoverExit();
    if (focusOnShow_) {
        focusOnShow_->setFocus();
        focusOnShow_ = nullptr;
    }
}

void TfrmEntry::closeEvent(QCloseEvent* event)
{
    if (!closingWithoutQuestion_) {
        // Closing is refused while the ISBN search message panel is visible.
        if (pnlISBNSearchMessage->isVisible()) {
            messages_.warning(QStringLiteral("現在この画面を閉じることができません。"));
            event->ignore();
            return;
        }
        // Cancel keeps the form open; Yes has already saved and No drops the edits.
        if (UnsavedCheck() == MessageAnswer::Cancel) {
            event->ignore();
            return;
        }
    }
    // The position is stored on every accepted close, including one without the question.
    storePosition();
    event->accept();
    if (!discarded_)
        Q_EMIT formClosed(saved_);
}

}  // namespace quillery::gui
