// Menu captions and sample lines of the shared styles.
#include "editor/styles/stylecaptions.h"

namespace {

// Turns a shared style's fields into display text without changing the style. The two menu
// captions share one layout: a name line that may start with an access key, then an indented line
// of details. The two samples put the name first and give the details on labelled lines. Effects
// and alignment names come from single helpers, so a menu and the sample word them alike.
constexpr int DigitKeys = 9;
constexpr int LetterKeys = 26;
const QString SecondLineIndent = QStringLiteral("      ");

QString firstLine(const QString &name, int position)
{
    const QChar access = StyleAccessCharacter(position);
    return access.isNull() ? name : QStringLiteral("&") + access + QLatin1Char(' ') + name;
}

QString borderText(const TParaInfo &style)
{
    // A width of zero or less means no border is drawn, so the chosen sides are not mentioned.
    if (style.BorderWidth <= 0)
        return {};
    // Comparing with the whole mask needs every side set; a plain non-zero test would already pass
    // for one side.
    if ((style.BorderSides & RichBorderSide::All) == RichBorderSide::All)
        return QStringLiteral("With All Borders. ");
    QString sides = QStringLiteral("Borders: ");
    const std::pair<int, const char *> names[] = { { RichBorderSide::Left, "Left " }, { RichBorderSide::Top, "Top " },
        { RichBorderSide::Bottom, "Bottom " }, { RichBorderSide::Right, "Right " } };
    for (const auto &[side, name] : names)
        if (style.BorderSides & side)
            sides += QLatin1String(name);
    return sides;
}

} // namespace

QChar StyleAccessCharacter(int position)
{
    if (position >= 0 && position < DigitKeys)
        return QChar(u'1' + position);
    // Letters carry on where the digits stop: position 8 gives "9", 9 gives "A", 34 gives "Z", and
    // 35 gives none.
    if (position >= DigitKeys && position < DigitKeys + LetterKeys)
        return QChar(u'A' + (position - DigitKeys));
    return {};
}

QString TextStyleEffects(const TFontInfo &style)
{
    QString effects;
    // Each name but the last brings its own trailing space, so a bold Unicode style reads "Bold
    // (Unicode)".
    const std::pair<bool, const char *> named[] = {
        { style.bold(), "Bold " },
        { style.italic(), "Italic " },
        { style.underline(), "Underline " },
        { style.strikeOut(), "StrikeOut " },
        { (style.StyleEx & RichFontEffect::Overline) != 0, "Overline " },
        { (style.StyleEx & RichFontEffect::AllCaps) != 0, "AllCaps " },
        { style.Unicode, "(Unicode)" },
    };
    for (const auto &[shown, name] : named)
        if (shown)
            effects += QLatin1String(name);
    return effects;
}

QString AlignmentName(RichAlignment alignment)
{
    switch (alignment) {
    case RichAlignment::Right:
        return QStringLiteral("Right Justified");
    case RichAlignment::Center:
        return QStringLiteral("Centered");
    case RichAlignment::Justify:
        return QStringLiteral("Full Justified");
    // Left leaves the switch for the shared return, which also serves a value outside the
    // enumeration.
    case RichAlignment::Left:
        break;
    }
    return QStringLiteral("Left Justified");
}

QString TextStyleMenuCaption(const TFontInfo &style, int position)
{
    return firstLine(style.StyleName, position) + QLatin1Char('\n') + SecondLineIndent + style.FontName
        + QLatin1Char(' ') + QString::number(style.Size) + QStringLiteral(" point. ") + TextStyleEffects(style);
}

QString ParaStyleMenuCaption(const TParaInfo &style, int position)
{
    const QString spacing = style.LineSpacingType == RichLineSpacing::Pixels
        ? QStringLiteral("Line Spacing: %1 pixels. ").arg(style.LineSpacing)
        : QStringLiteral("Line Spacing: %1%. ").arg(style.LineSpacing);
    return firstLine(style.StyleName, position) + QLatin1Char('\n') + SecondLineIndent + AlignmentName(style.Alignment)
        + QStringLiteral(". ") + spacing + borderText(style);
}

QString TextStyleSample(const TFontInfo &style)
{
    return style.StyleName + QStringLiteral("\nFont: ") + style.FontName + QStringLiteral("\nSize: ")
        + QString::number(style.Size) + QStringLiteral(" point\n") + TextStyleEffects(style);
}

QString ParaStyleSample(const TParaInfo &style)
{
    return style.StyleName + QStringLiteral("\nAlignment: ") + AlignmentName(style.Alignment);
}
