// The documents a window starts from: a new data document, the one-note document of a reset, default flags.
#pragma once

#include "document/outlinedocument.h"
#include "editor/modes/editormode.h"

#include <QByteArray>
#include <optional>

// A new data document: notebook "Notebook 1" with the note "Note 1", each with the next id and created now; the
// note takes templateContent (the default note template's RVF) when there is one. Publication settings as for a
// new document, the ten default flag markers, the outline font of the settings.
TOutlineDocument NewDataDocument(const TOutlineFontRecord &treeFont, const std::optional<QByteArray> &templateContent);
// The document a window mode starts with: one top-level item of the mode's name, kind and picture, focused (a
// drawing starts as an empty drawing).
TOutlineDocument ModeDocument(const TEditorMode &mode, const TOutlineFontRecord &treeFont);
// DefaultFlagMarkers: "Flag 1" .. "Flag 10" with the pictures 1 .. 10 and the ids tick + 1 .. tick + 10, kept
// positive and apart (NewFlagId).
std::vector<TvFlags> DefaultFlagMarkers(qint64 tickCount);
