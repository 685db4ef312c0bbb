#include "pocket/pocket_window.h"

#include "pocket/pocket_service.h"
#include "pocket/qr_picture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// The QR code's place is of one size, on or off, so the window keeps its
// layout: an address of the longest form (a home-network host and a token
// of 43 letters) needs 49 modules with the quiet zone.
constexpr int kQrSide = 270;
constexpr int kLargestModule = 6;

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QPushButton* button(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    // Enter in the port field applies the port; it must not press a button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

PocketWindow::PocketWindow(PocketService& service, QWidget* parent) : QDialog(parent), service_(service)
{
    setObjectName(QStringLiteral("frmPocket"));
    setWindowTitle(QStringLiteral("ポケット目録（スマートフォン）"));
    buildControls();
    connectControls();
    showState();
}

void PocketWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(
        QStringLiteral("スマートフォンのブラウザから蔵書を検索し、本を持っているかを確かめられます。見るだけで、蔵書は変わりません。"),
        this));

    chkEnabled = new QCheckBox(QStringLiteral("ポケット目録を公開する(&E)"), this);
    layout->addWidget(chkEnabled);

    auto* form = new QFormLayout;
    spnPort = new QSpinBox(this);
    spnPort->setRange(1, 65535);
    spnPort->setAccelerated(true);
    auto* portLabel = new QLabel(QStringLiteral("ポート(&P):"), this);
    portLabel->setBuddy(spnPort);
    form->addRow(portLabel, spnPort);

    rdoThisComputer = new QRadioButton(QStringLiteral("このパソコンだけ (127.0.0.1)(&L)"), this);
    rdoHomeNetwork = new QRadioButton(QStringLiteral("家庭内ネットワーク(&H)"), this);
    auto* networks = new QButtonGroup(this);
    networks->addButton(rdoThisComputer);
    networks->addButton(rdoHomeNetwork);
    auto* networkBox = new QVBoxLayout;
    networkBox->addWidget(rdoThisComputer);
    networkBox->addWidget(rdoHomeNetwork);
    // The two choices carry their own mnemonics: a mnemonic on this label
    // would click the first of them.
    auto* networkLabel = new QLabel(QStringLiteral("公開する範囲:"), this);
    networkLabel->setTextFormat(Qt::PlainText);
    form->addRow(networkLabel, networkBox);

    edtAddress = new QLineEdit(this);
    edtAddress->setReadOnly(true);
    // The whole address of the longest form shows at once.
    edtAddress->setMinimumWidth(
        edtAddress->fontMetrics().horizontalAdvance(QStringLiteral("http://192.168.100.100:65535/?token=")
                                                    + QString(43, u'n'))
            * 11 / 10);
    auto* addressLabel = new QLabel(QStringLiteral("アドレス(&A):"), this);
    addressLabel->setBuddy(edtAddress);
    form->addRow(addressLabel, edtAddress);
    layout->addLayout(form);

    lblQrCode = new QLabel(this);
    lblQrCode->setAlignment(Qt::AlignCenter);
    lblQrCode->setTextFormat(Qt::PlainText);
    lblQrCode->setFixedSize(kQrSide, kQrSide);
    lblQrCode->setAccessibleName(QStringLiteral("アドレスの QR コード"));
    layout->addWidget(lblQrCode, 0, Qt::AlignHCenter);
    layout->addWidget(plainLabel(
        QStringLiteral("スマートフォンのカメラで QR コードを読み取ると開きます。家庭内ネットワークを選ぶと、"
                       "同じネットワークにつながったスマートフォンから開けます。"),
        this));

    lblStatus = plainLabel(QString(), this);
    lblStatus->setObjectName(QStringLiteral("lblPocketStatus"));
    layout->addWidget(lblStatus);
    lblTokenNote = plainLabel(QString(), this);
    layout->addWidget(lblTokenNote);

    auto* buttons = new QHBoxLayout;
    btnNewToken = button(QStringLiteral("新しい合言葉を作る(&N)"), this);
    btnNewToken->setToolTip(QStringLiteral("アドレスの合言葉（トークン）を作り直します。前のアドレスは使えなくなります。"));
    btnClose = button(QStringLiteral("閉じる(&C)"), this);
    buttons->addWidget(btnNewToken);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
}

void PocketWindow::connectControls()
{
    connect(&service_, &PocketService::changed, this, &PocketWindow::showState);
    connect(chkEnabled, &QCheckBox::toggled, this, [this](bool on) { service_.setEnabled(on); });
    connect(spnPort, &QSpinBox::editingFinished, this, [this] { service_.setPort(spnPort->value()); });
    connect(rdoHomeNetwork, &QRadioButton::toggled, this, [this](bool on) { service_.setHomeNetwork(on); });
    connect(btnNewToken, &QPushButton::clicked, this, [this] { service_.makeNewToken(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

void PocketWindow::showState()
{
    const PocketSettings& settings = service_.settings();
    {
        const QSignalBlocker blockCheck(chkEnabled);
        const QSignalBlocker blockThis(rdoThisComputer);
        const QSignalBlocker blockHome(rdoHomeNetwork);
        chkEnabled->setChecked(service_.isRunning());
        (settings.homeNetwork ? rdoHomeNetwork : rdoThisComputer)->setChecked(true);
    }
    // The port being typed is left alone; it applies when the field is left.
    if (!spnPort->hasFocus())
        spnPort->setValue(settings.port);
    showAddress();
    lblStatus->setText(service_.status());
    QPalette palette = lblStatus->palette();
    palette.setColor(QPalette::WindowText, service_.statusIsFailure() ? QColor(Qt::red).darker(130)
                                                                          : this->palette().color(QPalette::WindowText));
    lblStatus->setPalette(palette);
    lblTokenNote->setText(service_.tokenNote());
    lblTokenNote->setVisible(!service_.tokenNote().isEmpty());
    growToFitNotes();
}

// Wrapped notes that arrive after the window is shown need more height than
// the window had; a top-level window does not grow for them by itself, and
// the rows would overlap the QR code.
void PocketWindow::growToFitNotes()
{
    layout()->activate();
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

void PocketWindow::showAddress()
{
    if (!service_.isRunning()) {
        edtAddress->clear();
        edtAddress->setPlaceholderText(QStringLiteral("（公開していません）"));
        lblQrCode->clear();
        lblQrCode->setText(QStringLiteral("公開すると、ここに QR コードが出ます。"));
        return;
    }
    const QString address = service_.pageAddress().toString(QUrl::FullyEncoded);
    edtAddress->setText(address);
    edtAddress->setCursorPosition(0);
    // Whole pixels a module keep the code sharp for the camera.
    const QImage probe = qrPicture(address, 1);
    const int module = probe.isNull() ? 1 : qBound(1, kQrSide / probe.width(), kLargestModule);
    lblQrCode->setPixmap(QPixmap::fromImage(qrPicture(address, module)));
}

}  // namespace quillery::gui
