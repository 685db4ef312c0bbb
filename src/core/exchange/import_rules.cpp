/*
 * Reads the data folder's item names, settings file and three code tables once into an ImportRules
 * value from which every imported line is completed.
 */
#include "exchange/import_rules.h"

#include "collection/item_names.h"
#include "settings/ini_file.h"

namespace quillery {

ImportRules ImportRules::forDataFolder(const DataFolderPaths& paths)
{
    ImportRules rules;
    ItemNames names;
    names.LoadItemNames(paths.itemNames);
    rules.singleVolumeMarker = names.ItemDisplayName(u"BaseSub", 5);
    rules.editionName = names.itemCaption(Item::Edition);

    const IniFile settings(paths.settings);
    // Each read falls back to the member's current value, so a missing key keeps EntryDefaults'
    // own default.
    rules.entryDefaults.purchase = settings.readString(u"Entry", u"PurachaseSet", rules.entryDefaults.purchase);
    rules.entryDefaults.tax = settings.readString(u"Entry", u"TaxSet", rules.entryDefaults.tax);
    rules.entryDefaults.read = settings.readString(u"Entry", u"ReadSet", rules.entryDefaults.read);

    // The three code tables are passed in index order 0, 1, 2.
    rules.classification = ClassificationTables(paths.codeTables[0], paths.codeTables[1], paths.codeTables[2]);
    return rules;
}

}  // namespace quillery
