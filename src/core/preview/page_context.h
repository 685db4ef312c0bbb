#pragma once
// The context a page of the current data folder is filled in, the same for
// the program and the command-line tool.

#include "preview/page_template.h"
#include "settings/program_paths.h"

namespace quillery {

// `names` must outlive the context.
PageContext pageContextFor(const ProgramPaths& paths, const QString& dataFolder, const ItemNames& names);

}  // namespace quillery
