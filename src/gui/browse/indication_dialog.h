#pragma once
// TfrmIndicationSet "メイン表示設定": which pages and panes show, and how the
// totals count money.

#include "browse/display_settings.h"
#include "browse/price_with_tax.h"
#include "collection/item_names.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace quillery::gui {

struct IndicationChoice {
    PageVisibility pages;
    bool preview = true;
    MoneySettings money;
};

class IndicationDialog : public QDialog {
    Q_OBJECT
public:
    IndicationDialog(const IndicationChoice& current, const ItemNames& names, QWidget* parent = nullptr);
    // What the dialog shows now.
    IndicationChoice choice() const;

    QCheckBox* chkDataDir;
    QCheckBox* chkFind;
    QCheckBox* chkAllSave;
    QCheckBox* chkDetails;
    QCheckBox* chkPreview;
    QRadioButton* rdoListPrice;
    QRadioButton* rdoPurchasePrice;
    QCheckBox* chkPurchase;
    QRadioButton* rdoRound[3];  // 4-5, -, 1-9

private:
    QWidget* buildPageTabs();
    QWidget* buildMoneyRows(const ItemNames& names);
    void showChoice(const IndicationChoice& current);

    PageVisibility pages_;
};

// Reads the current choice from the program-wide settings, as the dialog
// opens on it.
IndicationChoice readIndicationChoice(const IniFile& programSettings, bool previewShown);
// Writes the confirmed choice into the program-wide settings (the caller
// saves the file).
void writeIndicationChoice(IniFile& programSettings, const IndicationChoice& choice);

}  // namespace quillery::gui
