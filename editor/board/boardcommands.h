// TBoardCommands: the notebook board's commands and keys, acting on the board's model.
#pragma once

#include "editor/board/boardcontext.h"
#include "platform/graphics/color32.h"

#include <Qt>
#include <functional>

class QFont;
class TmmObjectBase;

// Every command that changes the board marks the document modified and updates the view. Colours on the board
// are ARGB; colours chosen in the colour dialog become opaque.
class TBoardCommands
{
public:
    explicit TBoardCommands(TBoardContext context);

    // --- arranging, scattering, selecting ---
    void arrangeNow();
    void toggleAutoArrange();
    void scatterAll();
    void scatterSelected();
    void selectAll();
    // "Go To Item": the focused card's item becomes the shown one.
    void goToItem();
    void editComments();

    // --- the selected cards' look ---
    // Checked states of "Show Cell Title Header" and "Shadow": the focused card's.
    bool titleShownChecked() const;
    bool shadowChecked() const;
    void toggleTitle();
    void toggleShadow();
    // 0: no border; otherwise the border shown with that width.
    void setBorderWidth(int width);
    void setBorderColor(TColor32 color);
    void setBodyColor(TColor32 color);
    void setTitleColor(TColor32 color);
    // "Other Color": the colour dialog preset with the focused card's colour, then applied to the selected cards.
    void chooseBorderColor();
    void chooseBodyColor();
    void chooseTitleColor();
    // "Transparent" (needs a focused card).
    void transparentBody();
    void transparentTitle();
    void fitToThumbnail();
    // The selected cards' title font and its colour, for the formatting commands; nothing without a selection.
    void setTitleFont(const QFont &font);
    void setTitleFontColor(TColor color);

    // --- background ---
    void chooseBackgroundColor();
    void chooseBackgroundPicture();
    void clearBackgroundPicture();
    void setBackgroundMode(int mode);
    // Loads a picture file as the background (picture mode 0); false with a message when it does not decode.
    bool loadBackgroundPicture(const QString &fileName);

    // --- keys ---
    // Arrow keys move the selected cards; true when the key was one of them (it is consumed).
    bool mmKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Ctrl+Tab, Page Up/Down, Home, End and Enter; true when consumed.
    bool mmKeyUp(int key, Qt::KeyboardModifiers modifiers);

    bool hasSelection() const;
    bool hasFocusedCard() const;
    // Calls change for every selected card with its item (null when the outline has none), then repaints and marks
    // the board changed; nothing without a selection.
    void changeSelectedCards(const std::function<void(TmmObjectBase &, TOutlineItem *)> &change);

private:
    void forSelected(const std::function<void(TmmObjectBase &)> &change);
    void changed();
    void scatter(bool selectedOnly);
    int randomFrom(int count);
    std::optional<TColor32> askColor(TColor32 preset);
    void moveSelected(int dx, int dy);
    void followSelection();
    void selectOnly(TmmObjectBase *card);
    void backgroundChanged();

    TBoardContext m_context;
    // The title background colour the dialog showed last, kept for a dialog opened with no focused card.
    TColor32 m_lastTitleColor = 0xFFFFFFAA;
};
