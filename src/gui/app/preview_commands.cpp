// The preview of the current volume, the user thumbnail page in the detail
// list's place, and the links both open outside the program.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "browse/row_list_model.h"
#include "io/file_error.h"
#include "preview/page_context.h"
#include "preview/preview_template_file.h"
#include "preview/shop_link.h"
#include "preview/user_page.h"
#include "preview/web_link.h"
#include "preview/web_pane.h"
#include "settings/ini_file.h"
#include "settings/maker_addresses.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace quillery::gui {

void MainWindow::buildPreviewPanes()
{
    const LinkOpener open = [this](const QUrl& url) { openOutsideLink(url); };
    preview_ = new WebPane(open, QStringLiteral("プレビュー"), previewPanel_);
    preview_->setObjectName(QStringLiteral("PnlWebBrowser"));
    auto* layout = new QVBoxLayout(previewPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview_);

    userPage_ = new WebPane(open, QStringLiteral("ユーザサムネイル"), pages_->detailArea);
    userPage_->setObjectName(QStringLiteral("DetailsCustom"));
    userPage_->hide();
    pages_->detailArea->layout()->addWidget(userPage_);
}

void MainWindow::connectPreviewCommands()
{
    // The browser handles a selection first (it makes the current volume);
    // a single selected row then shows in the preview.
    for (QTreeView* list : {pages_->ListViewBase, pages_->ListViewDetails, pages_->ListViewFind, pages_->ListViewDownload})
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, list] {
            if (list->selectionModel()->selectedRows().size() == 1)
                showCurrentVolumeInPreview();
        });
    // Every change of the detail rows, coalesced into one rebuild.
    connect(browser_->detailModel(), &QAbstractItemModel::modelReset, this, [this] {
        if (userPageQueued_ || !userPage_->isVisible())
            return;
        userPageQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            userPageQueued_ = false;
            rebuildUserPage();
        });
    });
}

PageContext MainWindow::pageContext() const
{
    return pageContextFor(paths_, dataFolder_.folder, itemNames_);
}

void MainWindow::showCurrentVolumeInPreview()
{
    // Without a volume the preview keeps what it shows.
    if (!previewPanel_->isVisible() || store_.currentVolume() < 0)
        return;
    const PreviewTemplate pageTemplate = readPreviewTemplate(paths_.tempFolder);
    // A broken template file is said once, not at every row the user passes.
    if (!pageTemplate.error.isEmpty() && pageTemplate.error != shownPreviewError_)
        messages_.error(pageTemplate.error);
    shownPreviewError_ = pageTemplate.error;
    const QString page = FillTemplate(pageTemplate.text, store_.table(), store_.currentVolume(), pageContext());
    preview_->showPage(page, QUrl::fromLocalFile(paths_.tempFolder));
}

void MainWindow::rebuildUserPage()
{
    if (!userPage_->isVisible())
        return;
    const ItemListSettings& settings = browser_->listSettings();
    if (settings.detailsCustomPath.isEmpty() || settings.detailsCustomListPath.isEmpty()) {
        const QString help = readMakerAddresses(IniFile(paths_.programSettings)).userPageHelp;
        const WriteResult written = writeUserPageHelp(paths_.exchangeFile, help);
        if (!written)
            messages_.error(written.error);
        userPage_->showPage(userPageHelpHtml(help), QUrl::fromLocalFile(paths_.exchangeFile));
        return;
    }
    const WriteResult built = BuildUserPage(settings.detailsCustomPath, settings.detailsCustomListPath, store_.table(),
                                            browser_->detailRows(), pageContext());
    if (!built) {
        // Shown in the page itself: the page is rebuilt at every title the
        // user selects, and a message box each time would be in the way.
        userPage_->showPage(QStringLiteral("<p style=\"font-size:12px\">%1</p>")
                                .arg(htmlEscaped(built.error).replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))),
                            QUrl::fromLocalFile(paths_.tempFolder));
        return;
    }
    if (!QFileInfo::exists(settings.detailsCustomPath)) {
        userPage_->showPage(QStringLiteral("<p style=\"font-size:12px\">%1</p>")
                                .arg(htmlEscaped(fileFailureMessage(QStringLiteral("表示ファイルが見つかりません。"),
                                                                    settings.detailsCustomPath, {}))
                                         .replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))),
                            QUrl::fromLocalFile(paths_.tempFolder));
        return;
    }
    userPage_->showFile(settings.detailsCustomPath);
}

void MainWindow::PmnuDetailsLinkClick()
{
    const RecordTable& table = store_.table();
    const int current = store_.currentVolume();
    if (current < 0 || size_t(current) >= table.size())
        return;
    const QStringView stored = table[size_t(current)].text(Item::Link);
    if (stored.trimmed().isEmpty()) {
        messages_.information(QStringLiteral("リンク先が登録されていません。"));
        return;
    }
    const QString link = webLink(ShopLink(stored, pageContext().shopBaseAddress));
    if (link.isEmpty()) {
        messages_.warning(notAWebLinkMessage(stored));
        return;
    }
    openOutsideLink(QUrl(link));
}

// Every link of the panes and the popups passes here: only addresses on the
// web leave the program. A page's link to a local file, to the page's own
// folder (an empty link) or to a script opens nothing.
void MainWindow::openOutsideLink(const QUrl& url)
{
    if (!isWebLink(url))
        return;
    if (linkOpener_)
        linkOpener_(url);
    else
        openOutside(url, paths_.programSettings, messages_);
}

}  // namespace quillery::gui
