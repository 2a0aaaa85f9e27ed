// TDocTabsPlacement: where the document tabs stand and whether they are shown.
#pragma once

// Where the document tabs (`HistoryTabs`) stand: "HistoryTabs.Position" 1 on top, 0 at the bottom, and whether
// they are shown. Hiding keeps the position, so showing them again puts them where they were asked last.
struct TDocTabsPlacement
{
    enum Position { Bottom = 0, Top = 1 };

    int position = Top;
    bool visible = true;

    void showOnTop();
    void showOnBottom();
    void hide() { visible = false; }
    bool topChecked() const { return visible && position == Top; }
    bool bottomChecked() const { return visible && position == Bottom; }
    bool hiddenChecked() const { return !visible; }
};
