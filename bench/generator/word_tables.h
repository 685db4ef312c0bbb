#pragma once
// The vocabulary synthetic volumes are made of: words with their kana
// readings, people, publishers with their labels, and the fixed choices of
// the entry form.

#include <QStringView>

namespace quillery::bench {

struct Reading {
    QStringView text;
    QStringView kana;
};

struct Publisher {
    QStringView name;
    QStringView labels[3];
    int isbnPrefix;  // the publisher part of its ISBNs (after "978-4-")
};

extern const Reading kTitleWords[48];
extern const Reading kTitleJoints[4];
extern const Reading kFamilyNames[32];
extern const Reading kGivenNames[32];
extern const Publisher kPublishers[12];
extern const QStringView kGenres[10];
extern const QStringView kSizes[6];
extern const QStringView kTaxTexts[7];
extern const QStringView kShelves[8];
extern const QStringView kBorrowers[5];
extern const QStringView kSubTitles[10];
extern const QStringView kMemoLines[12];
extern const QStringView kNotes[10];
extern const QStringView kVolumeWords[5];

}  // namespace quillery::bench
