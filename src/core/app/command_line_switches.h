#pragma once
// The start switches: "/i" hands a list of codes to the bulk lookup, "/f"
// with a value containing "isbn=" hands codes to the code search.

#include <QString>

namespace quillery {

enum class StartSwitchKind { None, BulkLookup, CodeSearch };

struct StartSwitch {
    StartSwitchKind kind = StartSwitchKind::None;
    QString codes;  // the text for the code list
};

// The switch name is compared without regard to case. For "/f" every
// lower-case "isbn=" is removed; a value without one asks for nothing.
StartSwitch interpretStartSwitch(const QString& name, const QString& value);

}  // namespace quillery
