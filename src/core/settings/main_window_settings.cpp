/*
 * Maps MainWindowSettings to keys in three sections: "Main Setting" holds placement, splitters,
 * view modes and the preview panel; "Main" holds the list colours; "Font" holds the list font.
 * Every read passes the struct's current field as the default, so a missing or unparsable key
 * keeps the initial value from MainWindowSettings. Saving only changes the IniFile in memory.
 */
#include "settings/main_window_settings.h"

namespace quillery {
namespace {

const QString kMain = QStringLiteral("Main Setting");
const QString kColors = QStringLiteral("Main");
const QString kFont = QStringLiteral("Font");

void readPlacement(const IniFile& ini, MainWindowSettings& s)
{
    // The key is spelled "TOP" here and "Left" below; IniFile compares names without regard to
    // case, so either spelling in the file matches.
    s.top = ini.readInteger(kMain, u"TOP", s.top);
    s.left = ini.readInteger(kMain, u"Left", s.left);
    s.width = ini.readInteger(kMain, u"Width", s.width);
    s.height = ini.readInteger(kMain, u"Height", s.height);
    s.maximized = ini.readBool(kMain, u"MaxSize", s.maximized);
}

void readColorsAndFont(const IniFile& ini, MainWindowSettings& s)
{
    s.listColor = ini.readColor(kColors, u"Color", s.listColor);
    s.listOddColor = ini.readColor(kColors, u"ListOddColor", s.listOddColor);
    s.listEvenColor = ini.readColor(kColors, u"ListEvenColor", s.listEvenColor);
    s.listSelectColor = ini.readColor(kColors, u"ListSelectColor", s.listSelectColor);
    s.fontStyle = ini.readInteger(kFont, u"Style", s.fontStyle);
    s.fontName = ini.readString(kFont, u"Name", s.fontName);
    s.fontSize = ini.readInteger(kFont, u"Size", s.fontSize);
    s.fontColor = ini.readColor(kFont, u"Color", s.fontColor);
}

void writePlacement(IniFile& ini, const MainWindowSettings& s, WindowShowState state)
{
    // Minimised counts as not normal too, so a window closed while minimised is stored with
    // MaxSize=1, as if it had been maximised.
    if (state != WindowShowState::Normal) {
        ini.writeInteger(kMain, u"MaxSize", 1);
        return;
    }
    ini.writeInteger(kMain, u"TOP", s.top);
    ini.writeInteger(kMain, u"Left", s.left);
    ini.writeInteger(kMain, u"Width", s.width);
    ini.writeInteger(kMain, u"Height", s.height);
    ini.writeInteger(kMain, u"MaxSize", 0);
}

void writeColorsAndFont(IniFile& ini, const MainWindowSettings& s)
{
    ini.writeColor(kColors, u"Color", s.listColor);
    ini.writeColor(kColors, u"ListOddColor", s.listOddColor);
    ini.writeColor(kColors, u"ListEvenColor", s.listEvenColor);
    ini.writeColor(kColors, u"ListSelectColor", s.listSelectColor);
    ini.writeString(kFont, u"Name", s.fontName);
    ini.writeInteger(kFont, u"Size", s.fontSize);
    ini.writeInteger(kFont, u"Style", s.fontStyle);
    ini.writeColor(kFont, u"Color", s.fontColor);
}

}  // namespace

ListViewMode detailsViewFromKey(int value)
{
    // Values 1 to 3 map straight onto the enumerators. Everything else, including 4 itself and
    // values such as 0 or 7, becomes PlainList.
    if (value >= 1 && value <= 3)
        return ListViewMode(value);
    return ListViewMode::PlainList;
}

ListViewMode findViewFromKey(int value)
{
    // The value 3 (user thumbnails) is refused here, so a find list stored with 3 opens as the
    // plain list.
    if (value == 1 || value == 2)
        return ListViewMode(value);
    return ListViewMode::PlainList;
}

MainWindowSettings ReadMainWindowSettings(const IniFile& ini)
{
    MainWindowSettings s;
    readPlacement(ini, s);
    s.splitter01 = ini.readInteger(kMain, u"Splitter01", s.splitter01);
    s.listViewBase = ini.readInteger(kMain, u"ListViewBase", s.listViewBase);
    // The enum default is passed as its number; whatever comes back, valid or not, is then mapped
    // through detailsViewFromKey.
    s.detailsView = detailsViewFromKey(ini.readInteger(kMain, u"ListViewDetailsIcon", int(s.detailsView)));
    s.findView = findViewFromKey(ini.readInteger(kMain, u"ListViewFindIcon", int(s.findView)));
    readColorsAndFont(ini, s);
    s.detailsPreview = ini.readBool(kMain, u"DetailsPreview", s.detailsPreview);
    s.detailsPreviewWidth = ini.readInteger(kMain, u"DetailsPreviewWidth", s.detailsPreviewWidth);
    return s;
}

void SaveMainWindowSettings(IniFile& ini, const MainWindowSettings& s, WindowShowState state)
{
    writePlacement(ini, s, state);
    ini.writeInteger(kMain, u"Splitter01", s.splitter01);
    ini.writeInteger(kMain, u"ListViewBase", s.listViewBase);
    // Passing the field through the same mapping before writing means the file only ever gets a
    // value that reads back unchanged. For example, a findView of UserThumbnails is written as 4.
    ini.writeInteger(kMain, u"ListViewDetailsIcon", int(detailsViewFromKey(int(s.detailsView))));
    ini.writeInteger(kMain, u"ListViewFindIcon", int(findViewFromKey(int(s.findView))));
    writeColorsAndFont(ini, s);
    ini.writeBool(kMain, u"DetailsPreview", s.detailsPreview);
    ini.writeInteger(kMain, u"DetailsPreviewWidth", s.detailsPreviewWidth);
}

}  // namespace quillery
