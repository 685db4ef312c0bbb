#pragma once
// TfrmStatistics "集計": all volumes of the collection grouped by one item,
// per group the number of volumes and the sums of pages, list prices and
// purchase prices; sorted by a header click, saved as comma-separated text,
// and drawn as a bar chart.

#include "app/user_messages.h"
#include "collection/item_names.h"
#include "collection/record.h"
#include "settings/ini_file.h"
#include "stats/statistics_settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace quillery::gui {

class StatisticsChart;
class StatisticsTableModel;

// What the window takes over from the main window's title list.
struct StatisticsLook {
    QFont font;
    QColor background;  // invalid: the style's own
    QColor text;
};

class TfrmStatistics : public QDialog {
    Q_OBJECT
public:
    TfrmStatistics(const RecordTable& table, const ItemNames& names, const QString& programSettings,
                   UserMessages& messages, const StatisticsLook& look, QWidget* parent = nullptr);
    ~TfrmStatistics() override;

    // The item whose groups the table shows; -1 for none.
    int chosenItem() const;
    int sortState() const { return sort_; }
    const std::vector<StatisticsGroup>& groups() const;

    QComboBox* ComboBox1;
    QToolButton* btnStatisticsSet;
    QCheckBox* ChkItemSort;
    QCheckBox* ChkAuthor;
    QCheckBox* ChkPurachase;
    QCheckBox* ChkRead;
    QCheckBox* ChkSpace;
    QTabWidget* tabs;
    QTableView* ListViewStatistics;
    QListWidget* ClbStatistics;
    StatisticsChart* chart;
    QPushButton* btnSave;
    QPushButton* btnClose;

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Widens the window (within the screen) when the stored size would hide
    // a column of the table.
    void widenToShowEveryColumn();
    bool widened_ = false;
    void buildControls();
    void layOut();
    void connectControls();
    void applyLook(const StatisticsLook& look);
    void restoreSettings();

    StatisticsOptions currentOptions() const;
    void fillChooser();
    void recompute();
    void showGroups(std::vector<StatisticsGroup> groups);
    void headerClicked(int column);
    void applyColumnChoice();
    void moveChosenToTop();
    void openItemChoice();
    void saveTable();
    void storeSettings();
    WriteResult saveSettingsFile();

    const RecordTable& table_;
    const ItemNames& names_;
    UserMessages& messages_;
    IniFile settings_;
    QString taxReckon_;
    StatisticsTableModel* model_ = nullptr;
    int item_ = 0;  // the item the sort belongs to
    int sort_ = 0;
    bool closing_ = false;
    // An entry chosen by stepping moves to the top only once the user is
    // done: moved at once, the next step would go back to the entry before.
    bool stepping_ = false;
    bool movePending_ = false;
};

}  // namespace quillery::gui
