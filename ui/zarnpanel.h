// TzarnPanel: the panel that paints its bevels, background, caption and border itself.
#pragma once

#include "ui/themedcolor.h"

#include <QWidget>
#include <optional>

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
enum class TPanelBorder { bsNone, bsSingle };
enum class TPanelVerticalAlignment { Top, Center, Bottom };
// How the panel's background is filled: solid Color, or a vertical gradient from Color to Color2.
enum class TPanelBackground { Solid = 0, Gradient = 1 };

// The colour comes from the parent (a panel's Color, or the background of any other parent) until the
// caller gives the panel a colour of its own; either is read when the panel paints. The light and dark
// lines of the bevels are the panel's colour shifted by +64 and -48. A single border is two pixels outside
// the client area; children are laid out over the whole client area.
class TzarnPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = 2;
    static constexpr int LightShift = 64;
    static constexpr int DarkShift = -48;
    static constexpr int BorderLightShift = 32;

    explicit TzarnPanel(QWidget *parent = nullptr);

    TColor Color() const;
    void setColor(ThemedColor color);
    // ParentColor: the colour follows the parent again.
    void setParentColor();
    bool ParentColor() const { return !m_color.has_value(); }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment horizontal);
    // Centre from creation on; nothing changes it.
    TPanelVerticalAlignment VerticalAlignment() const { return TPanelVerticalAlignment::Center; }

    TPanelBevel BevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(TPanelBevel bevel);
    TPanelBevel BevelInner() const { return m_bevelInner; }
    void setBevelInner(TPanelBevel bevel);
    int BevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    TPanelBorder BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(TPanelBorder border);
    // The gradient's bottom colour (clBtnFace unless set) and the background's fill.
    TColor Color2() const { return m_color2.value(); }
    void setColor2(ThemedColor color);
    TPanelBackground BackgroundPaintStyle() const { return m_background; }
    void setBackgroundPaintStyle(TPanelBackground style);

    // The client area in widget coordinates: the whole panel, less the single border.
    QRect clientRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintBorder(QPainter &painter, const QColor &color) const;
    void paintBevel(QPainter &painter, QRect &rect, TPanelBevel bevel, const QColor &color) const;
    void paintCaption(QPainter &painter, const QRect &rect) const;
    void fillBackground(QPainter &painter, const QRect &rect, const QColor &color) const;

    std::optional<ThemedColor> m_color;
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    TPanelBevel m_bevelOuter = TPanelBevel::bvRaised;
    TPanelBevel m_bevelInner = TPanelBevel::bvNone;
    int m_bevelWidth = 1;
    TPanelBorder m_borderStyle = TPanelBorder::bsNone;
    ThemedColor m_color2 = clBtnFace;
    TPanelBackground m_background = TPanelBackground::Solid;
};
