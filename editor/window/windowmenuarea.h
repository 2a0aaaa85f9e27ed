// TWindowMenuArea: the commands of the "&Window" menu: new windows, closing, showing and minimising all of them,
// and the fixed window sizes.
#pragma once

#include "editor/window/editorarea.h"

#include <QSize>
#include <functional>

// The steps of the window and of the process's other windows that the commands run.
struct TWindowMenuContext
{
    std::function<void()> createNewEditor;
    std::function<void()> closeAllOtherWindows;
    std::function<void()> showAllEditors;
    std::function<void()> minimizeAllEditors;
    std::function<void(QSize)> setSizeAtDesktopCorner;
};

class TWindowMenuArea : public TEditorArea
{
public:
    // The sizes of the "Set Size to ..." commands, in menu order.
    static constexpr QSize FixedSizes[] = { QSize(800, 600), QSize(1024, 768), QSize(750, 550), QSize(1000, 740) };

    explicit TWindowMenuArea(TWindowMenuContext context);

    void registerActions(TActionRegistry &actions) override;

private:
    TWindowMenuContext m_context;
};
