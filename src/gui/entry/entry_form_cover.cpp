// The entry form's cover area and the buttons beside its file fields and
// multi-line fields. The rules are the core's (covers/, entry/field_buttons);
// this file shows their results and forwards the user's commands.

#include "entry/entry_form.h"

#include "browse/thumbnail_positions.h"
#include "browse/thumbnail_render.h"
#include "app/stop_flag.h"
#include "covers/cover_download.h"
#include "covers/cover_files.h"
#include "covers/entry_cover.h"
#include "entry/cover_list_view.h"
#include "entry/entry_settings_page.h"
#include "entry/external_programs.h"
#include "entry/field_buttons.h"
#include "entry/focus_leave_watcher.h"
#include "plugins/host_services.h"
#include "preview/shop_link.h"
#include "preview/web_link.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

namespace quillery::gui {
namespace {

// Each extension is listed in lower and upper case, so files match whichever case their extensions
// use. The save dialog offers this filter alone; the open dialog offers it first, before the
// any-file filter.
const QString kImageFilter = QStringLiteral(
    "画像ファイル(*.jpeg;*.jpg,*.gif;*.bmp;*.pdf) (*.jpeg *.jpg *.gif *.bmp *.pdf *.JPEG *.JPG *.GIF *.BMP *.PDF)");
const QString kAnyFileFilter = QStringLiteral("すべてのファイル　(*)");

// The form's downloads answer to a stop flag of their own: a cover that
// fails must not stop a lookup or a bulk run going on meanwhile.
CoverFetch fetchThrough(const ProxySet& proxy)
{
    // There is one flag for each function returned here. Every copy of that function shares it
    // through the shared pointer, including the copy the background task holds.
    auto stop = std::make_shared<StopFlag>();
    return [proxy, stop](const QString& address, const QString& target) {
        // The flag is cleared before each download, so a stop raised during an earlier fetch
        // through this function does not cancel the next one.
        stop->clear();
        return fetchCoverImage(proxy, address, target, *stop);
    };
}

}  // namespace

ProgramPaths EntryPaths::program() const
{
    // The program-wide settings file lies in temp/, so this gives temp and its parent gives the
    // program folder. For example, /p/temp/Setting.ini gives /p/temp and then /p.
    const QString temp = QFileInfo(programSettings).absolutePath();
    return ProgramPaths::forProgramFolder(QFileInfo(temp).absolutePath());
}

CoverFolders TfrmEntry::coverFolders() const
{
    // The data folder is the folder holding the data folder's Setting.ini.
    return CoverFolders::of(paths_.program(), QFileInfo(paths_.folderSettings).absolutePath());
}

// The cover code: the code field exactly as typed.
QString TfrmEntry::coverCode() const
{
    return fieldText(Item::ISBN);
}

void TfrmEntry::connectCoverArea()
{
    ListViewImage->setAccessibleName(names_.itemCaption(Item::FrontCover) + QStringLiteral("の画像"));
    connect(ListViewImage, &CoverListView::filesDropped, this, &TfrmEntry::coverFilesDropped);
    connect(ListViewImage, &CoverListView::openRequested, this, &TfrmEntry::ListViewImageDblClick);

    PopupMenuImage = new QMenu(this);
    PopupMenuImage->setObjectName(QStringLiteral("PopupMenuImage"));
    QAction* save = PopupMenuImage->addAction(QStringLiteral("ﾛｰｶﾙﾃﾞｨｽｸに画像を保存"), this,
                                              &TfrmEntry::saveCoverToDiskClick);
    save->setObjectName(QStringLiteral("mnuImageSave"));
    QAction* refresh = PopupMenuImage->addAction(QStringLiteral("画像更新"), this, &TfrmEntry::refreshCoverImageClick);
    refresh->setObjectName(QStringLiteral("mnuImageRefresh"));
    connect(PopupMenuImage, &QMenu::aboutToShow, this, &TfrmEntry::PopupMenuImagePopup);
    // The request arrives in viewport coordinates, so the point is mapped from the viewport to
    // place the menu at the click.
    connect(ListViewImage, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenuImage->popup(ListViewImage->viewport()->mapToGlobal(at));
    });

    // Without a button of this name, the cover field simply has no file picker.
    if (auto* choose = findChild<QToolButton*>(QStringLiteral("btnSetImage"))) {
        choose->setAccessibleName(names_.itemCaption(Item::FrontCover) + QStringLiteral("のファイルを選択"));
        connect(choose, &QToolButton::clicked, this, &TfrmEntry::btnSetImageClick);
    }
    // The cover refreshes each time focus leaves the cover field. The watcher is kept in
    // leaveWatchers_ so it goes before the fields.
    leaveWatchers_ << new FocusLeaveWatcher(control(Item::FrontCover), [this] { txtFrontCoverExit(); });
}

void TfrmEntry::txtFrontCoverExit()
{
    // A hidden form (the bulk registration's) shows no cover: the refresh
    // waits until the form is shown.
    if (!isVisible()) {
        // The missed refresh is only recorded, so it can run once the form is shown.
        coverStale_ = true;
        return;
    }
    coverStale_ = false;
    // The generation is taken before any early return, so a thumbnail still being made by an
    // earlier refresh is dropped even when images are off. For example, after refreshes 4 and 5,
    // refresh 4's result arrives while coverGeneration_ is 5 and is ignored.
    const int generation = ++coverGeneration_;
    // With images off, nothing is pending after this refresh.
    coverPending_ = false;
    ListViewImage->clear();
    if (!settings_.imageView)
        return;
    // The caption appears at once from the title, the volume and their names, before the image
    // exists.
    ListViewImage->showCover(entryCoverCaption(fieldText(Item::Title), fieldText(Item::Volume),
                                               names_.itemCaption(Item::Volume),
                                               names_.ItemDisplayName(u"BaseSub", 5)));
    coverPending_ = true;
    // Finding the cover may download it: that runs beside the form, which
    // stays usable; a newer refresh makes this one's thumbnail stale.
    const CoverFolders folders = coverFolders();
    // Every input is read here on the GUI thread and captured by value, because the task runs on a
    // pool thread and must not touch the form's widgets.
    const QString code = coverCode();
    const QString location = fieldText(Item::FrontCover);
    const CoverFetch fetch = fetchThrough(pluginServices().proxy());
    const QColor background = ListViewImage->palette().color(QPalette::Base);
    // The watcher is parented to the form and deletes itself once its task finishes.
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation == coverGeneration_)
            coverThumbnailMade(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([folders, code, location, fetch, background] {
        const QString image = locateThumbnailImage(folders, code, location, fetch);
        return renderThumbnail(image, CoverListView::kImageSize, background);
    }));
}

// The thumbnail is kept in E.dat and shown from there.
void TfrmEntry::coverThumbnailMade(const QImage& thumbnail)
{
    // E.dat is truncated and rebuilt with this single row, and the picture is read back from that
    // row. If the file cannot be opened, the thumbnail is shown as it was made.
    coverPending_ = false;
    QFile file(paths_.program().entryThumbnailCache);
    QImage shown = thumbnail;
    if (file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        ThumbnailCache cache(file);
        cache.reset();
        cache.appendRow(bitmapFileImage(thumbnail));
        shown = imageFromBitmapFile(cache.imageOf(0));
    }
    ListViewImage->setPicture(QPixmap::fromImage(shown));
}

void TfrmEntry::coverFilesDropped(const QStringList& files)
{
    const QString code = coverCode();
    // A dropped file is stored under the cover code, so a drop without a code only warns. This
    // check comes before the empty-drop check, so the warning appears for any drop.
    if (code.isEmpty()) {
        messages_.warning(names_.itemCaption(Item::ISBN) + QStringLiteral("を入力してください。"));
        return;
    }
    if (files.isEmpty())
        return;
    // Only the first of several dropped files is adopted into the image cache.
    const AdoptedCover adopted = adoptCoverFile(coverFolders().imageCache, code, files.front());
    if (!adopted.ok) {
        messages_.error(adopted.error);
        return;
    }
    // The field takes the adopted file's path, and the refresh then shows it.
    setFieldText(Item::FrontCover, adopted.path);
    txtFrontCoverExit();
}

void TfrmEntry::btnSetImageClick()
{
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("ファイルを開く"), QString(),
                                                        kImageFilter + QStringLiteral(";;") + kAnyFileFilter);
    // A cancelled dialog, or a name that is not an existing regular file, leaves the field
    // unchanged.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    setFieldText(Item::FrontCover, chosen);
    txtFrontCoverExit();
}

void TfrmEntry::PopupMenuImagePopup()
{
    // The items are enabled each time the menu opens, from the cover field as it is now. Indexes 0
    // and 1 follow the order the actions were added: save first, refresh second.
    const CoverMenuState state = coverMenuState(fieldText(Item::FrontCover));
    const QList<QAction*> items = PopupMenuImage->actions();
    items.at(0)->setEnabled(state.saveToDisk);
    items.at(1)->setEnabled(state.refresh);
}

void TfrmEntry::saveCoverToDiskClick()
{
    const QString location = fieldText(Item::FrontCover);
    const QString code = coverCode();
    // The dialog proposes a name in the home folder built from the code and the cover field.
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("名前を付けて保存"), QDir::home().filePath(proposedCoverFileName(code, location)),
        kImageFilter);
    if (chosen.isEmpty())
        return;
    // The save may download through the proxy and blocks the GUI thread meanwhile. The cursor is
    // restored before any error message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SavedCover saved =
        saveCoverToDisk(coverFolders().imageCache, code, location, chosen, fetchThrough(pluginServices().proxy()));
    QApplication::restoreOverrideCursor();
    if (!saved.ok) {
        messages_.error(saved.error);
        return;
    }
    // After a successful save, the field points at the saved copy.
    setFieldText(Item::FrontCover, chosen);
    txtFrontCoverExit();
}

void TfrmEntry::refreshCoverImageClick()
{
    // Cached copies for this code and location are forgotten, so the refresh that follows has to
    // locate the cover anew.
    forgetCachedCovers(coverFolders().imageCache, coverCode(), fieldText(Item::FrontCover));
    txtFrontCoverExit();
}

void TfrmEntry::ListViewImageDblClick()
{
    const QString file = coverFileToOpen(coverFolders(), coverCode(), fieldText(Item::FrontCover));
    // The file opens with the image program named in the program-wide settings.
    OpenWithProgram(readExternalPrograms(IniFile(paths_.programSettings)).imageSoft, file);
}

// ---- File fields and the external editor ---------------------------------------

void TfrmEntry::connectFieldButtons()
{
    // Each file field's choose and open buttons are looked up by name, and either may be absent.
    for (const FileFieldButtons& b : fileFieldButtons()) {
        const QString caption = names_.itemCaption(b.item);
        if (auto* choose = findChild<QToolButton*>(QLatin1String(b.chooseName))) {
            choose->setAccessibleName(caption + QStringLiteral("のファイルを選択"));
            connect(choose, &QToolButton::clicked, this, [this, item = b.item] { chooseFileFor(item); });
        }
        if (auto* open = findChild<QToolButton*>(QLatin1String(b.openName))) {
            open->setAccessibleName(caption + QStringLiteral("を開く"));
            connect(open, &QToolButton::clicked, this, [this, b] {
                // An empty field does nothing. Otherwise the text is turned into a target using
                // the shop base address, and an empty target warns the user instead of opening
                // anything.
                const QString text = fieldText(b.item);
                if (text.isEmpty())
                    return;
                const IniFile program(paths_.programSettings);
                const QString target = fileFieldTarget(b, text, readShopBaseAddress(program));
                if (target.isEmpty()) {
                    messages_.warning(notAWebLinkMessage(text));
                    return;
                }
                OpenWithProgram(readExternalPrograms(program).openApp, target);
            });
        }
    }
    for (const EditorButton& b : editorButtons()) {
        // An editor button is wired only when both the button and a multi-line text control for
        // its item exist.
        auto* button = findChild<QToolButton*>(QLatin1String(b.name));
        auto* field = qobject_cast<QPlainTextEdit*>(control(b.item));
        if (!button || !field)
            continue;
        button->setAccessibleName(names_.itemCaption(b.item) + QStringLiteral("を外部エディタで編集"));
        connect(button, &QToolButton::clicked, this, [this, field] {
            EditInExternalEditor(field, paths_.programSettings, messages_);
            // After the external editor returns, the form is brought forward and the edited field
            // gets the focus.
            activateWindow();
            field->setFocus();
        });
    }
}

void TfrmEntry::chooseFileFor(int item)
{
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("ファイルを開く"), QString(), kAnyFileFilter);
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    setFieldText(item, chosen);
    // Unlike the cover field, choosing a file here triggers no refresh; the field just takes the
    // focus.
    if (QWidget* field = control(item))
        field->setFocus();
}

}  // namespace quillery::gui
