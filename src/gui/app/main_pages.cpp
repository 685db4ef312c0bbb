/*
 * Builds the main window's tab control and the widgets its pages share. The constructor adds the
 * data folder page, then the category, find and download pages; each build member creates its
 * widgets, stores them in the public members that other code reads, and returns the finished page.
 * The helpers in the unnamed namespace assemble a list with its bar: a bold caption followed by
 * icon buttons or caption commands, which withBar stacks flush above the list. Nearly every widget
 * and action gets an object name, the splitters and sub-pages included.
 */
#include "app/main_pages.h"

#include "datafolders/data_folder_page.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace quillery::gui {

// A read-only list of whole rows: no tree decoration or expanding, several rows can be selected at
// once, and no edit trigger is set, so a double-click or a key press never opens an editor in a
// cell.
QTreeView* makeList(const QString& name, QWidget* parent)
{
    auto* list = new QTreeView(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(false);
    list->setItemsExpandable(false);
    // Every row has the same height, so a long list is laid out without
    // asking each row.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QPlainTextEdit* makeCodeMemo(const QString& name, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    // The input method hints ask the platform for Latin input without predictive text, which suits
    // codes typed one after another; they are only hints and an input method may ignore them.
    memo->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    return memo;
}

namespace {

// A slim bar above a list: its caption, then its tool buttons.
QToolBar* listBar(const QString& caption, QWidget* parent)
{
    // Buttons on the bar are icon-only at 16 by 16 pixels; the caption label is bold and padded
    // with a space on each side so it stands apart from the buttons added after it.
    auto* bar = new QToolBar(parent);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* label = new QLabel(QStringLiteral(" ") + caption + QStringLiteral(" "), bar);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    bar->addWidget(label);
    return bar;
}

// An icon button of a list bar, named by its hint. Tab reaches it, so that
// its command works without the mouse.
QAction* listButton(QToolBar* bar, const QString& name, const QIcon& icon, const QString& hint)
{
    // The hint serves as the action's text and its tooltip. An icon-only button has no visible
    // text, so the hint also becomes the button's accessible name; widgetForAction can return
    // null, and then only the action gets the name.
    QAction* action = bar->addAction(icon, hint);
    action->setObjectName(name);
    action->setToolTip(hint);
    if (QWidget* button = bar->widgetForAction(action)) {
        button->setObjectName(name);
        button->setAccessibleName(hint);
        // TabFocus takes focus from the Tab key but not from a click, so clicking a button leaves
        // keyboard focus on the list.
        button->setFocusPolicy(Qt::TabFocus);
    }
    return action;
}

QAction* listButton(QToolBar* bar, const QString& name, QStyle::StandardPixmap icon, const QString& hint)
{
    // The same button, drawn with the bar's own style icon.
    return listButton(bar, name, bar->style()->standardIcon(icon), hint);
}

// The print button's picture when the desktop's icon theme has none: a
// printer with a printed sheet, drawn here so that it needs no image plug-in.
QIcon printerIcon()
{
    // Drawn at 32 by 32 on a transparent pixmap. The order matters: the body overlaps the lower
    // edge of the tray paper (the paper ends at y 11, the body starts at y 10), and the printed
    // sheet, drawn last, covers the lower part of the body.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x4a, 0x4a, 0x4a);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 8));  // paper in the tray
    p.setBrush(QColor(0x9a, 0x9a, 0x9a));
    p.drawRoundedRect(QRectF(3, 10, 26, 13), 3, 3);  // the body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 18, 16, 11));  // the printed sheet
    p.setPen(QPen(ink, 1.5));
    p.drawLine(QPointF(11, 22.5), QPointF(21, 22.5));
    p.drawLine(QPointF(11, 25.5), QPointF(18, 25.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0xb0, 0x3a));
    p.drawEllipse(QPointF(25, 14), 1.6, 1.6);
    return QIcon(pixmap);
}

// A command button shown by its caption; it follows the selection of its
// list, so it starts disabled.
QAction* listCommand(QToolBar* bar, const QString& name, const QString& caption)
{
    // No tooltip or icon is set here; the code that tracks the list's selection has to enable it.
    QAction* action = bar->addAction(caption);
    action->setObjectName(name);
    action->setEnabled(false);
    return action;
}

// The list gets stretch 1, so it takes all the height the bar does not need; zero margins and
// spacing keep the bar flush against it.
QWidget* withBar(QToolBar* bar, QWidget* list, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(list, 1);
    return box;
}

// An empty named widget; its layout is added by the caller.
QWidget* page(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

}  // namespace

// Tab indices follow this order (0 to 3), but the main window identifies pages by widget, not by
// index.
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
    // Layout: the category tree pane sits left of a vertical splitter that holds the title area
    // above the detail area.
    TabSheetKategorie = page(QStringLiteral("TabSheetKategorie"), this);
    auto* treePane = page(QStringLiteral("PanelTree"), TabSheetKategorie);
    // The 120-pixel minimum and the non-collapsible splitter below keep the tree pane from being
    // dragged away.
    treePane->setMinimumWidth(120);
    comTree = new QComboBox(treePane);
    comTree->setObjectName(QStringLiteral("comTree"));
    // The chooser sizes itself from a minimum content length, so a long category name does not
    // widen the pane.
    comTree->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    BtnKategorie = new QToolButton(treePane);
    BtnKategorie->setObjectName(QStringLiteral("BtnKategorie"));
    BtnKategorie->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    BtnKategorie->setToolTip(QStringLiteral("ｶﾃｺﾞﾘｰｶｽﾀﾏｲｽﾞ"));
    TreeViewKategorie = new QTreeView(treePane);
    TreeViewKategorie->setObjectName(QStringLiteral("TreeViewKategorie"));
    TreeViewKategorie->setHeaderHidden(true);
    // A caption is shown whole: the column takes the width of the widest
    // caption and the tree scrolls sideways when that is wider than the pane.
    TreeViewKategorie->header()->setStretchLastSection(false);
    TreeViewKategorie->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeViewKategorie->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    TreeViewKategorie->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* chooserRow = new QHBoxLayout;
    chooserRow->setSpacing(2);
    // The chooser takes the spare width of the row; the button keeps its own size.
    chooserRow->addWidget(comTree, 1);
    chooserRow->addWidget(BtnKategorie);
    auto* treeLayout = new QVBoxLayout(treePane);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(2);
    treeLayout->addLayout(chooserRow);
    treeLayout->addWidget(TreeViewKategorie, 1);

    ListViewBase = makeList(QStringLiteral("ListViewBase"), TabSheetKategorie);
    QToolBar* baseBar = listBar(QStringLiteral("タイトル一覧"), TabSheetKategorie);
    TBtnBaseRevision = listCommand(baseBar, QStringLiteral("TBtnBaseRevision"), QStringLiteral("ﾀｲﾄﾙ修正"));
    TBtnBaseDelete = listCommand(baseBar, QStringLiteral("TBtnBaseDelete"), QStringLiteral("ﾀｲﾄﾙ削除"));
    TBtnBaseGroupe = listButton(baseBar, QStringLiteral("TBtnBaseGroupe"), QStyle::SP_FileDialogListView,
                                QStringLiteral("表示ｶｽﾀﾏｲｽﾞ"));
    QWidget* titleArea = withBar(baseBar, ListViewBase, TabSheetKategorie);
    // With the splitter's children not collapsible, the title area keeps at least 100 pixels of
    // height.
    titleArea->setMinimumHeight(100);

    // Unlike the title area, the detail area is a named member widget, so its layout is built here
    // instead of through withBar.
    detailArea = page(QStringLiteral("PanelDetails"), TabSheetKategorie);
    ListViewDetails = makeList(QStringLiteral("ListViewDetails"), detailArea);
    QToolBar* detailBar = listBar(QStringLiteral("詳細一覧"), detailArea);
    TBtnDetailsRevision = listCommand(detailBar, QStringLiteral("TBtnDetailsRevision"), QStringLiteral("詳細表示"));
    TBtnDetailsDelete = listCommand(detailBar, QStringLiteral("TBtnDetailsDelete"), QStringLiteral("詳細削除"));
    TBtnKategorieExport = listButton(detailBar, QStringLiteral("TBtnKategorieExport"), QStyle::SP_DialogSaveButton,
                                     QStringLiteral("エクスポート"));
    TBtnDetailsList = listButton(detailBar, QStringLiteral("TBtnDetailsList"), QStyle::SP_FileDialogListView,
                                 QStringLiteral("表示ｶｽﾀﾏｲｽﾞ"));
    auto* detailLayout = new QVBoxLayout(detailArea);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    detailLayout->addWidget(detailBar);
    detailLayout->addWidget(ListViewDetails, 1);

    SplitterLists = new QSplitter(Qt::Vertical, TabSheetKategorie);
    // The main window saves this splitter's first size (the title area's height) as the title
    // list's setting whenever it is moved.
    SplitterLists->setObjectName(QStringLiteral("MovePanel02"));
    SplitterLists->addWidget(titleArea);
    SplitterLists->addWidget(detailArea);
    // When the page grows, the extra height goes to the detail area and the title area keeps its
    // height.
    SplitterLists->setStretchFactor(1, 1);
    SplitterLists->setChildrenCollapsible(false);
    Splitter01 = new QSplitter(Qt::Horizontal, TabSheetKategorie);
    Splitter01->setObjectName(QStringLiteral("Splitter01"));
    Splitter01->addWidget(treePane);
    Splitter01->addWidget(SplitterLists);
    // Extra width goes to the lists; the tree pane's width is the first size, which the main
    // window saves.
    Splitter01->setStretchFactor(1, 1);
    Splitter01->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(TabSheetKategorie);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Splitter01);
    return TabSheetKategorie;
}

QWidget* MainPages::buildFindPage()
{
    // The find page: sub-pages for detail criteria and for typed codes sit above the find list and
    // its bar.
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
    QToolBar* findBar = listBar(QStringLiteral("検索一覧"), TabSheetFind);
    TBtnExport = listButton(findBar, QStringLiteral("TBtnExport"), QStyle::SP_DialogSaveButton,
                            QStringLiteral("エクスポート"));
    // The theme's "document-print" icon is used when there is one; otherwise the drawn printer.
    // printerIcon is still evaluated on every call, because it is passed as an argument.
    TBtnPrint = listButton(findBar, QStringLiteral("TBtnPrint"),
                           QIcon::fromTheme(QStringLiteral("document-print"), printerIcon()),
                           QStringLiteral("印刷"));
    TBtnPrint->setEnabled(false);  // until a search finds something
    TBtnFindList = listButton(findBar, QStringLiteral("TBtnFindList"), QStyle::SP_FileDialogListView,
                              QStringLiteral("表示ｶｽﾀﾏｲｽﾞ"));

    auto* split = new QSplitter(Qt::Vertical, TabSheetFind);
    split->addWidget(findPages);
    split->addWidget(withBar(findBar, ListViewFind, TabSheetFind));
    // As with the category page, extra height goes to the list, not to the criteria pages.
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(TabSheetFind);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split);
    return TabSheetFind;
}

QList<QWidget*> MainPages::lists() const
{
    // A new list is built on each call, with the pointers as they stand at that moment.
    return {ListViewBase, TreeViewKategorie, ListViewDetails, ListViewFind, ListViewDownload};
}

}  // namespace quillery::gui
