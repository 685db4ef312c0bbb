#pragma once
// List fonts are stored by name, often a Windows font this desktop lacks
// ("ＭＳ Ｐゴシック"). The stored name is kept; what is shown is the nearest
// installed Japanese font.

#include <QFont>
#include <QString>

namespace quillery::gui {

// The family to show for a stored font name: the name itself when installed,
// else an installed Japanese family of the same kind (fixed pitch or
// proportional, serif or sans-serif).
QString displayFamilyFor(const QString& storedName);

// A font from the stored name, size in points and style bits (1 bold,
// 2 italic, 4 underline, 8 strike-out).
QFont listFont(const QString& storedName, int pointSize, int styleBits);

}  // namespace quillery::gui
