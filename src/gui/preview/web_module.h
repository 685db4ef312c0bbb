#pragma once
// Finds and loads the browser module (preview/web_view.h) when the first
// browser pane is shown. An installed copy has it in <prefix>/lib/quillery,
// a build tree in <build>/lib/quillery: both beside the program's bin folder.

#include "preview/web_view.h"

#include <QString>

namespace quillery::gui {

struct WebModule {
    MakeWebView make = nullptr;  // null when the module could not be loaded
    QString error;               // then why, in Japanese, naming the file
};

// Loads the module once; a failure is tried again at the next call.
WebModule loadWebModule();

// The module's file.
QString webModuleFile();
// Tests load the module from another file (empty: the usual one again).
void setWebModuleFileForTests(const QString& file);

}  // namespace quillery::gui
