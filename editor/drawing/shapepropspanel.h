// TShapePropsPanel: the "Draw" side panel: the focused block's outline, fill and text, filled again at every
// update pass and applied at once.
#pragma once

#include "editor/drawing/shapeproperties.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QMenu;
class QDoubleSpinBox;
class QPlainTextEdit;
class QSlider;
class QTabWidget;
class QToolButton;
class TRGBPanel;

class TShapePropsPanel : public QWidget
{
    Q_OBJECT

public:
    // The fill commands' actions sit on the Area tab's tool bar.
    TShapePropsPanel(
        TShapeProperties &properties, const std::vector<QAction *> &fillActions, QWidget *parent = nullptr);

    // Fills the controls from the focused block (RefreshShapePanel); a control being typed in keeps its text.
    void RefreshShapePanel();
    TShapeTab currentTab() const;
    // The fill styles by tag: "Transparent", "Solid Color", "Linear Gradient", "Elliptical Gradient", "Image",
    // "Rectangular Gradient".
    QMenu &fillStyleMenu() const;

    // The colour dialog, starting at a colour; nothing when cancelled.
    std::function<std::optional<std::uint32_t>(std::uint32_t rgb)> chooseColor;
    // The picture for a texture fill; nothing when cancelled or unreadable (the asker reports that).
    std::function<std::optional<QImage>()> choosePicture;
    // Closes the panel (its close button).
    std::function<void()> close;

    // Set while the controls are filled or a value is applied: the change handlers then do nothing.
    bool PanelUpdating = false;

private:
    // A colour row: the swatch button, the colour panel and the opacity pair; the tag is the swatch shown.
    struct ColorRow
    {
        QToolButton *button = nullptr;
        TRGBPanel *panel = nullptr;
        QDoubleSpinBox *opacity = nullptr;
        QSlider *opacityBar = nullptr;
        qint64 swatch = -1;
    };
    enum class Target { Line, Fill, Gradient, Text };

    QWidget *buildLineTab();
    QWidget *buildAreaTab(const std::vector<QAction *> &fillActions);
    QWidget *buildTextTab();
    struct ColorRowNames
    {
        const char *button;
        const char *palette;
        const char *panel;
        const char *spin;
        const char *bar;
    };
    ColorRow makeColorRow(const ColorRowNames &names, Target target, class QFormLayout &form, const char *caption);
    QMenu *makeColorMenu(QToolButton &button, const char *paletteName, Target target);
    void askColor(Target target);
    QToolButton *makeFillStyleMenu();
    void applyColor(Target target, std::uint32_t rgb, double percent);
    void applyOpacity(Target target, double percent);
    // The colour a row shows: the focused block's, or its text block's; nothing without one.
    std::optional<std::uint32_t> colorOf(Target target) const;
    double percentOf(const ColorRow &row) const;
    ColorRow &rowOf(Target target);
    // The swatch is painted again only when its colour changed; -1 paints none.
    static void showSwatch(ColorRow &row, qint64 argb);
    void setOpacityPair(ColorRow &row, std::uint32_t argb);
    static void setSpectrum(TRGBPanel &panel, bool available);
    void refreshWithShape(drawing::Block &shape);
    void refreshWithoutShape();
    template <typename Step> void guarded(Step step);

    TShapeProperties &m_properties;
    QTabWidget *m_tabs;
    ColorRow m_line;
    ColorRow m_fill;
    ColorRow m_gradient;
    ColorRow m_text;
    QDoubleSpinBox *m_lineWidth = nullptr;
    // The shape and unit whose width the field shows: another one's is shown also while the field has the focus.
    const drawing::Block *m_widthShape = nullptr;
    int m_widthUnit = -1;
    QComboBox *m_lineStyle = nullptr;
    QComboBox *m_startCap = nullptr;
    QComboBox *m_endCap = nullptr;
    QToolButton *m_openTexture = nullptr;
    // The fill styles as a menu, by tag; its button is never shown.
    QToolButton *m_fillStyleButton = nullptr;
    QWidget *m_gradientRows = nullptr;
    QDoubleSpinBox *m_gradientAngle = nullptr;
    QSlider *m_gradientAngleBar = nullptr;
    QWidget *m_textureRows = nullptr;
    QDoubleSpinBox *m_textureSpins[6] = {};
    QSlider *m_textureBars[6] = {};
    QPlainTextEdit *m_memo = nullptr;
};
