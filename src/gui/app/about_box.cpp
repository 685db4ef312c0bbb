/*
 * Builds the version dialog entirely in its constructor: the window icon at 64 pixels beside a
 * column of product name, kind, version and an optional home-page link, above a single close
 * button. The close button is the default button and accepts the dialog, so Enter closes it too.
 */
#include "app/about_box.h"

#include "preview/web_link.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillery::gui {

AboutBox::AboutBox(const QString& homePage, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVersion"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QGuiApplication::windowIcon().pixmap(64, 64));
    auto* product = new QLabel(QStringLiteral("Quillery"), this);
    QFont big = product->font();
    // Bold at 1.6 times the default size; a 9-point font becomes 14.4 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    product->setFont(big);
    auto* kind = new QLabel(QStringLiteral("【蔵書管理ソフト】"), this);
    auto* version = new QLabel(QStringLiteral("Version ") + kProgramVersion, this);
    version->setObjectName(QStringLiteral("lblVersion"));
    // The home page only when one is set and is a web address: no line
    // rather than an address that leads nowhere.
    const QString address = webLink(homePage);
    QLabel* link = nullptr;
    if (!address.isEmpty()) {
        // The escaped address fills both the href and the visible text, since the label renders
        // rich text.
        link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()), this);
        link->setObjectName(QStringLiteral("lblHomePage"));
        link->setTextFormat(Qt::RichText);
        // A click opens the address in the desktop's browser instead of emitting linkActivated.
        link->setOpenExternalLinks(true);
    }
    auto* close = new QPushButton(QStringLiteral("閉じる(&X)"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    // `link` is null when there is no address; the loop skips it, so the column has one line
    // fewer.
    for (QWidget* w : std::initializer_list<QWidget*>{product, kind, version, link})
        if (w)
            texts->addWidget(w);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

}  // namespace quillery::gui
