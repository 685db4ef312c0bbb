#pragma once
// The controls of the search page: the detailed search form on the page
// "詳細" and the code list on the code page. It reads what the user filled
// in and fills the lists it offers; the searches themselves run in the core
// (SearchCommands drives them).

#include "collection/item_names.h"
#include "collection/record.h"
#include "search/detailed_search.h"

#include <QObject>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quillery::gui {

class SearchPage : public QObject {
    Q_OBJECT
public:
    // Builds the controls into the two sub-pages; `codeMemo` is the code
    // page's memo, which the page already holds.
    SearchPage(QWidget* detailsPage, QWidget* codePage, QPlainTextEdit* codeMemo, QObject* parent = nullptr);

    DetailedCriteria criteria() const;
    QStringList codeLines() const;

    // Showing the page "詳細": labels from the item names, the choice lists
    // and the date items filled again.
    void refreshLabels(const ItemNames& names);
    void fillChoiceLists(const RecordTable& table);
    void fillDateItems(const ItemNames& names);
    // Empties every box and list selection of the page "詳細".
    void clearDetails();
    void clearCodes();
    // The two search buttons are off while a search runs.
    void setSearching(bool searching);

    QLineEdit* txtTitle;
    QLineEdit* txtAuthor;
    QCheckBox* chkOtherAuthor;
    QComboBox* comKindCD;
    QComboBox* comKind;
    QComboBox* comPublication;
    QComboBox* comSize;
    QComboBox* comPurachase;
    QComboBox* comCavinet;
    QComboBox* comRead;
    QComboBox* comDateSelect;
    QLineEdit* txtStartYear;
    QLineEdit* txtStartMonth;
    QLineEdit* txtstartDay;
    QLineEdit* txtEndYear;
    QLineEdit* txtEndMonth;
    QLineEdit* txtEndDay;
    QLineEdit* txtAllKeyword;
    QRadioButton* rdoAND;
    QRadioButton* rdoOR;
    QPushButton* btnFindDetails;
    QPushButton* btnFindClear;
    QPlainTextEdit* txtISBNs;
    QLabel* lblISBNFind;
    QPushButton* btnFindISBN;
    QPushButton* btnFindISBNClear;

Q_SIGNALS:
    void detailedSearchRequested();
    void detailsCleared();
    void codeSearchRequested();
    void codesCleared();

private:
    QWidget* buildDetails(QWidget* page);
    void buildCodes(QWidget* page);
    QLabel* label(const QString& name, QWidget* buddy, QWidget* parent);
    QComboBox* choiceList(const QString& name, QWidget* parent);
    QLineEdit* dateBox(const QString& name, int length, const QString& accessibleName, QWidget* parent);
    void dateItemChosen(int index);

    QLabel* lblFTitle;
    QLabel* lblFAuthor;
    QLabel* lblFKindCD;
    QLabel* lblFKind;
    QLabel* lblFPublication;
    QLabel* lblFSize;
    QLabel* lblFPurchase;
    QLabel* lblFCavinet;
    QLabel* lblFRead;
    QWidget* codePage_;
};

}  // namespace quillery::gui
