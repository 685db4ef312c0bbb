#pragma once
// The plug-ins that ship with the program live in DLL/ beside the executable
// of a portable copy, or in the installed plug-in folder. When the program
// keeps its files elsewhere (an installed copy: the user's data home; or
// $QUILLERY_HOME), the registry scans the program folder's DLL/, so the
// shipped plug-ins are put there first.

#include "app/user_messages.h"

#include <QString>

namespace quillery {

// Copies each shipped plug-in and companion file that the user's plug-in
// folder lacks, and replaces a plug-in file older than the shipped one. A
// companion ".ini" the user has is never replaced: it holds their settings.
// Nothing happens when both folders are the same. A failure is reported
// with the file and the reason; the program goes on without that plug-in.
void ProvideBundledPlugins(const QString& bundledFolder, const QString& pluginFolder, UserMessages& messages);

// The shipped plug-ins of the copy whose executable is in executableFolder
// into its program folder's DLL/. A folder set through $QUILLERY_HOME gets
// them while it has no DLL/ yet; once it has one, its user chooses the
// plug-ins in it.
void ProvideShippedPlugins(const QString& executableFolder, const QString& pluginFolder, UserMessages& messages);
// The same for the running program.
void ProvideBundledPluginsForRunningProgram(const QString& pluginFolder, UserMessages& messages);

}  // namespace quillery
