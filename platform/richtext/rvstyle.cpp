// RVStyle: finding, appending and removing styles, and the Qt formats derived from them.
#include "rvstyle.h"

#include "platform/graphics/color.h"
#include "platform/richtext/richformat.h"

namespace {

// Finds, appends and removes numbered styles and derives Qt formats from them. A style's number is
// its index in its list, so the templates here work on indexes and the RVStyle methods pick the
// list. Appending leaves existing numbers alone, while deleteUnusedStyles shifts them and returns
// a mapping that must be applied to the numbers held elsewhere. The format methods first turn an
// unknown number into 0 and store the number they used in the format.
template <typename Style> int findEqual(const QList<Style> &styles, const Style &style, int from)
{
    const int count = int(styles.size());
    // An unusable start means 0. With an empty list the loop does not run, so the remainder by a
    // count of 0 is not computed.
    if (from < 0 || from >= count)
        from = 0;
    for (int step = 0; step < count; ++step) {
        // Wraps around once: five styles searched from 3 are visited as 3, 4, 0, 1, 2.
        const int index = (from + step) % count;
        if (styles[index].isEqualLook(style))
            return index;
    }
    return -1;
}

template <typename Style> int appendNonStandard(QList<Style> &styles, Style style)
{
    // A copy of a standard style must lose the mark, or removeUnused would keep it even when
    // nothing uses it.
    style.Standard = false;
    styles.append(std::move(style));
    return int(styles.size()) - 1;
}

bool isUsed(const std::vector<bool> &used, int index)
{
    return index < int(used.size()) && used[size_t(index)];
}

// The size of the kept list before appending is the style's new number. With four non-standard
// styles and only number 2 used, the mapping is 0, -1, 1, -1.
template <typename Style> std::vector<int> removeUnused(QList<Style> &styles, const std::vector<bool> &used)
{
    std::vector<int> mapping(size_t(styles.size()), -1);
    QList<Style> kept;
    for (int index = 0; index < styles.size(); ++index) {
        // Style 0 stays because validTextStyle and validParaStyle fall back on it.
        if (index == 0 || styles[index].Standard || isUsed(used, index)) {
            mapping[size_t(index)] = int(kept.size());
            kept.append(styles[index]);
        }
    }
    styles = kept;
    return mapping;
}

// A removed style maps to -1, which equals no index, so removing just the last style is noticed
// too. An empty mapping counts as unchanged.
bool isIdentity(const std::vector<int> &mapping)
{
    for (size_t index = 0; index < mapping.size(); ++index) {
        if (mapping[index] != int(index))
            return false;
    }
    return true;
}

Qt::Alignment qtAlignment(RichAlignment alignment)
{
    switch (alignment) {
    case RichAlignment::Right:
        // Without AlignAbsolute, Qt swaps left and right in right-to-left paragraphs.
        return Qt::AlignRight | Qt::AlignAbsolute;
    case RichAlignment::Center:
        return Qt::AlignHCenter;
    case RichAlignment::Justify:
        return Qt::AlignJustify;
    case RichAlignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

} // namespace

bool StyleRenumbering::changesAnything() const
{
    return !isIdentity(text) || !isIdentity(para) || !isIdentity(list);
}

RVStyle::RVStyle()
{
    // Both lists need a style 0 for the fallback of the format methods; the list styles may stay
    // empty.
    TextStyles.append(TFontInfo());
    ParaStyles.append(TParaInfo());
}

int RVStyle::findTextStyle(const TFontInfo &style, int from) const
{
    return findEqual(TextStyles, style, from);
}

int RVStyle::findParaStyle(const TParaInfo &style, int from) const
{
    return findEqual(ParaStyles, style, from);
}

int RVStyle::findListStyle(const TListInfo &style, int from) const
{
    return findEqual(ListStyles, style, from);
}

int RVStyle::appendTextStyle(TFontInfo style)
{
    return appendNonStandard(TextStyles, std::move(style));
}

int RVStyle::appendParaStyle(TParaInfo style)
{
    return appendNonStandard(ParaStyles, std::move(style));
}

int RVStyle::appendListStyle(TListInfo style)
{
    return appendNonStandard(ListStyles, std::move(style));
}

int RVStyle::findOrAppendTextStyle(const TFontInfo &style, int from)
{
    // When several styles look equal, `from` decides which number is given; passing the current
    // number keeps it if it still fits.
    const int found = findTextStyle(style, from);
    return found >= 0 ? found : appendTextStyle(style);
}

int RVStyle::findOrAppendParaStyle(const TParaInfo &style, int from)
{
    const int found = findParaStyle(style, from);
    return found >= 0 ? found : appendParaStyle(style);
}

int RVStyle::findOrAppendListStyle(const TListInfo &style, int from)
{
    const int found = findListStyle(style, from);
    return found >= 0 ? found : appendListStyle(style);
}

StyleRenumbering RVStyle::deleteUnusedStyles(
    const std::vector<bool> &usedText, const std::vector<bool> &usedPara, const std::vector<bool> &usedList)
{
    StyleRenumbering renumbering;
    renumbering.text = removeUnused(TextStyles, usedText);
    renumbering.para = removeUnused(ParaStyles, usedPara);
    // A list style has no style 0 that must stay: an unused one goes unless it is standard.
    std::vector<int> listMapping(size_t(ListStyles.size()), -1);
    QList<TListInfo> keptLists;
    for (int index = 0; index < ListStyles.size(); ++index) {
        // Differs from removeUnused in not sparing index 0: of two non-standard list styles with
        // only number 1 used, the mapping is -1, 0.
        if (ListStyles[index].Standard || isUsed(usedList, index)) {
            listMapping[size_t(index)] = int(keptLists.size());
            keptLists.append(ListStyles[index]);
        }
    }
    ListStyles = keptLists;
    renumbering.list = listMapping;
    return renumbering;
}

int RVStyle::validTextStyle(int styleNo) const
{
    return styleNo >= 0 && styleNo < TextStyles.size() ? styleNo : 0;
}

int RVStyle::validParaStyle(int paraNo) const
{
    return paraNo >= 0 && paraNo < ParaStyles.size() ? paraNo : 0;
}

QTextCharFormat RVStyle::charFormat(int styleNo) const
{
    // Done before the lookup and before the number is stored: with four styles, 99 gives the look
    // of style 0 and carries 0. The list must not be empty.
    styleNo = validTextStyle(styleNo);
    const TFontInfo &style = TextStyles[styleNo];
    QTextCharFormat format;
    format.setFontFamilies({ style.FontName });
    format.setFontPointSize(style.Size);
    format.setFontWeight(style.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic());
    format.setFontUnderline(style.underline());
    format.setFontStrikeOut(style.strikeOut());
    format.setFontOverline(style.StyleEx & RichFontEffect::Overline);
    if (style.StyleEx & RichFontEffect::AllCaps)
        format.setFontCapitalization(QFont::AllUppercase);
    format.setForeground(colorToQColor(style.Color));
    // Without a background color the property stays unset, so whatever lies behind the text shows
    // through.
    if (style.BackColor != clNone)
        format.setBackground(colorToQColor(style.BackColor));
    // Only the sign counts: shifts of 3 and 30 both give the same superscript.
    if (style.VShift > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (style.VShift < 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    format.setAnchor(style.Jump);
    format.setProperty(RichProperty::TextStyle, styleNo);
    return format;
}

QTextBlockFormat RVStyle::blockFormat(int paraNo) const
{
    paraNo = validParaStyle(paraNo);
    const TParaInfo &style = ParaStyles[paraNo];
    QTextBlockFormat format;
    format.setAlignment(qtAlignment(style.Alignment));
    format.setLeftMargin(style.LeftIndent);
    format.setRightMargin(style.RightIndent);
    // Relative to the left margin: a left indent of 20 with a first indent of -10 starts the first
    // line at 10.
    format.setTextIndent(style.FirstIndent);
    format.setTopMargin(style.SpaceBefore);
    format.setBottomMargin(style.SpaceAfter);
    // In pixels the value is extra distance between the lines; otherwise it is a percentage, and
    // 100 leaves the line height unset.
    if (style.LineSpacingType == RichLineSpacing::Pixels)
        format.setLineHeight(style.LineSpacing, QTextBlockFormat::LineDistanceHeight);
    else if (style.LineSpacing != 100)
        format.setLineHeight(style.LineSpacing, QTextBlockFormat::ProportionalHeight);
    if (style.BackgroundColor != clNone)
        format.setBackground(colorToQColor(style.BackgroundColor));
    format.setProperty(RichProperty::ParaStyle, paraNo);
    return format;
}
