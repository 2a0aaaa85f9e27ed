// TIconLibSettings: what the icon library dialog keeps between runs in the program's settings.
#pragma once

#include "dialogs/dialogplacement.h"
#include "dialogs/iconlib/iconlibrequest.h"

class AbstractRegistry;

struct TIconLibSettings
{
    static constexpr const char *Key = "Software\\Quillbox Pro 4\\IconLibForm";
    static constexpr int DefaultFolderPanelWidth = 180;

    TDialogPlacement placement;
    TIconLibPlace place;
    // "ExSplitter1.shrunken": the folder panel is collapsed.
    bool splitterShrunken = false;
    // "Panel2.width": the folder panel's width; while the panel is collapsed, the width it gets back.
    int folderPanelWidth = DefaultFolderPanelWidth;

    // The values that are present replace the defaults.
    static TIconLibSettings load(AbstractRegistry &registry);
    // The folder panel's width is written only while the panel is not collapsed.
    void save(AbstractRegistry &registry) const;
};
