// TItemMarksPrompts: the flag-marker dialog and the icon library as the window runs them; scripted in tests.
#pragma once

#include "dialogs/flagmarkers/flagmarkersform.h"
#include "dialogs/iconlib/iconlibrequest.h"

#include <QByteArray>
#include <optional>
#include <vector>

struct TItemMarksPrompts
{
    virtual ~TItemMarksPrompts() = default;
    // The markers as saved; nothing when the dialog was cancelled.
    virtual std::optional<std::vector<TvFlags>> editFlagMarkers(const TFlagMarkersRequest &request) = 0;
    // The chosen icon as the bytes of an icon file; nothing when cancelled or when no icon was chosen.
    virtual std::optional<QByteArray> chooseIconFromLibrary(TIconLibRequest &request) = 0;
};
