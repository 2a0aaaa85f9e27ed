// TzarnScrollableControl: the base of the program's trees and lists, scrolled with two themed range bars.
#pragma once

#include <QTreeView>

class TzarnPanel;

// The bars lie inside the tree's border along the right and bottom edges of its client area; a bar alone
// runs the full length of its edge, and where both show a corner panel in the theme's face fills the square
// between them. Bars and corner read the theme when they paint; ApplyThemeColors repaints them after a
// change of theme.
class TzarnScrollableControl : public QTreeView
{
    Q_OBJECT

public:
    // Pixels an arrow of either bar scrolls.
    static constexpr int ArrowStepPixels = 8;

    explicit TzarnScrollableControl(QWidget *parent = nullptr);

    // Makes another list or tree scroll as these do: range bars, scrolling in pixels, each arrow moving it by
    // ArrowStepPixels.
    static void scrollLikeATree(QAbstractItemView &view);

    TzarnPanel *cornerPanel() const { return m_corner; }
    void ApplyThemeColors();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCorner();

    TzarnPanel *m_corner;
};
