// TTBXZarnGrayTheme: the theme of menus, toolbars, dock panels and status bars, in the theme colours.
#pragma once

#include "ui/menuscreenfit.h"
#include "ui/menuscrollhover.h"

#include <QIcon>
#include <QProxyStyle>

#include <map>
#include <utility>

// Paints the menu bar, menus with their scroll buttons, toolbars with their buttons, handles, separators and chevron,
// dock panel captions, the status bar, edit frames, check boxes and radio buttons itself, reading ThemeColors whenever
// it paints, so a change of the base colour re-colours them at their next repaint. What it does not paint it leaves
// to the Fusion style, with a palette derived from the theme colours. The scroll areas it re-skins take range
// bars in place of the platform's bars.
class TTBXZarnGrayTheme : public QProxyStyle
{
    Q_OBJECT

public:
    // The name under which the programs select this theme.
    static constexpr const char *Name = "ZarnGray";
    // A tab bar with this property set to true draws its tabs in the theme's tab shapes.
    static constexpr const char *ThemedTabShapes = "themedTabShapes";

    TTBXZarnGrayTheme();

    QPalette standardPalette() const override;
    void polish(QPalette &palette) override;
    // Every scroll area (trees, lists, text views, picture views, the print preview) scrolls with range bars; the
    // scroll buttons of every menu show hot under the pointer.
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::unpolish;

    void drawPrimitive(
        PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    void drawControl(
        ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    // The mouse rests for the application's hint pause (THintTiming) before a tool tip shows; a menu taller than the
    // screen scrolls with its scroll buttons.
    int styleHint(
        StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const override;
    QSize sizeFromContents(
        ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;
    // The pictures every toolbar, menu bar and dock panel asks for when it is made (the toolbar chevron, the caption
    // buttons) are read once per layout direction and shared, instead of once per widget.
    QIcon standardIcon(
        StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const override;

private:
    MenuScrollHover m_menuScrollHover;
    MenuScreenFit m_menuScreenFit;
    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> m_sharedIcons;
};

// The toolbar themes the programs can select by name; nullptr for a name that is not registered.
QStyle *createToolbarTheme(const QString &name);

// Makes the registered theme of that name the style of the whole application (nothing when it already is);
// false for a name that is not registered.
bool SelectToolbarTheme(const QString &name);
