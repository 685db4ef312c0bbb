// The bulk registration page at work: collecting codes, the bulk lookup, the
// results shown from the exchange file, and registering or dropping them.
// While a run or its results are on the page, the commands that could change
// the collection or switch away from it are off; the collection path is
// switched here only, on the window's thread.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "app/entry_paths.h"
#include "app/status_panels.h"
#include "datafolders/data_folder_page.h"
#include "io/file_error.h"
#include "browse/category_browser.h"
#include "bulk/bulk_entry_steps.h"
#include "bulk/bulk_lookup.h"
#include "bulk/bulk_page_view.h"
#include "bulk/bulk_requests.h"
#include "bulk/bulk_tally.h"
#include "bulk/bulk_threads.h"
#include "bulk/code_fetch_plugin.h"
#include "collection/file_stamp.h"
#include "collection/record_line.h"
#include "collection/whole_table_write.h"
#include "entry/entry_form.h"
#include "entry/entry_settings.h"
#include "exchange/record_file_writer.h"
#include "exchange/wait_window_progress.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "plugins/entry_lookup_thread.h"
#include "plugins/lookup_state.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

namespace quillery::gui {
namespace {

// The main menus a bulk run turns off.
const QStringList kBulkLockedMenus = {QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                                      QStringLiteral("表示(&V)"), QStringLiteral("設定(&O)"),
                                      QStringLiteral("プラグイン(&P)")};

void collectActions(QMenu* menu, QList<QAction*>& out)
{
    out.append(menu->menuAction());
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            collectActions(action->menu(), out);
        else
            out.append(action);
    }
}

int filledLines(const QPlainTextEdit* memo)
{
    int lines = 0;
    const QString text = memo->toPlainText();  // the views below point into it
    for (QStringView line : QStringView(text).split(u'\n'))
        if (!line.trimmed().isEmpty())
            ++lines;
    return lines;
}

QStringList memoLines(const QPlainTextEdit* memo)
{
    QStringList lines;
    const QString text = memo->toPlainText();  // the views below point into it
    for (QStringView line : QStringView(text).split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed().toString());
    return lines;
}

}  // namespace

// ---- The page ------------------------------------------------------------

void MainWindow::connectBulkCommands()
{
    MainPages* p = pages_;
    bulkView_ = std::make_unique<BulkPageView>(*p);
    auto chooseGroup = [p] {
        const bool words = p->rdoWordSearch->isChecked();
        for (QWidget* w : {static_cast<QWidget*>(p->txtFind1), static_cast<QWidget*>(p->txtFind2),
                           static_cast<QWidget*>(p->txtFind3), static_cast<QWidget*>(p->lblFind1),
                           static_cast<QWidget*>(p->lblFind2), static_cast<QWidget*>(p->lblFind3)})
            w->setEnabled(words);
        p->txtNowYear->setEnabled(!words);
        p->txtNowMonth->setEnabled(!words);
    };
    connect(p->rdoWordSearch, &QRadioButton::toggled, this, chooseGroup);
    chooseGroup();
    connect(p->BtnDLISBNSearch, &QPushButton::clicked, this, &MainWindow::BtnDLISBNSearchClick);
    connect(p->BtnDLClear, &QPushButton::clicked, this, &MainWindow::BtnDLClearClick);
    connect(p->BtnDLISBN, &QPushButton::clicked, this, &MainWindow::startBulkLookup);
    connect(p->BtnDLSave, &QPushButton::clicked, this, &MainWindow::BtnDLSaveClick);
    connect(p->BtnDLCancel, &QPushButton::clicked, this, &MainWindow::BtnDLCancelClick);
    // The acquisition settings are a command of the 設定 menu; the page's
    // button opens them too and follows whether they can be opened.
    QAction* settings = actions_.mnuMainISBNSearchSet;
    p->BtnISBNSearchSet->setEnabled(settings->isEnabled());
    connect(settings, &QAction::enabledChanged, p->BtnISBNSearchSet, &QWidget::setEnabled);
    connect(p->BtnISBNSearchSet, &QPushButton::clicked, settings, &QAction::trigger);
    connect(settings, &QAction::triggered, this, [this] {
        // The dialog is modal: when the command returns it has closed, and
        // the plug-in it chose may label the fields differently.
        readCodeFetchCaptions();
    }, Qt::QueuedConnection);
    connect(p, &QTabWidget::currentChanged, this, [this](int index) {
        if (pages_->widget(index) == pages_->TabSheetDownload)
            readCodeFetchCaptions();
    });

    if (auto* bar = findChild<QToolBar*>(QStringLiteral("ToolBarMain"))) {
        bar->addSeparator();
        TBtnDownloadStop_ = bar->addAction(style()->standardIcon(QStyle::SP_BrowserStop), QStringLiteral("中止"));
        TBtnDownloadStop_->setObjectName(QStringLiteral("TBtnDownloadStop"));
        TBtnDownloadStop_->setToolTip(QStringLiteral("一括登録の取得を中止"));
        TBtnDownloadStop_->setEnabled(false);
        connect(TBtnDownloadStop_, &QAction::triggered, this, [] { processStopFlag().set(); });
    }
}

void MainWindow::fillNewReleaseMonth()
{
    const QDate today = QDate::currentDate();
    pages_->txtNowYear->setText(QString::number(today.year()));
    pages_->txtNowMonth->setText(QString::number(today.month()));
}

void MainWindow::readCodeFetchCaptions()
{
    const CodeFetchPluginInfo info =
        readCodeFetchPluginInfo(companionSettingsPath(paths_.pluginFolder, acquisition_.addIsbn.FilePath));
    pages_->lblFind1->setText(info.caption1);
    pages_->lblFind2->setText(info.caption2);
    pages_->lblFind3->setText(info.caption3);
}

void MainWindow::BtnDLClearClick()
{
    pages_->txtFind1->clear();
    pages_->txtFind2->clear();
    pages_->txtFind3->clear();
    pages_->lblMessageDLL01->clear();
    bulkView_->resetProgress();
}

// ---- Phases ----------------------------------------------------------------

void MainWindow::lockForBulkRun(bool lookup)
{
    disableSelectionCommands();
    for (QWidget* page : {static_cast<QWidget*>(pages_->TabSheetDir), pages_->TabSheetKategorie, pages_->TabSheetFind})
        pages_->setTabVisible(pages_->indexOf(page), false);
    pages_->BtnDLISBNSearch->setEnabled(false);
    pages_->BtnDLISBN->setEnabled(false);
    pages_->BtnDLSave->setEnabled(false);
    pages_->BtnDLCancel->setEnabled(false);
    if (lookup)
        pages_->downloadPages->setTabVisible(pages_->downloadPages->indexOf(pages_->TabSheetDLISBNSearch), false);
    if (!bulkHold_)
        bulkHold_.emplace();
    if (bulkLocked_.isEmpty()) {
        QList<QAction*> actions;
        for (QAction* top : menuBar()->actions())
            if (top->menu() && kBulkLockedMenus.contains(top->text()))
                collectActions(top->menu(), actions);
        for (QAction* action : actions) {
            bulkLocked_.append({action, action->isEnabled()});
            action->setEnabled(false);
        }
    }
}

void MainWindow::unlockAfterBulkRun()
{
    for (const auto& [action, enabled] : std::as_const(bulkLocked_))
        if (action)
            action->setEnabled(enabled);
    bulkLocked_.clear();
    bulkHold_.reset();
    // A snapshot taken of the candidates, or one the run's rebinding made
    // void, is not offered for the collection.
    showUndoCommandForCollection();
    disableSelectionCommands();
    applyPageVisibility(readPageVisibility(IniFile(paths_.programSettings)));
    pages_->downloadPages->setTabVisible(pages_->downloadPages->indexOf(pages_->TabSheetDLISBNSearch), true);
    pages_->BtnDLISBNSearch->setEnabled(true);
    pages_->BtnDLISBN->setEnabled(true);
    pages_->BtnDLSave->setEnabled(false);
    pages_->BtnDLCancel->setEnabled(false);
    pages_->setCurrentWidget(pages_->TabSheetDownload);
}

void MainWindow::bulkThreadStarted(QThread* thread)
{
    bulkThread_ = thread;
    if (TBtnDownloadStop_)
        TBtnDownloadStop_->setEnabled(true);
    // Deleted once it finished: the window's thread never waits for it,
    // since its steps wait for the window's thread.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this] {
        if (TBtnDownloadStop_)
            TBtnDownloadStop_->setEnabled(false);
        if (closeAfterBulkRun_)
            close();
    });
    thread->start();
}

bool MainWindow::bulkRunning() const
{
    return !bulkThread_.isNull();
}

// ---- Code fetch ------------------------------------------------------------

void MainWindow::BtnDLISBNSearchClick()
{
    if (bulkRunning())
        return;
    bulkView_->resetProgress();
    bulkView_->showSummary(QString());
    processStopFlag().clear();
    processShopMessageFlag().clear();

    CodeFetchRequest request;
    request.newReleases = pages_->rdoNewSearch->isChecked();
    request.title = pages_->txtFind1->text();
    request.author = pages_->txtFind2->text();
    request.publisher = pages_->txtFind3->text();
    request.year = pages_->txtNowYear->text();
    request.month = pages_->txtNowMonth->text();
    if (request.newReleases)
        request.authors = distinctFirstAuthors(store_.table());
    const TDLLSet& addIsbn = acquisition_.addIsbn;
    CodeFetchPlugin plugin{paths_.pluginFolder + addIsbn.FilePath, addIsbn.FuncName, addIsbn.ShowName,
                           readCodeFetchPluginInfo(companionSettingsPath(paths_.pluginFolder, addIsbn.FilePath))
                               .newReleases};

    lockForBulkRun(false);
    auto* thread = new TDLISBMSearch(std::move(request), std::move(plugin), pluginCallContext(), *bulkView_,
                                     messages_, this);
    connect(thread, &QThread::finished, this, [this, thread, name = addIsbn.ShowName] {
        unlockAfterBulkRun();
        browser_->emptyLists(false);
        pages_->downloadPages->setCurrentWidget(pages_->TabSheetDLISBN);
        codeFetchEnded(thread->outcome, name);
    });
    bulkThreadStarted(thread);
}

void MainWindow::codeFetchEnded(const CodeFetchOutcome& outcome, const QString& pluginName)
{
    pages_->lblMessageDLL01->setText(codeFetchSummary(outcome, pluginName));
    const bool failed = outcome.failure && outcome.failure->cause != FailureCause::Stopped;
    bulkView_->showSummary(failed ? QStringLiteral("【%1】\n%2").arg(pluginName, failureText(*outcome.failure))
                                        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  : QString());
}

// ---- Bulk lookup ----------------------------------------------------------

void MainWindow::startBulkLookup()
{
    if (bulkRunning())
        return;
    const QString listText = pages_->txtISBNLump->toPlainText();
    const QStringList codes = bulkCodes(listText);
    if (codes.isEmpty())
        return;
    if (!closeEntryForm())
        return;
    // Another run while the results of one are shown (after a stop, or with
    // more codes typed) adds its volumes to those shown: they are carried
    // through the run in its result file.
    QStringList keptLines;
    const bool goingOn = bulkResultsShown_;
    if (goingOn) {
        keptLines = candidateLines();
        browser_->emptyLists(true);
        bulkResultsShown_ = false;
    }
    bulkView_->showSummary(QString());
    // One code per line: the code checks take handled codes off the list
    // line by line, also when they came separated by commas or spaces.
    pages_->txtISBNLump->setPlainText(codes.join(u'\n'));
    bulkMaximum_ = int(codes.size());
    lockForBulkRun(true);
    pages_->setCurrentWidget(pages_->TabSheetDownload);
    pages_->downloadPages->setCurrentWidget(pages_->TabSheetDLISBN);
    // Kept one per line, as the code search after registration reads them:
    // codes given on one line ("/i" with several codes) are found all the same.
    savedBulkCodes_ = goingOn ? savedBulkCodes_ + u'\n' + codes.join(u'\n') : codes.join(u'\n');
    bulkView_->resetProgress();
    processStopFlag().clear();
    processShopMessageFlag().clear();

    const TDLLSet& package = acquisition_.packageSearch;
    if (package.ShowName != QString::fromUtf16(kUsePriorityListMarker)) {
        auto* thread = new TDLISBNLump(codes, {paths_.pluginFolder + package.FilePath, package.FuncName,
                                               package.ShowName},
                                       pluginCallContext(), *bulkView_, messages_, this, keptLines);
        connect(thread, &QThread::finished, this, [this, thread] {
            if (!thread->outcome.error.isEmpty())
                messages_.error(thread->outcome.error);
            bulkLookupEnded(thread->outcome.tally);
            if (const QString refused = refusedAnswersMessage(thread->outcome.refused); !refused.isEmpty())
                messages_.warning(refused);
        });
        bulkThreadStarted(thread);
        return;
    }
    startBulkEntryLookup(codes, keptLines);
}

QStringList MainWindow::candidateLines() const
{
    QStringList lines;
    for (size_t i = 0; i < store_.table().size(); ++i)
        lines.append(recordLine(store_.table()[i]));
    return lines;
}

void MainWindow::startBulkEntryLookup(const QStringList& codes, const QStringList& keptLines)
{
    // The hidden form saves into the result file: the collection is bound
    // to it for the run. The load happens here, on the window's thread, so
    // no list draws from the table while it is replaced. Volumes kept from
    // an earlier run start the file.
    const QString result = bulkResultPath(paths_.exchangeFile);
    QFile::remove(result);
    if (!keptLines.isEmpty()) {
        if (const WriteResult written =
                writeFileAtomically(result, encodeUtf16LeWithBom(keptLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
            !written)
            messages_.error(fileFailureMessage(QStringLiteral("一括登録の結果を保存できませんでした。"), result,
                                               written.error));
    }
    store_.setCollectionPath(result);
    store_.LoadCollection();
    store_.setCurrentVolume(-1);
    bulkSteps_ = std::make_unique<BulkEntrySteps>(
        [this](EntryHost& host) {
            return new TfrmEntry(store_, messages_, host, entryPathsOf(folderPaths_, paths_), this);
        },
        *entryHost_, *bulkView_, messages_, paths_.exchangeFile);
    LookupRun run;
    run.mode = LookupMode::Bulk;
    run.codes = codes;
    run.plugins = lookupPlugins(searchPriority_, acquisition_, paths_.pluginFolder);
    run.shopMessage = wantsShopMessage(searchPriority_);
    run.context = pluginCallContext();
    auto* thread = new TDLISBNEntry(std::move(run), *bulkSteps_, this, messages_);
    connect(thread, &QThread::finished, this, [this] {
        if (!bulkSteps_->error().isEmpty())
            messages_.error(bulkSteps_->error());
        const BulkTally tally = bulkSteps_->tally();
        bulkSteps_.reset();
        bulkLookupEnded(tally);
    });
    bulkThreadStarted(thread);
}

void MainWindow::bulkLookupEnded(const BulkTally& tally)
{
    const EntrySettings entry = IniLoad(IniFile(folderPaths_.settings));
    EntryDefaults defaults;
    defaults.purchase = entry.purachaseSet;
    defaults.tax = entry.taxSet;
    defaults.read = entry.readSet;
    defaults.dateOut = entry.dateOutSet;
    store_.setEntryDefaults(defaults);
    browser_->emptyLists(true);
    // From here until 登録 or 中止 the collection is the exchange file: the
    // result list's commands revise and delete the candidates there.
    store_.setCollectionPath(paths_.exchangeFile);
    store_.LoadCollection();
    // A load that stopped at a line it could not read holds only the volumes
    // before it: written back, it would lose the rest.
    if (!store_.table().empty() && !refuseWholeTableWrite(store_, messages_)) {
        if (const WriteResult written = SaveRecordsAs(store_.table(), paths_.exchangeFile, QStringLiteral("UNICODE"));
            !written)
            messages_.error(fileFailureMessage(QStringLiteral("一括登録の結果を保存できませんでした。"),
                                               paths_.exchangeFile, written.error));
        store_.LoadCollection();
    }
    showCollectionStamp(FileStamp(paths_.exchangeFile));
    bulkResultsShown_ = true;
    showDownloadRows();
    // 登録 only when there is something to register; 中止 leads back in any
    // case, and 検索 goes on with the codes left (or newly typed).
    pages_->BtnDLSave->setEnabled(!store_.table().empty());
    pages_->BtnDLCancel->setEnabled(true);
    pages_->BtnDLISBN->setEnabled(true);
    showBulkTally(tally);
}

void MainWindow::showBulkTally(const BulkTally& tally)
{
    // A code that is not valid was reported and leaves the list; one that
    // failed is in it for another run.
    const QStringList left = codesLeftAfterRun(memoLines(pages_->txtISBNLump), tally);
    pages_->txtISBNLump->setPlainText(left.join(u'\n'));
    const QStringList unhandled = unhandledCodes(left, tally);
    pages_->lblMessageDLL01->setText(bulkSummaryLine(tally, int(unhandled.size())));
    bulkView_->showSummary(bulkSummaryText(tally, unhandled));
}


void MainWindow::showDownloadRows()
{
    std::vector<int> rows(store_.table().size());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    browser_->showDownloadRows(std::move(rows));
}

void MainWindow::showBulkCodeProgress()
{
    bulkView_->showProgress(bulkMaximum_ - filledLines(pages_->txtISBNLump), bulkMaximum_);
}

void MainWindow::BtnDLReISBNSearchClick()
{
    const std::vector<int> selected = browser_->selectedRecordsOf(QStringLiteral("ListViewDownload"));
    if (selected.empty())
        return;
    for (int record : selected)
        pages_->txtISBNLump->appendPlainText(store_.table()[size_t(record)].text(Item::ISBN).toString());
    mnuMainDeleteClick();
}

// ---- Register or drop -------------------------------------------------------

void MainWindow::backToCollection()
{
    browser_->emptyLists(true);
    store_.setCollectionPath(folderPaths_.collection);
    store_.LoadCollection();
    showCollectionStamp(store_.loadStamp());
}

void MainWindow::BtnDLSaveClick()
{
    if (!bulkResultsShown_ || !closeEntryForm())
        return;
    backToCollection();
    // A stopped run leaves the stop flag set; the import must not take it
    // for a stop of its own.
    processStopFlag().clear();
    WaitWindowProgress progress(this);
    importForPlugin(paths_.exchangeFile, progress);
    bulkResultsShown_ = false;
    clearFindList();
    unlockAfterBulkRun();
    mainRefresh();
    bulkView_->resetProgress();
    bulkView_->showSummary(QString());
    pages_->lblMessageDLL01->clear();
    // The volumes just registered, found by the codes they were looked up by.
    pages_->txtISBNs->setPlainText(savedBulkCodes_);
    browser_->setActiveList(QStringLiteral("ListViewFind"));
    pages_->setCurrentWidget(pages_->TabSheetFind);
    pages_->findPages->setCurrentWidget(pages_->TabSheetFindISBN);
    startCodeSearch();
    startTotals();
}

void MainWindow::BtnDLCancelClick()
{
    if (!bulkResultsShown_ || !closeEntryForm())
        return;
    pages_->lblMessageDLL01->clear();
    bulkView_->resetProgress();
    bulkView_->showSummary(QString());
    backToCollection();
    bulkResultsShown_ = false;
    mainRefresh();
    clearFindList();
    unlockAfterBulkRun();
    startTotals();
}

void MainWindow::endBulkRegistration()
{
    BtnDLCancelClick();
}

}  // namespace quillery::gui
