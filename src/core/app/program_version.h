#pragma once
// The program's version: shown in the about box, given to plug-ins in their
// list of installed plug-ins, and named in every request to a web service.

#include <QString>

namespace quillery {

inline const QString kProgramVersion = QStringLiteral("4.6.20");

}  // namespace quillery
