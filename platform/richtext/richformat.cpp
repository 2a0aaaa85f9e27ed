// Colour conversion and object look-up for the Qt formats of rich text.
#include "richformat.h"

#include "platform/richtext/fontinfo.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The Windows system-colour roles the style sheets use, read from the application palette.
QColor systemColor(quint32 color)
{
    const QPalette palette = QGuiApplication::palette();
    switch (color & 0xFF) {
    case 5:
        return palette.color(QPalette::Base);
    case 8:
        return palette.color(QPalette::Text);
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 15:
        return palette.color(QPalette::Button);
    case 16:
        return palette.color(QPalette::Dark);
    default:
        return palette.color(QPalette::WindowText);
    }
}

} // namespace

QColor richColorToQColor(quint32 color)
{
    if (color == RichColor::None)
        return QColor();
    if ((color & 0xFF000000) == 0x80000000)
        return systemColor(color);
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

RichObjectPtr richObjectOf(const QTextFormat &format)
{
    if (format.objectType() != RichObjectType)
        return nullptr;
    return format.property(RichProperty::Object).value<RichObjectPtr>();
}
