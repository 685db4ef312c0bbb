#include "entry/composition_reading.h"

#include "entry/readings.h"

#include <QList>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace quillery {
namespace {

// Converted: the composition shows kanji. Kana, Latin letters (of a kana
// on its way), digits and punctuation are what the user types.
bool hasKanji(QStringView text)
{
    for (char32_t c : text.toUcs4())
        if (QChar::script(c) == QChar::Script_Han)
            return true;
    return false;
}

bool hasKana(QStringView text)
{
    for (QChar c : text)
        if (isKanaText(QStringView(&c, 1)))
            return true;
    return false;
}

// fits[j]: `text` can read as reading[0, j) (each kana of the text at its
// place, every other character as at least one kana).
std::vector<bool> fittingLengths(QStringView text, QStringView reading)
{
    std::vector<bool> fits(size_t(reading.size()) + 1, false);
    fits[0] = true;
    for (QChar c : text) {
        std::vector<bool> next(fits.size(), false);
        const QStringView one(&c, 1);
        const QString kana = isKanaText(one) ? halfWidthKatakana(one) : QString();
        for (qsizetype j = 0; j < reading.size(); ++j) {
            if (!fits[size_t(j)])
                continue;
            if (!kana.isEmpty()) {
                if (reading.mid(j).startsWith(kana))
                    next[size_t(j + kana.size())] = true;
            } else {
                for (qsizetype k = j + 1; k <= reading.size(); ++k)
                    next[size_t(k)] = true;
            }
        }
        fits = std::move(next);
    }
    return fits;
}

// The reading of a commit that ended the composition, which read `typed`.
QString readingOf(QStringView committed, const QString& typed)
{
    if (typed.isEmpty() || isKanaText(committed))
        return readingOfCommit(committed, {});
    const std::vector<bool> fits = fittingLengths(committed, typed);
    // Fitting only the beginning of the kana: the first part of a conversion
    // whose rest the input method shows next. Its kana are added whole for
    // now; the rest takes its share back (CompositionReading::restOfCommit).
    const bool firstPart = std::find(fits.begin() + 1, fits.end() - 1, true) != fits.end() - 1;
    // A predicted candidate: the typed kana fit it nowhere, or they are only
    // the beginning of what the dictionary reads.
    const QString guess = dictionaryReading(committed);
    const bool predicted = (!fits.back() && !firstPart) || (guess.size() > typed.size() && guess.startsWith(typed));
    return readingOfCommit(committed, predicted ? QString() : typed);
}

// `typed` shared between the committed part and the rest of the
// composition; nothing when the share cannot be told.
std::optional<std::pair<QString, QString>> share(const QString& typed, QStringView committed, QStringView rest)
{
    if (typed.isEmpty())
        return std::nullopt;
    auto split = [&](qsizetype at) -> std::optional<std::pair<QString, QString>> {
        if (at <= 0 || at >= typed.size())
            return std::nullopt;
        return std::pair{typed.left(at), typed.mid(at)};
    };
    if (isKanaText(rest))
        if (const QString r = halfWidthKatakana(rest); typed.endsWith(r))
            return split(typed.size() - r.size());
    if (isKanaText(committed))
        if (const QString c = halfWidthKatakana(committed); typed.startsWith(c))
            return split(c.size());
    if (const QString c = dictionaryReading(committed); !c.isEmpty() && typed.startsWith(c))
        return split(c.size());
    if (const QString r = dictionaryReading(rest); !r.isEmpty() && typed.endsWith(r))
        return split(typed.size() - r.size());
    return std::nullopt;
}

}  // namespace

bool readingFits(QStringView text, QStringView reading)
{
    return fittingLengths(text, reading).back();
}

CompositionReading::Change CompositionReading::step(QStringView committed, QStringView preedit)
{
    if (!committed.isEmpty())
        return commit(committed, preedit);
    if (preedit.isEmpty()) {  // the composition ended or was dropped
        pending_.clear();
        restRead_ = false;
        return {};
    }
    // Right after a commit, kanji cannot have been typed: they are the rest
    // of the conversion. Kana can be the rest too, when they are the end of
    // the reading just added: a new composition starts with one character.
    if (!lastCommitted_.isEmpty() && hasKanji(preedit))
        return restOfCommit(preedit);
    const bool kanaRest = !lastCommitted_.isEmpty() && isKanaText(preedit) && preedit.size() >= 2
                          && lastReading_.endsWith(halfWidthKatakana(preedit));
    if (kanaRest)
        return restOfCommit(preedit);
    lastCommitted_.clear();
    lastReading_.clear();
    if (!hasKanji(preedit) && hasKana(preedit))
        pending_ = halfWidthKatakana(preedit);
    return {};
}

CompositionReading::Change CompositionReading::commit(QStringView committed, QStringView preedit)
{
    lastCommitted_.clear();
    lastReading_.clear();
    if (restRead_) {  // this text was read with the part committed before it
        restRead_ = !preedit.isEmpty();
        pending_.clear();
        return {};
    }
    if (preedit.isEmpty()) {
        const QString reading = readingOf(committed, pending_);
        pending_.clear();
        lastCommitted_ = committed.toString();
        lastReading_ = reading;
        return {{}, reading};
    }
    // A first part, the rest still in the composition.
    if (const auto parts = share(pending_, committed, preedit)) {
        pending_ = parts->second;
        return {{}, readingOfCommit(committed, parts->first)};
    }
    const QString reading = readingOf(committed, pending_);
    pending_.clear();
    restRead_ = !reading.isEmpty();
    return {{}, reading};
}

CompositionReading::Change CompositionReading::restOfCommit(QStringView rest)
{
    const QString typed = lastReading_;
    const QString committed = lastCommitted_;
    lastCommitted_.clear();
    lastReading_.clear();
    if (const auto parts = share(typed, committed, rest)) {
        pending_ = parts->second;
        return {parts->second, {}};
    }
    // The share cannot be told: the reading added stands for both parts.
    restRead_ = true;
    return {};
}

void CompositionReading::reset()
{
    pending_.clear();
    lastCommitted_.clear();
    lastReading_.clear();
    restRead_ = false;
}

}  // namespace quillery
