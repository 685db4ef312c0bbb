#pragma once
// TfrmISBNSearchSet ("ｲﾝﾀｰﾈｯﾄﾃﾞｰﾀ取得設定"): which plug-ins the bulk
// registration fetches and looks up with, the search priority list of the
// entry form's lookup, which fetched items may fill the entry form, and the
// proxy. Nothing is written before OK; a save that fails keeps the dialog
// open.

#include "plugins/acquisition_settings_save.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quillery::gui {

class TfrmISBNSearchSet : public QDialog {
    Q_OBJECT
public:
    // Saves the choices; false keeps the dialog open (the reason was shown).
    using Save = std::function<bool(const AcquisitionChoices&)>;

    TfrmISBNSearchSet(const PluginRegistry& registry, const AcquisitionSettings& current,
                      const QList<TDLLSet>& priorityList, const QStringList& rowCaptions,
                      const std::array<bool, kFetchableEntryItems>& permissions, Save save,
                      QWidget* parent = nullptr);

    AcquisitionChoices choices() const;
    void accept() override;

    QComboBox* comAddISBN = nullptr;
    QComboBox* comPackageSearch = nullptr;
    QListWidget* ListDownloadDll = nullptr;
    QPushButton* btnUP = nullptr;
    QPushButton* btnDown = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefreshi = nullptr;
    QListWidget* ClbDLL = nullptr;
    QCheckBox* chkProxy = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtPort = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkLocal = nullptr;

private:
    QWidget* buildBulkGroup(const AcquisitionSettings& current);
    QWidget* buildEntryGroup(const QList<TDLLSet>& priorityList, const QStringList& rowCaptions,
                             const std::array<bool, kFetchableEntryItems>& permissions);
    QWidget* buildProxyGroup(const ProxySet& proxy);
    void addPriorityEntry(const QString& name, int position);
    void moveSelected(int step);
    void refreshPriorityList();
    std::optional<TDLLSet> chosen(const QComboBox* box) const;

    PluginRegistry registry_;
    Save save_;
};

}  // namespace quillery::gui
