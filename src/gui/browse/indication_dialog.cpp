/*
 * Builds the main display settings dialog, which has a tab per page with its visibility box, a
 * preview box, and two money rows: which price the totals add up and how tax is rounded. The
 * constructor creates the widgets, then showChoice fills them from an IndicationChoice. choice()
 * reads them back onto the page visibility kept from opening, so any PageVisibility fields the
 * dialog has no box for come back unchanged. readIndicationChoice and writeIndicationChoice move a
 * choice to and from the program settings, and writing keeps the stored rounding when the choice
 * carries none.
 */
#include "browse/indication_dialog.h"
#include "common/dialog_buttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// Stored tax-rounding codes, in the same order as rdoRound and the captions built in
// buildMoneyRows, so index i of one matches index i of the other.
const char* const kRoundings[3] = {"4-5", "-", "1-9"};

// Puts the content, then the optional extra widget, at the top of a new tab page; the trailing
// stretch keeps them from spreading down the page.
QWidget* tabWith(QWidget* parent, QWidget* content, QWidget* extra = nullptr)
{
    auto* tab = new QWidget(parent);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(content);
    if (extra)
        layout->addWidget(extra);
    layout->addStretch(1);
    return tab;
}

}  // namespace

// pages_ keeps the whole opening PageVisibility so that choice() can start from it rather than
// from defaults.
IndicationDialog::IndicationDialog(const IndicationChoice& current, const ItemNames& names, QWidget* parent)
    : QDialog(parent), pages_(current.pages)
{
    setObjectName(QStringLiteral("frmIndicationSet"));
    setWindowTitle(QStringLiteral("メイン表示設定"));
    chkPreview = new QCheckBox(QStringLiteral("プレビューを表示する"), this);
    chkPreview->setObjectName(QStringLiteral("chkPreview"));

    QDialogButtonBox* buttons = addOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildPageTabs());
    layout->addWidget(chkPreview);
    layout->addWidget(buildMoneyRows(names));
    layout->addWidget(buttons);
    // Must run after both builders, because it sets widgets they create.
    showChoice(current);
}

QWidget* IndicationDialog::buildPageTabs()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl"));
    auto check = [this](const QString& name) {
        auto* box = new QCheckBox(QStringLiteral("このタブを表示する"), this);
        box->setObjectName(name);
        return box;
    };
    // The three page boxes share one caption; only their object names tell them apart.
    chkDataDir = check(QStringLiteral("chkDataDir"));
    chkFind = check(QStringLiteral("chkFind"));
    chkAllSave = check(QStringLiteral("chkAllSave"));
    chkDetails = new QCheckBox(QStringLiteral("詳細一覧を表示する"), this);
    chkDetails->setObjectName(QStringLiteral("chkDetails"));
    tabs->addTab(tabWith(tabs, chkDataDir), QStringLiteral("ﾃﾞｰﾀﾌｫﾙﾀﾞ"));
    // The category tab has no visibility box, only a label saying it is required, plus the box for
    // the detail list.
    tabs->addTab(tabWith(tabs, new QLabel(QStringLiteral("このタブの表示は必須です。変更できません。"), this), chkDetails),
                 QStringLiteral("ｶﾃｺﾞﾘｰ"));
    tabs->addTab(tabWith(tabs, chkFind), QStringLiteral("検索"));
    tabs->addTab(tabWith(tabs, chkAllSave), QStringLiteral("一括登録"));
    // The dialog opens on the category tab, index 1.
    tabs->setCurrentIndex(1);
    return tabs;
}

QWidget* IndicationDialog::buildMoneyRows(const ItemNames& names)
{
    auto* box = new QGroupBox(this);
    auto* grid = new QVBoxLayout(box);

    auto* sumRow = new QHBoxLayout;
    // The captions of items 22 and 24 label the two sum choices; the same numbers are what
    // sumMoney stores.
    rdoListPrice = new QRadioButton(names.itemCaption(22), box);
    rdoPurchasePrice = new QRadioButton(names.itemCaption(24), box);
    chkPurchase = new QCheckBox(QStringLiteral("購入以外も合計"), box);
    // The button group makes the two price buttons exclusive, so exactly one can be ticked once
    // showChoice has set one.
    auto* sumGroup = new QButtonGroup(box);
    sumGroup->addButton(rdoListPrice);
    sumGroup->addButton(rdoPurchasePrice);
    sumRow->addWidget(new QLabel(QStringLiteral("合計金額計算"), box));
    sumRow->addWidget(rdoListPrice);
    sumRow->addWidget(rdoPurchasePrice);
    sumRow->addWidget(chkPurchase);
    sumRow->addStretch(1);

    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(new QLabel(names.itemCaption(23) + QStringLiteral("計算"), box));
    auto* taxGroup = new QButtonGroup(box);
    const QString captions[3] = {QStringLiteral("四捨五入"), QStringLiteral("切捨て"), QStringLiteral("切上げ")};
    // One button per kRoundings entry, in the same order, all in an exclusive group.
    for (int i = 0; i < 3; ++i) {
        rdoRound[i] = new QRadioButton(captions[i], box);
        taxGroup->addButton(rdoRound[i]);
        taxRow->addWidget(rdoRound[i]);
    }
    taxRow->addStretch(1);
    grid->addLayout(sumRow);
    grid->addLayout(taxRow);
    return box;
}

// Any sumMoney other than 22 shows as the purchase price, so 24 and an unknown value look the
// same.
void IndicationDialog::showChoice(const IndicationChoice& current)
{
    chkDataDir->setChecked(current.pages.dataFolders);
    chkFind->setChecked(current.pages.find);
    chkAllSave->setChecked(current.pages.bulk);
    chkDetails->setChecked(current.pages.details);
    chkPreview->setChecked(current.preview);
    (current.money.sumMoney == 22 ? rdoListPrice : rdoPurchasePrice)->setChecked(true);
    chkPurchase->setChecked(current.money.countAll);
    // A stored code matching none of kRoundings leaves all three buttons unticked, and choice()
    // then returns an empty rounding.
    for (int i = 0; i < 3; ++i)
        rdoRound[i]->setChecked(current.money.taxReckon == QLatin1String(kRoundings[i]));
}

IndicationChoice IndicationDialog::choice() const
{
    IndicationChoice c;
    c.pages = pages_;
    c.pages.dataFolders = chkDataDir->isChecked();
    c.pages.find = chkFind->isChecked();
    c.pages.bulk = chkAllSave->isChecked();
    c.pages.details = chkDetails->isChecked();
    c.preview = chkPreview->isChecked();
    // Maps the buttons back to item numbers: list price gives 22, otherwise 24.
    c.money.sumMoney = rdoListPrice->isChecked() ? 22 : 24;
    c.money.countAll = chkPurchase->isChecked();
    // A stored rounding the dialog does not offer stays as it was until the
    // user picks one.
    c.money.taxReckon = QString();
    for (int i = 0; i < 3; ++i)
        if (rdoRound[i]->isChecked())
            c.money.taxReckon = QLatin1String(kRoundings[i]);
    return c;
}

// Page visibility and money come from the settings, but whether the preview shows is passed in by
// the caller.
IndicationChoice readIndicationChoice(const IniFile& programSettings, bool previewShown)
{
    IndicationChoice c;
    c.pages = readPageVisibility(programSettings);
    c.preview = previewShown;
    c.money = readMoneySettings(programSettings);
    return c;
}

void writeIndicationChoice(IniFile& programSettings, const IndicationChoice& choice)
{
    writePageVisibility(programSettings, choice.pages);
    writePreviewShown(programSettings, choice.preview);
    MoneySettings money = choice.money;
    // An empty rounding means no button was ticked, so the stored value is read back and
    // rewritten. For example, a stored code the dialog does not offer shows no tick, choice()
    // returns empty, and the same code is written again.
    if (money.taxReckon.isEmpty())
        money.taxReckon = readMoneySettings(programSettings).taxReckon;
    writeMoneySettings(programSettings, money);
}

}  // namespace quillery::gui
