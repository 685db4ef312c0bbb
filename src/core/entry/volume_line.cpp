/*
 * Builds the comma-text lines behind a hand-typed volume. It produces the line of a set of fields,
 * a title key that is compared across a save, a sibling volume's line with grouped items copied
 * from the form, and the save-time preparation. prepareVolumeForSave rewrites the fields in place
 * and then returns FormLineGet of them, so the form and the stored line show the same values.
 */
#include "entry/volume_line.h"

#include "collection/comma_text.h"
#include "collection/dates.h"
#include "collection/item_names.h"
#include "collection/record_line.h"
#include "entry/name_and_reading_forms.h"

namespace quillery {

QString FormLineGet(const VolumeFields& fields)
{
    return recordLineFromFields(fields, {.trimFields = true});
}

QString TitleKeyGet(const VolumeFields& fields)
{
    QString key;
    bool first = true;
    // Items are taken in kTitleIdentityItems order, with a comma before every field but the first.
    for (int item : kTitleIdentityItems) {
        if (!first)
            key += u',';
        first = false;
        QString value = fields[size_t(item)];
        // This is the same replacement FormLineGet makes, so only the trimming can differ between
        // this key and the stored values.
        value.replace(u'"', u'”').replace(u',', u'，');
        appendCommaTextField(key, value);
    }
    return key;
}

QString SiblingLineGet(const TBase& sibling, const VolumeFields& form, const TitleIdentity& identity)
{
    // Starts from the sibling's stored fields, so only its grouped identity items change;
    // FormLineGet then trims the result like any form line.
    VolumeFields fields = fieldsOfRecord(sibling);
    for (int item : kTitleIdentityItems)
        if (isGroupedItem(identity, item))
            fields[size_t(item)] = form[size_t(item)];
    return FormLineGet(fields);
}

QString trimmedOfControls(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    // Drops code units up to 32 (space and C0 controls): "\t Title \r" becomes "Title", and an
    // all-blank text becomes empty.
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString prepareVolumeForSave(VolumeFields& fields, const QString& marker, UserMessages& messages,
                             bool bulkRegistrationPageShown, bool formNamesAndReadings)
{
    // Only the title is trimmed in `fields`; the other values are trimmed just in the returned
    // line.
    fields[Item::Title] = trimmedOfControls(fields[Item::Title]);
    if (formNamesAndReadings)
        normaliseNamesAndReadings(fields);
    if (fields[Item::Volume].isEmpty())
        fields[Item::Volume] = marker;
    // Each entry of kDateYearItems is a year item, with its month at y + 1 and its day at y + 2;
    // the normalised triple is written back over all three.
    for (int y : kDateYearItems) {
        const TYMD stored = NormalizeDate({fields[size_t(y)], fields[size_t(y + 1)], fields[size_t(y + 2)]}, messages,
                                          bulkRegistrationPageShown);
        fields[size_t(y)] = stored.Y;
        fields[size_t(y + 1)] = stored.M;
        fields[size_t(y + 2)] = stored.D;
    }
    return FormLineGet(fields);
}

QString singleVolumeMarker(const QString& itemNamesPath)
{
    ItemNames names;
    // The item names file is read again on every call.
    names.LoadItemNames(itemNamesPath);
    return names.ItemDisplayName(u"BaseSub", 5);
}

}  // namespace quillery
