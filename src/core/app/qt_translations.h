#pragma once
// Qt's own Japanese texts (qtbase_ja.qm of the Qt installation): the desktop
// program's standard buttons and dialogs, the command-line tool's option
// parser ("使い方:", "オプション:", "'--x' は未知のオプションです。").

#include <QCoreApplication>

namespace quillery {

// Loads qtbase_ja from Qt's translations folder into `app`. False when the
// file is missing (Qt then speaks English); `folder` names where it looked.
bool installQtJapaneseTranslations(QCoreApplication& app, QString* folder = nullptr);

}  // namespace quillery
