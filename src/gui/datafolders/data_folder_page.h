#pragma once
// TabSheetDir: the current data folder, the icon list of the registered ones
// and the commands to add and remove entries. Double-click or Enter on an
// entry asks to switch to it.

#include "settings/data_folders.h"

#include <QList>
#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace quillery::gui {

class DataFolderPage : public QWidget {
    Q_OBJECT
public:
    explicit DataFolderPage(QWidget* parent = nullptr);

    // Refills the icon list; no entry stays selected.
    void showEntries(const QList<DataFolderEntry>& entries);
    // MsgPanel: "【" + name + "】" + path.
    void showCurrentFolder(const QString& text);
    QString currentFolderText() const;
    // The selected entry, if any.
    const DataFolderEntry* selectedEntry() const;
    void clearHint();

    QListWidget* list() const { return ListViewDataDir; }
    QAction* addAction() const { return addAction_; }
    QAction* removeAction() const { return removeAction_; }

Q_SIGNALS:
    void addRequested();
    void removeRequested();
    void switchRequested(const quillery::DataFolderEntry& entry);
    void selectionChanged(bool hasSelection);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSelectionChanged();
    void requestSwitch(QListWidgetItem* item);

    QLabel* MsgPanel;
    QListWidget* ListViewDataDir;
    QAction* addAction_;
    QAction* removeAction_;
    QList<DataFolderEntry> entries_;
};

}  // namespace quillery::gui
