// TLayoutBinding: takes a window layout from the editor window's frame and applies one to it.
#pragma once

#include "editor/window/windowlayout.h"

#include <functional>
#include <vector>

class QMainWindow;
class QToolBar;
class QWidget;
class TDockLayer;

// The parts of the window a layout places; the frame panels are optional until the window has them.
struct TLayoutTargets
{
    QMainWindow &window;
    TDockLayer &docks;
    std::vector<QToolBar *> toolBars;
    QWidget *docHeader = nullptr;
    QWidget *docRuler = nullptr;
    QWidget *historyTabs = nullptr;
    // The controller keeps the document tabs' position ("HistoryTabs.Position"); the window moves the tabs.
    std::function<int()> historyTabsPosition;
    std::function<void(int)> setHistoryTabsPosition;
    // Gives the trees the columns and sort a layout carries (read only when the program keeps them in layouts).
    std::function<void(const std::map<QString, TTreeColumns> &trees)> applyTreeColumns;
};

class TLayoutBinding
{
public:
    explicit TLayoutBinding(TLayoutTargets targets);

    TWindowLayout capture() const;
    // Applies what the layout holds and leaves the rest. Started maximised, the window stays maximised. Bounds
    // and floating panels that would lie off every screen are moved onto the first one.
    void apply(const TWindowLayout &layout, bool startMaximized, const std::vector<QRect> &screens);

    // The screens' available areas.
    static std::vector<QRect> screenAreas();

private:
    void captureToolBars(TWindowLayout &layout) const;
    void capturePanels(TWindowLayout &layout) const;
    void applyToolBars(const TWindowLayout &layout);
    void applyPanels(const TWindowLayout &layout, const std::vector<QRect> &screens);
    void applyWindowState(const TWindowLayout &layout, bool startMaximized, const std::vector<QRect> &screens);
    void applyFramePanels(const TWindowLayout &layout);

    TLayoutTargets m_targets;
};
