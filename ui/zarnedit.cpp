// TzarnEdit: the single-line text box of own forms, with typed accessors for its text.
#include "ui/zarnedit.h"

#include "ui/themeddrawing.h"
#include "ui/typedtext.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// The edit paints its own frame and background; the style only lays out and draws the text.
class OwnFrameEditStyle : public QProxyStyle
{
public:
    OwnFrameEditStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        // QLineEdit asks for this panel when it paints; drawn, it would cover the background and
        // frame that TzarnEdit::paintEvent has just laid down.
        if (element == PE_PanelLineEdit || element == PE_FrameLineEdit)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // QLineEdit insets its text by this metric, which keeps the text clear of the frame.
        if (metric == PM_DefaultFrameWidth)
            return TzarnEdit::FrameWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *ownFrameEditStyle()
{
    // One style serves every edit. A widget does not take ownership of the style it is given, so
    // the application object owns it, and it must exist before the first edit is made.
    static OwnFrameEditStyle *style = [] {
        auto *s = new OwnFrameEditStyle;
        s->setParent(qApp);
        return s;
    }();
    return style;
}

} // namespace

TzarnEdit::TzarnEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setStyle(ownFrameEditStyle());
    // Promises Qt that paintEvent covers the whole widget, which its fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QLineEdit::textChanged, this, &TzarnEdit::changed);
}

void TzarnEdit::setColor(ThemedColor color)
{
    m_color = color;
    update();
}

void TzarnEdit::setTextAlign(TTextAlign align)
{
    m_textAlign = align;
    switch (align) {
    case TTextAlign::taLeftJustify:
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case TTextAlign::taRightJustify:
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case TTextAlign::taCenter:
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    }
}

qint32 TzarnEdit::asinteger() const
{
    return TypedText::toInteger(text()).value_or(0);
}

void TzarnEdit::setAsinteger(qint32 value)
{
    if (value != asinteger())
        setText(TypedText::fromInteger(value));
}

double TzarnEdit::asfloat() const
{
    return TypedText::toFloat(text()).value_or(0.0);
}

void TzarnEdit::setAsfloat(double value)
{
    // An exact comparison without tolerance; NaN differs from everything and is therefore always
    // written.
    if (value != asfloat())
        setText(TypedText::fromFloat(value));
}

Delphi::TDateTime TzarnEdit::asdate() const
{
    return TypedText::toDate(text()).value_or(0.0);
}

void TzarnEdit::setAsdate(Delphi::TDateTime value)
{
    if (value != asdate())
        setText(TypedText::fromDate(value));
}

void TzarnEdit::setAsstring(const QString &value)
{
    // Even an equal text given to setText would move the cursor to the end and clear the undo
    // history.
    if (value != text())
        setText(value);
}

void TzarnEdit::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QLineEdit opens its own, as a widget can have
        // only one active painter at a time.
        QPainter painter(this);
        painter.fillRect(rect(), m_color.toQColor());
        DrawSunkenFrame(painter, rect());
    }
    QLineEdit::paintEvent(event);
}

void TzarnEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (isReadOnly())
        return;
    deselect();
    // Brings the start of a text longer than the box back into view. A read-only edit has returned
    // above and keeps its selection and cursor.
    setCursorPosition(0);
    update();
}
