#include "plugins/plugin_record.h"

#include "collection/comma_text.h"
#include "collection/item_numbers.h"
#include "collection/record_line.h"
#include "entry/entry_items.h"
#include "entry/name_and_reading_forms.h"

namespace quillery {

PluginRecord checkPluginRecord(QStringView text)
{
    PluginRecord checked;
    if (text.trimmed().isEmpty())
        return checked;
    checked.kind = PluginRecord::Kind::Refused;
    if (text.contains(u'\r') || text.contains(u'\n')) {
        checked.reason = QStringLiteral("1件のデータが複数の行に分かれています");
        return checked;
    }
    const qsizetype fields = forEachCommaTextField(text, [](qsizetype, QStringView) { return true; });
    if (fields < kMinimumLineFields) {
        checked.reason = QStringLiteral("項目が足りません（%1項目、%2項目以上が必要です）").arg(fields).arg(kMinimumLineFields);
        return checked;
    }
    if (fields > kLineColumns) {
        // A blank or a comma in an unquoted value splits it: every value
        // after it has moved one column on.
        checked.reason = QStringLiteral("項目が多すぎます（%1項目、%2項目まで）。区切りがずれています").arg(fields).arg(kLineColumns);
        return checked;
    }
    if (!ParseRecordLine(0, checked.record, text)) {
        checked.reason = QStringLiteral("データの形式が正しくありません");
        return checked;
    }
    // The volume as the collection will hold it once the line is written
    // there (the writer replaces ASCII quotes and commas for good), with the
    // names and readings in the form typed ones take.
    VolumeFields formed = fieldsOfRecord(checked.record);
    normaliseNamesAndReadings(formed);
    checked.line = recordLineFromFields(formed);
    ParseRecordLine(0, checked.record, checked.line);
    checked.kind = PluginRecord::Kind::Record;
    return checked;
}

QString refusedRecordsText(const QStringList& entries, int most)
{
    QString text = entries.mid(0, most).join(QStringLiteral("\r\n"));
    if (entries.size() > most)
        text += QStringLiteral("\r\nほか%1件").arg(entries.size() - most);
    return text;
}

}  // namespace quillery
