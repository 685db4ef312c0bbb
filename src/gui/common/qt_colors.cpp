#include "common/qt_colors.h"

namespace quillery::gui {
namespace {

// The system colour indices of the toolkit and the palette roles that play
// the same part on this desktop.
QPalette::ColorRole roleOfSystemIndex(int index)
{
    switch (index) {
    case 1: case 3: case 4: return QPalette::Window;    // background, captions, menu
    case 5: return QPalette::Base;                        // window
    case 6: return QPalette::Mid;                         // window frame
    case 7: case 9: case 19: return QPalette::WindowText;  // menu text, caption text
    case 8: return QPalette::Text;                        // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;                     // button face
    case 16: return QPalette::Dark;                       // button shadow
    case 17: return QPalette::PlaceholderText;            // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;                      // button highlight
    case 21: return QPalette::Shadow;                     // 3D dark shadow
    case 22: return QPalette::Midlight;                   // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Base;
    }
}

}  // namespace

QColor toQColor(VclColor color, const QPalette& palette)
{
    if (color == kClNone || color == kClDefault)
        return {};
    if (isVclSystemColor(color))
        return palette.color(roleOfSystemIndex(int(color & 0xFF)));
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

}  // namespace quillery::gui
