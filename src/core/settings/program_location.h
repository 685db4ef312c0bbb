#pragma once
// Portable and installed copies. A portable copy keeps its files beside its
// executable: the build tree, or any folder holding the marker file
// kPortableMarker. An installed copy never does, even where it could write
// there; its files live in the user's data home (program_paths.h).

#include <QString>

namespace quillery {

// The file whose presence beside the executable makes a portable copy.
inline constexpr char kPortableMarker[] = "quillery-portable";

bool isPortableCopy(const QString& executableFolder);

// Where the plug-ins that ship with the program are: DLL/ beside the
// executable of a portable copy, else the installed plug-in folder
// (<prefix>/lib/quillery/DLL/ for <prefix>/bin/).
QString shippedPluginFolder(const QString& executableFolder);

}  // namespace quillery
