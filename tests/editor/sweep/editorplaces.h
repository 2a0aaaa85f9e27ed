// The places of the editor window where the keyboard focus can rest, each with the way a user takes the focus
// there and the keys whose effect there is known.
#pragma once

#include "support/sweep/sweepsteps.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TMainEditor;
class QWidget;

struct EditorPlace
{
    QString name;
    // Takes the focus there as a user does (a click on the item in the outline, then on the place); false when
    // the place cannot be reached.
    std::function<bool(TMainEditor &)> enter;
    // The focus rests there now.
    std::function<bool(TMainEditor &)> holds;
    // The keys whose effect there the program's behaviour fixes.
    std::function<QList<KeyEffect>(TMainEditor &)> effects = [](TMainEditor &) { return QList<KeyEffect> {}; };
    // The place is a modal dialog: it is opened once and its keys pressed inside its own loop.
    bool modal = false;
};

QList<EditorPlace> editorPlaces();
QStringList editorPlaceNames();
