#pragma once
// The list of installed plug-ins a plug-in can ask for: the host itself
// first, then every registered plug-in, one per line.

#include "io/atomic_file.h"
#include "plugins/plugin_registry.h"

namespace quillery {

// The host's own description, registry entry 0 of the list.
TDLLSet hostDescription();

// Writes display name, author, version and file name of each entry 0..n in
// comma text (double quotes and commas turned into their full-width forms),
// CP932, CR LF. The old file is deleted first.
WriteResult writePluginList(const PluginRegistry& registry, const QString& path);

}  // namespace quillery
