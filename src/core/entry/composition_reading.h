#pragma once
// The kana reading of what an input method commits, followed through a whole
// conversion. The typed kana are the reading of the text they turn into, but
// only of that text: a conversion committed in parts (the first segment,
// then the rest) gives each part its share of the kana, and a candidate the
// input method predicted from the first few kana is longer than what was
// typed, so its reading comes from the dictionary instead.
//
// The input method reports each step as a commit and the composition left
// after it (QInputMethodEvent's commit and preedit strings). A commit of the
// first segment may come with the rest in the same step or, with some input
// methods, be followed by the rest in a step of its own; the reading already
// added for the whole is then taken back to the committed part's share.

#include <QString>
#include <QStringView>

namespace quillery {

class CompositionReading {
public:
    // What a step does to the kana field: take `retract` off its end (when
    // it still ends with it), then add `append`.
    struct Change {
        QString retract;
        QString append;
        bool operator==(const Change&) const = default;
    };

    Change step(QStringView committed, QStringView preedit);
    // The field was left: nothing carries over to the next one.
    void reset();

private:
    Change commit(QStringView committed, QStringView preedit);
    Change restOfCommit(QStringView rest);

    // The reading (half-width katakana) of the text in the composition, as
    // typed; empty when unknown.
    QString pending_;
    // Right after a commit that ended the composition: what it committed and
    // the reading it added, in case the input method shows the rest of the
    // conversion next.
    QString lastCommitted_;
    QString lastReading_;
    // The text still in the composition has had its reading added already
    // (the share of each part could not be told).
    bool restRead_ = false;
};

// True when `reading` (half-width katakana) can be the reading of `text`:
// each kana of the text stands at its place in the reading and every other
// character reads as at least one kana.
bool readingFits(QStringView text, QStringView reading);

}  // namespace quillery
