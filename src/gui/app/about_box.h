#pragma once
// TfrmVersion: product name, version and the maker's home page.

#include <QDialog>

namespace quillery::gui {

inline const QString kProgramVersion = QStringLiteral("4.6.20");

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const QString& homePage, QWidget* parent = nullptr);
};

}  // namespace quillery::gui
