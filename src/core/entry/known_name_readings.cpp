#include "entry/known_name_readings.h"

namespace quillery {
namespace {

// Well-known authors whose names MeCab's dictionaries read otherwise
// (checked against UniDic and IPAdic; their guesses in the comments).
constexpr KnownNameReading kNames[] = {
    {u"東野圭吾", u"ヒガシノケイゴ"},      // トウノケイゴ
    {u"辻村深月", u"ツジムラミヅキ"},      // ミズキ
    {u"森見登美彦", u"モリミトミヒコ"},    // ノボルヨシヒコ
    {u"有川浩", u"アリカワヒロ"},          // ヒロシ
    {u"道尾秀介", u"ミチオシュウスケ"},    // ドウビヒデユキ
    {u"桐野夏生", u"キリノナツオ"},        // ナツキ
    {u"高村薫", u"タカムラカオル"},        // コウムラ
    {u"北方謙三", u"キタカタケンゾウ"},    // キタガタ
    {u"百田尚樹", u"ヒャクタナオキ"},      // モモタ
    {u"町田康", u"マチダコウ"},            // ヤスシ
};

}  // namespace

std::span<const KnownNameReading> knownNameReadings()
{
    return kNames;
}

}  // namespace quillery
