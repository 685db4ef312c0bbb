#pragma once
// Writing the main display settings of the dialog TfrmIndicationSet: the page
// switches (the category page's switch is never written) and the preview
// switch. The money options are in price_with_tax.h, reading the pages in
// settings/page_visibility.h.

#include "settings/ini_file.h"
#include "settings/page_visibility.h"

namespace quillery {

void writePageVisibility(IniFile& programSettings, const PageVisibility& pages);
void writePreviewShown(IniFile& programSettings, bool shown);

}  // namespace quillery
