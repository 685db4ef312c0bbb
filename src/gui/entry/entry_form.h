#pragma once
// TfrmEntry ("登録画面"): one volume of one title at a time on three pages,
// the title's volumes on the left, the commands along the bottom. Saving,
// new volumes, new titles and deletion go through the entry core; this class
// holds the controls and the form state.

#include "app/user_messages.h"
#include "browse/item_list_settings.h"
#include "browse/title_rows.h"
#include "collection/collection_store.h"
#include "collection/item_names.h"
#include "covers/cover_location.h"
#include "entry/classification_files.h"
#include "entry/entry_items.h"
#include "entry/reference_buttons.h"
#include "entry/lookup_candidates.h"
#include "entry/entry_settings.h"
#include "entry/field_keys.h"
#include "settings/program_paths.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace quillery::gui {

class CoverListView;
class ElidedLabel;
class EntryHost;
class EntryInputAids;
class EntryLookup;
class TfrmDownloadShow;

// The files the form reads.
struct EntryPaths {
    QString folderSettings;    // data folder's Setting.ini
    QString itemNames;         // ItemName.ini
    QString itemListSettings;  // ItemListSet.ini
    QString itemDownload;      // ItemDownload.ini
    QString programSettings;   // program-wide Setting.ini
    QString codeTables[3];     // Code0.ini .. Code2.ini

    // The program's folders and files (image cache, placeholder, E.dat):
    // the program-wide settings file lies in the program folder's temp/.
    ProgramPaths program() const;
};

class TfrmEntry : public QWidget {
    Q_OBJECT
public:
    TfrmEntry(CollectionStore& store, UserMessages& messages, EntryHost& host, const EntryPaths& paths,
              QWidget* parent = nullptr);
    ~TfrmEntry() override;

    // Operations other parts of the program call.
    void btnBaseSaveClick();
    void btnBaseNewClick();
    void btnVolumeNewClick();
    void btnDeleteClick();
    void TitleMove(int step);
    void ListVolumeClick(int row);
    void ItemDLShow(const TBase& candidate);
    // Every field the data folder lets a lookup fill holds a value.
    bool fetchableFieldsFilled() const;
    void EntryWaitBarEntryView(qint32 count, qint32 max);
    void setUserCategory(const QString& kno);
    // The main load sequence closes the form without asking.
    void discardAndClose();
    // The names of the classification code under its box (and, with
    // `copyNames`, into empty kind and size fields when the setting is on).
    void comKindCDExit(bool copyNames = true);
    void btnKindCodeRevisionClick();

    // Online lookup (entry_form_lookup.cpp): the search button and Enter in
    // the code field; what the lookup's steps do to the form.
    void BtnBaseNetSearchClick();
    EntryLookup* lookup() const { return lookup_; }
    TfrmDownloadShow* newCandidateDialog();
    void showLookupPanel(bool shown);
    void showLookupPlugin(const QString& showName);
    // A book's two bar codes typed as one code fill the classification code
    // and the price when they are empty, and leave the first in the field.
    void applyTwoRowBarcode(const QString& code);
    // The candidate dialog's ticked rows, into blanks or over what is there.
    void mergeLookupCandidates(const CandidateRows& rows, bool overwrite);

    // Reading and writing the fields by item number (tests, lookup).
    QString fieldText(int item) const;
    void setFieldText(int item, const QString& text);
    QWidget* control(int item) const { return controls_.value(item); }

    // Form state.
    QString FormLineGet() const;
    bool saved() const { return saved_; }
    int shownRecord() const;
    // A new title begun from a popup of the tree or the title list goes into
    // the selected user category.
    void startInUserCategory(const QString& number);
    QTabWidget* pages() const { return PageControl; }
    EntryInputAids* inputAids() const { return aids_; }
    const EntryPaths& paths() const { return paths_; }

    // The entry settings dialog, then the settings read anew.
    void btnEntrySetClick();
    // The user's own list of the details note, edited and read anew.
    void BtnDetailsNote1ReferenceClick();

    // The cover area (entry_form_cover.cpp). The refresh shows the cover of
    // the cover field in the list; it runs when the field is left and
    // whenever the form shows a volume or fetched values.
    void txtFrontCoverExit();
    void coverFilesDropped(const QStringList& files);
    void btnSetImageClick();
    void PopupMenuImagePopup();
    void saveCoverToDiskClick();
    void refreshCoverImageClick();
    void ListViewImageDblClick();
    // True while a cover thumbnail is being made.
    bool coverPending() const { return coverPending_; }

Q_SIGNALS:
    // The form closed by the user or after deleting the title's last volume
    // (not when the main load sequence discarded it).
    void formClosed(bool saved);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout
    void buildControls();
    QWidget* buildTitlePage();
    QWidget* buildDetailsPage();
    QWidget* buildOtherPage();
    QWidget* buildBottomBar();
    QWidget* buildLookupPanel();
    QWidget* buildLookupProgress();
    QToolButton* sideButton(const char* name, const QString& text, const QString& hint, FieldAction action);
    // The keys of the side buttons and the form's own keys (save, close).
    void connectKeys();
    QWidget* field(int item, QWidget* editor);
    QWidget* withUnit(QWidget* editor, int unitKey);
    QWidget* fieldButtonsFor(int item);
    QWidget* dateField(int yearItem, const char* y, const char* m, const char* d);
    QLabel* itemLabel(int item);
    void ItemNameSet();
    void nameFieldAfterLabel(int item, QLabel* label);
    void fillPickLists();
    void loadSelfMadeList();
    void restorePosition();
    void storePosition();
    // Reference buttons and the classification code (entry_form_references.cpp)
    void connectReferenceButtons();
    void referenceClick(const ReferenceButton& button);
    ClassificationFiles codeTableFiles() const;
    // The cover area, the file fields' and the editor buttons (entry_form_cover.cpp)
    void connectCoverArea();
    void connectFieldButtons();
    CoverFolders coverFolders() const;
    QString coverCode() const;
    void coverThumbnailMade(const QImage& thumbnail);
    void chooseFileFor(int item);

    // State
    VolumeFields formFields() const;
    void showFields(const VolumeFields& fields);
    void RecordShow(int record);
    void VolumeListShow();
    void TitlePanelSet();
    MessageAnswer UnsavedCheck();
    void takeUnchangedSnapshot();
    void btnUKNOClick();
    // Gives `target` the focus now, or when the form is next shown.
    void focusByRule(QWidget* target);
    void enterNewVolumeMode();
    std::vector<int> volumeListRecords() const;
    void setLookupRunning(bool running);
    void connectLookup();

    CollectionStore& store_;
    UserMessages& messages_;
    EntryHost& host_;
    EntryPaths paths_;
    ItemNames names_;
    ItemListSettings listSettings_;
    TitleIdentity identity_;
    EntrySettings settings_;
    EntryInputAids* aids_ = nullptr;

    QString unchangedSnapshot_;
    QString identitySnapshot_;
    bool saved_ = false;
    bool closingWithoutQuestion_ = false;
    bool discarded_ = false;
    QPointer<QWidget> focusOnShow_;
    EntryLookup* lookup_ = nullptr;
    QList<QPointer<QWidget>> lockedByLookup_;
    int coverGeneration_ = 0;    // the latest refresh; older thumbnails are dropped
    bool coverPending_ = false;
    bool coverStale_ = false;    // a refresh asked for while the form was hidden
    QList<QObject*> leaveWatchers_;  // the "on leaving the field" rules, gone before the fields

    struct SideButtonField {
        int item;
        FieldAction action;
        QToolButton* button;
    };
    QList<SideButtonField> sideButtonFields_;
    QStackedWidget* bottom_ = nullptr;  // the commands, or the lookup panel while a lookup runs

    QHash<int, QWidget*> controls_;
    QHash<int, QLabel*> labels_;
    QList<QLabel*> kanaLabels_;
    QHash<QLabel*, int> unitLabels_;  // DetailsSub key of each unit label

public:
    // Controls, by their names.
    QTabWidget* PageControl = nullptr;
    QListWidget* ListVolume = nullptr;
    QLabel* lblVolume = nullptr;
    QLabel* lblBNO = nullptr;
    QLabel* lblKNO = nullptr;
    ElidedLabel* PanelTitle01 = nullptr;
    ElidedLabel* PanelTitle02 = nullptr;
    QPushButton* btnBaseSave = nullptr;
    QPushButton* btnBaseNew = nullptr;
    QPushButton* btnVolumeNew = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;
    QToolButton* btnPageU = nullptr;
    QToolButton* btnPageD = nullptr;
    QPushButton* btnUKNO = nullptr;
    QToolButton* btnEntrySet = nullptr;
    QToolButton* btnISBNSet = nullptr;
    QToolButton* BtnBaseNetSearch = nullptr;
    QToolButton* btnScan = nullptr;  // reads the code from a bar code
    QToolButton* BtnDetailsNote1Reference = nullptr;
    QProgressBar* ProgressBarEntry = nullptr;
    QLabel* lblCountEntry = nullptr;
    QWidget* pnlISBNSearchMessage = nullptr;
    QLabel* pnlMessageDLL = nullptr;
    QToolButton* btnEntryStop = nullptr;
    QLabel* lblCD[3] = {};  // the classification code's three names
    QList<QToolButton*> fieldButtons;  // the reference, file, editor and cover buttons beside the fields
    CoverListView* ListViewImage = nullptr;
    QMenu* PopupMenuImage = nullptr;
};

}  // namespace quillery::gui
