#pragma once
// The main window's keys in the program-wide Setting.ini: position, size,
// splitters, view modes of the detail and find lists, list colours, list font
// and the preview panel. Read once when the window is made and written back
// when it closes.

#include "settings/ini_file.h"
#include "settings/vcl_colors.h"

#include <QString>

namespace quillery {

// 1 small thumbnails, 2 large thumbnails, 3 user thumbnails, 4 plain list.
enum class ListViewMode { SmallThumbnails = 1, LargeThumbnails = 2, UserThumbnails = 3, PlainList = 4 };

enum class WindowShowState { Normal, Maximized, Minimized };

struct MainWindowSettings {
    int top = 40;
    int left = 40;
    int width = 755;
    int height = 600;
    bool maximized = false;
    int splitter01 = 145;    // left edge of the splitter right of the category tree
    int listViewBase = 170;  // height of the title list
    ListViewMode detailsView = ListViewMode::LargeThumbnails;
    ListViewMode findView = ListViewMode::PlainList;
    VclColor listColor = 0xFFFFFF;
    VclColor listOddColor = 0xFFFFFF;
    VclColor listEvenColor = 0xFFFFFF;
    VclColor listSelectColor = 16772846;
    QString fontName = QStringLiteral("ＭＳ Ｐゴシック");
    int fontSize = 9;
    int fontStyle = 0;  // 1 bold, 2 italic, 4 underline, 8 strike-out
    VclColor fontColor = 0;
    bool detailsPreview = true;
    int detailsPreviewWidth = 200;
};

// The view a stored ListViewDetailsIcon / ListViewFindIcon value stands for:
// an unknown value is the plain list; the find list has no user thumbnails.
ListViewMode detailsViewFromKey(int value);
ListViewMode findViewFromKey(int value);

MainWindowSettings ReadMainWindowSettings(const IniFile& ini);

// Writes the keys into `ini` (the caller saves it). A maximised or minimised
// window writes only MaxSize=1 of its placement, so the file keeps the last
// normal position and size.
void SaveMainWindowSettings(IniFile& ini, const MainWindowSettings& settings, WindowShowState state);

}  // namespace quillery
