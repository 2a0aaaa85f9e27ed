// The hints the note shows over a hyperlink (how to launch it, and where it leads) and over a picture.
#pragma once

#include "editor/links/hyperlinkrows.h"
#include "platform/richtext/richviewedit.h"

struct RichObject;

// The click that follows a link for the "HyperlinkClickMode" setting: 1 a click, 3 a double click, else Ctrl+click.
RichViewEdit::LinkClick LinkClickOfMode(int clickMode);
// "Left Click", "Double Click" or "Ctrl+LeftClick".
QString LinkClickWord(int clickMode);

// Adds to the hint ("short|long") how the link of that target is launched. With showItemName an internal link
// shows its item's name (and its anchor in parentheses) in place of the address.
void AddHyperlinkHint(
    QString &hint, const QString &target, int clickMode, bool showItemName, const TItemLookup &findItem);
// Adds the picture's file name, size and kind: "photo.jpg (Width: 20  Height: 10  Type: jpegimage)".
void AddPictureHint(QString &hint, const RichObject &picture);
