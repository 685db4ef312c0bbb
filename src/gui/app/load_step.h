#pragma once
// The steps of the main load sequence, in the order they run.

#include <QString>

namespace quillery::gui {

enum class LoadStep {
    ResetState = 1,
    DisableSelectionCommands,
    OpenDataFolder,
    ShowDataFolder,
    PrepareFolderSettings,
    RegisterPlugins,
    LoadItemNames,
    ReadAcquisitionSettings,
    BuildListColumns,
    LoadCollection,
    ReadCategories,
    RestoreCategoryChooser,
    BuildCategoryTree,
    ReadPriceSettings,
    StartTotals,
    SetCaption,
};

constexpr int kLoadStepCount = int(LoadStep::SetCaption);

}  // namespace quillery::gui
