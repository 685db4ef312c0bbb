#pragma once
// The page control of the main window: data folders, categories, search and
// bulk registration. The lists are placeholders the browsing, search and bulk
// registration features fill; the frame, its splitters and sub-pages are
// fixed here so the window settings have something to act on.

#include <QTabWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class QSplitter;
class QTreeView;

namespace quillery::gui {

class DataFolderPage;

class MainPages : public QTabWidget {
    Q_OBJECT
public:
    explicit MainPages(QWidget* parent = nullptr);

    DataFolderPage* TabSheetDir;
    QWidget* TabSheetKategorie;
    QWidget* TabSheetFind;
    QWidget* TabSheetDownload;

    QComboBox* comTree;          // category chooser
    QToolButton* BtnKategorie;   // opens the category definitions
    QTreeView* TreeViewKategorie;
    QTreeView* ListViewBase;     // title list
    QTreeView* ListViewDetails;  // detail list
    QTreeView* ListViewFind;
    QTreeView* ListViewDownload;
    QSplitter* Splitter01;       // category tree | lists
    QSplitter* SplitterLists;    // title list / detail area
    QWidget* detailArea;
    // The list tool buttons.
    QAction* TBtnBaseRevision;     // ﾀｲﾄﾙ修正
    QAction* TBtnBaseDelete;       // ﾀｲﾄﾙ削除
    QAction* TBtnBaseGroupe;       // title list layout
    QAction* TBtnDetailsRevision;  // 詳細表示
    QAction* TBtnDetailsDelete;    // 詳細削除
    QAction* TBtnKategorieExport;  // export the detail list
    QAction* TBtnDetailsList;      // detail list layout
    QAction* TBtnExport;           // export the find list
    QAction* TBtnPrint;            // print the find list
    QAction* TBtnFindList;         // find list layout

    QTabWidget* findPages;       // TabSheetDetailsFind, code page
    QWidget* TabSheetDetailsFind;
    QWidget* TabSheetFindISBN;
    QPlainTextEdit* txtISBNs;

    QTabWidget* downloadPages;   // TabSheetDLISBNSearch, code page
    QWidget* TabSheetDLISBNSearch;
    QWidget* TabSheetDLISBN;
    QPlainTextEdit* txtISBNLump;
    // ISBN取得: keyword or new-release search.
    QRadioButton* rdoWordSearch;
    QRadioButton* rdoNewSearch;
    QLabel* lblFind1;
    QLabel* lblFind2;
    QLabel* lblFind3;
    QLineEdit* txtFind1;
    QLineEdit* txtFind2;
    QLineEdit* txtFind3;
    QLineEdit* txtNowYear;
    QLineEdit* txtNowMonth;
    QPushButton* BtnDLISBNSearch;
    QPushButton* BtnDLClear;
    QPushButton* BtnISBNSearchSet;
    // ISBN検索: the bulk lookup and its results.
    QPushButton* BtnDLISBN;
    QPushButton* BtnDLScan;      // bar codes read into the code list
    QPushButton* BtnDLSave;
    QPushButton* BtnDLCancel;
    // What the last run came to: each outcome with its codes, or why a code
    // fetch failed. Hidden while empty.
    QLabel* lblDLSummary;
    QPlainTextEdit* txtDLSummary;
    // Progress of the runs on this page.
    QLabel* lblMessageDLL01;
    QProgressBar* ProgressBarDownload;
    QLabel* lblCountDownload;

    // The five lists that share the title list's colour and font.
    QList<QWidget*> lists() const;

private:
    QWidget* buildCategoryPage();
    QWidget* buildFindPage();
    QWidget* buildDownloadPage();
    QWidget* buildCodeFetchPage();
    QWidget* buildBulkLookupPage();
};

// The pieces every page is made of.
QTreeView* makeList(const QString& name, QWidget* parent);
QPlainTextEdit* makeCodeMemo(const QString& name, QWidget* parent);

}  // namespace quillery::gui
