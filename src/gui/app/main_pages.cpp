#include "app/main_pages.h"

#include "datafolders/data_folder_page.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

QTreeView* makeList(const QString& name, QWidget* parent)
{
    auto* list = new QTreeView(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(false);
    return list;
}

QPlainTextEdit* makeCodeMemo(const QString& name, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    return memo;
}

QWidget* page(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

}  // namespace

MainPages::MainPages(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl"));
    TabSheetDir = new DataFolderPage(this);
    addTab(TabSheetDir, QStringLiteral("ﾃﾞｰﾀﾌｫﾙﾀﾞ"));
    addTab(buildCategoryPage(), QStringLiteral("ｶﾃｺﾞﾘｰ"));
    addTab(buildFindPage(), QStringLiteral("検索"));
    addTab(buildDownloadPage(), QStringLiteral("一括登録"));
}

QWidget* MainPages::buildCategoryPage()
{
    TabSheetKategorie = page(QStringLiteral("TabSheetKategorie"), this);
    TreeViewKategorie = new QTreeView(TabSheetKategorie);
    TreeViewKategorie->setObjectName(QStringLiteral("TreeViewKategorie"));
    TreeViewKategorie->setHeaderHidden(true);
    ListViewBase = makeList(QStringLiteral("ListViewBase"), TabSheetKategorie);
    detailArea = page(QStringLiteral("PanelDetails"), TabSheetKategorie);
    ListViewDetails = makeList(QStringLiteral("ListViewDetails"), detailArea);
    auto* detailLayout = new QVBoxLayout(detailArea);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->addWidget(ListViewDetails);

    SplitterLists = new QSplitter(Qt::Vertical, TabSheetKategorie);
    SplitterLists->addWidget(ListViewBase);
    SplitterLists->addWidget(detailArea);
    SplitterLists->setStretchFactor(1, 1);
    Splitter01 = new QSplitter(Qt::Horizontal, TabSheetKategorie);
    Splitter01->setObjectName(QStringLiteral("Splitter01"));
    Splitter01->addWidget(TreeViewKategorie);
    Splitter01->addWidget(SplitterLists);
    Splitter01->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(TabSheetKategorie);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Splitter01);
    return TabSheetKategorie;
}

QWidget* MainPages::buildFindPage()
{
    TabSheetFind = page(QStringLiteral("TabSheetFind"), this);
    findPages = new QTabWidget(TabSheetFind);
    TabSheetDetailsFind = page(QStringLiteral("TabSheetDetailsFind"), findPages);
    TabSheetFindISBN = page(QStringLiteral("TabSheetFindISBN"), findPages);
    txtISBNs = makeCodeMemo(QStringLiteral("txtISBNs"), TabSheetFindISBN);
    auto* codeLayout = new QVBoxLayout(TabSheetFindISBN);
    codeLayout->addWidget(txtISBNs);
    findPages->addTab(TabSheetDetailsFind, QStringLiteral("詳細"));
    findPages->addTab(TabSheetFindISBN, QStringLiteral("ISBN"));
    ListViewFind = makeList(QStringLiteral("ListViewFind"), TabSheetFind);

    auto* split = new QSplitter(Qt::Vertical, TabSheetFind);
    split->addWidget(findPages);
    split->addWidget(ListViewFind);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(TabSheetFind);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split);
    return TabSheetFind;
}

QWidget* MainPages::buildDownloadPage()
{
    TabSheetDownload = page(QStringLiteral("TabSheetDownload"), this);
    downloadPages = new QTabWidget(TabSheetDownload);
    TabSheetDLISBNSearch = page(QStringLiteral("TabSheetDLISBNSearch"), downloadPages);
    TabSheetDLISBN = page(QStringLiteral("TabSheetDLISBN"), downloadPages);
    txtISBNLump = makeCodeMemo(QStringLiteral("txtISBNLump"), TabSheetDLISBN);
    auto* codeLayout = new QVBoxLayout(TabSheetDLISBN);
    codeLayout->addWidget(new QLabel(QStringLiteral("ISBN or JANコード上下"), TabSheetDLISBN));
    codeLayout->addWidget(txtISBNLump);
    downloadPages->addTab(TabSheetDLISBNSearch, QStringLiteral("ISBN取得"));
    downloadPages->addTab(TabSheetDLISBN, QStringLiteral("ISBN検索"));
    ListViewDownload = makeList(QStringLiteral("ListViewDownload"), TabSheetDownload);

    auto* split = new QSplitter(Qt::Vertical, TabSheetDownload);
    split->addWidget(downloadPages);
    split->addWidget(ListViewDownload);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(TabSheetDownload);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split);
    return TabSheetDownload;
}

QList<QWidget*> MainPages::lists() const
{
    return {ListViewBase, TreeViewKategorie, ListViewDetails, ListViewFind, ListViewDownload};
}

}  // namespace quillery::gui
