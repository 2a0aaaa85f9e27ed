// TOutlineViewOptions: the "&View" menu's switches of the outline's look.
#pragma once

// The window keeps these with its own settings; the outline reads them when it paints.
struct TOutlineViewOptions
{
    // Expand-button styles; each style command carries its style as its tag.
    enum ButtonStyle { ButtonNormal = 0, ButtonTriangles = 1, ButtonSquare = 2, ButtonDiamond = 3, ButtonDotty = 4 };

    bool showIcons = true;
    bool flagNextToName = false;
    bool horizontalGridLines = false;
    bool verticalGridLines = false;
    bool treeLines = true;
    int buttonStyle = ButtonNormal;

    // The one execute handler of the five button-style commands: a tag outside the styles changes nothing.
    void applyButtonStyleTag(int tag);
    bool buttonStyleChecked(int tag) const { return buttonStyle == tag; }
};
