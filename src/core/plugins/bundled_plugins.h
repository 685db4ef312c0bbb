#pragma once
// The plug-ins that ship with the program live in the DLL folder beside the
// executable. When the program keeps its files elsewhere (an installation
// the user cannot write to, or $QUILLERY_HOME), the registry scans the
// program folder's DLL folder, so the shipped plug-ins are put there first.

#include "app/user_messages.h"

#include <QString>

namespace quillery {

// Copies each shipped plug-in and companion file that the user's plug-in
// folder lacks, and replaces a plug-in file older than the shipped one. A
// companion ".ini" the user has is never replaced: it holds their settings.
// Nothing happens when both folders are the same. A failure is reported
// with the file and the reason; the program goes on without that plug-in.
void ProvideBundledPlugins(const QString& bundledFolder, const QString& pluginFolder, UserMessages& messages);

// For the running program: the DLL folder beside its executable into its
// program folder's, when the program folder was found by itself (not set
// through $QUILLERY_HOME, whose user chooses the plug-ins in it).
void ProvideBundledPluginsForRunningProgram(const QString& pluginFolder, UserMessages& messages);

}  // namespace quillery
