#pragma once
// Where the codes read in the scan window go: the entry form's code field
// (one code, then its lookup) or the bulk registration's code list (every
// new code).

#include <QStringList>

namespace quillery::gui {

class ScanTarget {
public:
    virtual ~ScanTarget() = default;
    // The bulk code list takes every code; the entry form one.
    virtual bool takesMany() const = 0;
    // Codes the target holds already: reading them again is a repeat.
    virtual QStringList codesAlready() const { return {}; }
    virtual void take(const QString& code) = 0;
    // What the window's title says the codes are read for.
    virtual QString purpose() const = 0;
};

}  // namespace quillery::gui
