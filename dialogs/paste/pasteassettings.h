// TPasteAsSettings: what the Paste-As dialog keeps between runs.
#pragma once

#include "dialogs/dialogplacement.h"

class AbstractRegistry;

struct TPasteAsSettings
{
    static constexpr const char *Key = "Software\\Quillbox Pro 4\\PasteAsForm";

    TDialogPlacement placement;
    bool showPreview = true;
    bool progressiveEncoding = true;
    int compressionQuality = 75; // 1 to 100
    int lastChosenFormat = -1; // the kind, -1 for none

    // The values that are present replace the defaults.
    static TPasteAsSettings load(AbstractRegistry &registry);
    void save(AbstractRegistry &registry) const;
};
