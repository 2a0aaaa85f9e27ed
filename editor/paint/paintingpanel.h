// TPaintingPanel: the "Painting" side panel: the colour and its opacity, and the size of the chosen tool.
#pragma once

#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QMenu;
class QSlider;
class QToolButton;
class TActionRegistry;
class TPaintCommands;
class TRGBPanel;

// Thin: every change goes to the painting commands; refresh() shows the current canvas's values, and while it
// does the controls' change handlers do nothing.
class TPaintingPanel : public QWidget
{
    Q_OBJECT

public:
    TPaintingPanel(TPaintCommands &commands, const TActionRegistry &actions, QWidget *parent = nullptr);

    void refresh();

    QToolButton *SpTBXSubmenuItem95;
    TRGBPanel *RGBPanelPaintingColor;
    QDoubleSpinBox *spePaintingColorAlpha;
    QSlider *tbPaintingColorAlpha;
    QDoubleSpinBox *spePaintingNibSize;
    QLabel *SpTBXLabelItem39;
    QToolButton *spbPaintingPropsClose;

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSwatch();
    void takePanelColor(QPoint point);

    TPaintCommands &m_commands;
    bool m_updating = false;
    // The tool whose values the fields show: a field being typed in is set again only for another tool.
    int m_shownTool = -1;
};
