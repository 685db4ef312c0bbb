// The settings-file reader on any bytes; what it read survives a save and a
// second read unchanged.

#include "fuzz_support.h"
#include "io/atomic_file.h"
#include "settings/ini_file.h"

using namespace quillery;

namespace {

// Keeps each section's keys and values as parallel lists, in the order they were read. The
// defaulted == compares all three lists element by element.
struct Snapshot {
    QStringList sections;
    QList<QStringList> keys;
    QList<QStringList> values;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const IniFile& ini)
{
    Snapshot s;
    s.sections = ini.sectionNames();
    for (const QString& section : s.sections) {
        QStringList keys = ini.keyNames(section), values;
        for (const QString& key : keys) {
            values.append(ini.readString(section, key));
            // These readers run only so that every value is parsed as an integer, a bool and a
            // color. Their results are not kept.
            ini.readInteger(section, key, -1);
            ini.readBool(section, key, false);
            ini.readColor(section, key, 0);
        }
        s.keys.append(keys);
        s.values.append(values);
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchFolder() + QStringLiteral("/Setting.ini");
    // Every input overwrites the same file, and an input that cannot be written is skipped.
    if (!writeFileAtomically(path, fuzz::bytesOf(data, size)))
        return 0;
    IniFile first(path);
    FUZZ_CHECK(first.loadError().isEmpty());
    const Snapshot read = snapshotOf(first);
    FUZZ_CHECK(first.save().ok);
    // The file is read again from disk after the save, so a loss or reordering of sections, keys
    // or values fails the check.
    const Snapshot reread = snapshotOf(IniFile(path));
    FUZZ_CHECK(reread == read);
    return 0;
}
