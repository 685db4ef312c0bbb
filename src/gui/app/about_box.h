#pragma once
// TfrmVersion: product name, version and the maker's home page.

#include "app/program_version.h"

#include <QDialog>

namespace quillery::gui {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const QString& homePage, QWidget* parent = nullptr);
};

}  // namespace quillery::gui
