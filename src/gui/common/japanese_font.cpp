/*
 * Maps a stored font name to an installed family. The name itself is used when it is installed;
 * otherwise the Japanese family scoring highest for the same fixed-pitch and serif kind is chosen,
 * and among tied families the first wins. listFont builds the font from that family, the size and
 * the style bits.
 */
#include "common/japanese_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace quillery::gui {
namespace {

bool looksFixedPitch(const QString& name)
{
    // "ＭＳ ゴシック" is the fixed-pitch face, "ＭＳ Ｐゴシック" the proportional one.
    const bool proportional = name.contains(u'Ｐ') || name.contains(QStringLiteral("P"), Qt::CaseSensitive)
                           || name.contains(QStringLiteral("UI"));
    return !proportional && (name.contains(QStringLiteral("ゴシック")) || name.contains(QStringLiteral("明朝"))
                             || name.contains(QStringLiteral("Mono"), Qt::CaseInsensitive));
}

bool looksSerif(const QString& name)
{
    return name.contains(QStringLiteral("明朝")) || name.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive)
        || name.contains(QStringLiteral("Serif"), Qt::CaseInsensitive);
}

int closeness(const QString& candidate, bool fixedPitch, bool serif)
{
    // Each candidate scores 0 to 5: 2 for a matching pitch, 2 for a matching serif kind and 1 for
    // "JP". Against "ＭＳ Ｐ明朝", a proportional serif family with "JP" in its name scores 5.
    int score = 0;
    if (QFontDatabase::isFixedPitch(candidate) == fixedPitch
        || candidate.contains(QStringLiteral("Mono"), Qt::CaseInsensitive) == fixedPitch)
        score += 2;
    if (looksSerif(candidate) == serif)
        score += 2;
    if (candidate.contains(QStringLiteral("JP")))
        score += 1;
    return score;
}

}  // namespace

QString displayFamilyFor(const QString& storedName)
{
    if (QFontDatabase::families().contains(storedName, Qt::CaseInsensitive))
        return storedName;
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    const bool fixedPitch = looksFixedPitch(storedName);
    const bool serif = looksSerif(storedName);
    QString best;
    int bestScore = -1;
    for (const QString& family : japanese) {
        const int score = closeness(family, fixedPitch, serif);
        if (score > bestScore) {
            best = family;
            bestScore = score;
        }
    }
    // When there are no Japanese families, best stays empty and the system's general font is used.
    return best.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : best;
}

QFont listFont(const QString& storedName, int pointSize, int styleBits)
{
    QFont font(displayFamilyFor(storedName));
    // A size of 0 or less keeps the font's default size.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(styleBits & 1);
    font.setItalic(styleBits & 2);
    font.setUnderline(styleBits & 4);
    font.setStrikeOut(styleBits & 8);
    return font;
}

}  // namespace quillery::gui
