// TzarnBevel: a line, box or frame in the theme's shadow and highlight, lowered or raised.
#pragma once

#include <QWidget>

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

// Paints only its lines; what lies under it shows through elsewhere.
class TzarnBevel : public QWidget
{
    Q_OBJECT

public:
    explicit TzarnBevel(QWidget *parent = nullptr);

    TBevelShape Shape() const { return m_shape; }
    void setShape(TBevelShape shape);
    TBevelStyle Style() const { return m_style; }
    void setStyle(TBevelStyle style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TBevelShape m_shape = TBevelShape::bsBox;
    TBevelStyle m_style = TBevelStyle::bsLowered;
};
