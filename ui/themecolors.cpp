// The theme colour table: 32 colours, one per system-colour role, all derived from one base colour.
#include "ui/themecolors.h"

#include <algorithm>

namespace {

constexpr TColor ThemeColorTable::*EntryOrder[ThemeColorTable::Count] = { &ThemeColorTable::BtnFace,
    &ThemeColorTable::BtnFaceShade, &ThemeColorTable::BtnHighlight, &ThemeColorTable::BtnShadow,
    &ThemeColorTable::BtnShadow2, &ThemeColorTable::DkShadow3D, &ThemeColorTable::Light3D, &ThemeColorTable::Menu,
    &ThemeColorTable::MenuText, &ThemeColorTable::HighlightText, &ThemeColorTable::Highlight,
    &ThemeColorTable::ScrollBar, &ThemeColorTable::Background, &ThemeColorTable::ActiveCaption,
    &ThemeColorTable::InactiveCaption, &ThemeColorTable::Window, &ThemeColorTable::WindowFrame,
    &ThemeColorTable::WindowText, &ThemeColorTable::CaptionText, &ThemeColorTable::ActiveBorder,
    &ThemeColorTable::InactiveBorder, &ThemeColorTable::AppWorkSpace, &ThemeColorTable::GrayText,
    &ThemeColorTable::BtnText, &ThemeColorTable::InactiveCaptionText, &ThemeColorTable::InfoText,
    &ThemeColorTable::InfoBk, &ThemeColorTable::HotLight, &ThemeColorTable::GradientActiveCaption,
    &ThemeColorTable::GradientInactiveCaption, &ThemeColorTable::MenuHighlight, &ThemeColorTable::MenuBar };

// Steps of the derivation: frames are always face -48 / face +32 around face -64; text and selection sit
// far from the face on the side away from its lightness.
constexpr int SystemFaceShadeShift = -16;
constexpr int SystemGrayTextShift = 100;
constexpr int DarkShadowShift = -64;
constexpr int LightShift = 48;
constexpr int FaceShadeShift = -32;
constexpr int HighlightShift = 32;
constexpr int ShadowShift = -48;
constexpr int TextShift = 200;
constexpr int SelectionShift = 100;
constexpr int DarkWindowShift = 32;
constexpr int GrayTextShift = 100;
// A base at least this light gets dark text on light backgrounds.
constexpr int LightBaseLightness = 100;
// The info background on a dark base.
constexpr int DarkInfoShift = 32;
constexpr TColor PureWhite = 0xFFFFFF;

ThemeColorTable storage;

// On a dark base the info colours (tool tips, the face of a checked toolbar button) are the base lightened a
// little under the light text: the system's pale info colour would leave that text unreadable.
void takeDarkInfoColors(ThemeColorTable &t, TColor base)
{
    t.InfoText = t.WindowText;
    t.InfoBk = ShiftColorChannels(base, DarkInfoShift);
}

// The reader's build on a dark base: white text.
void takeReaderDarkText(ThemeColorTable &t)
{
    t.WindowText = PureWhite;
    t.BtnText = PureWhite;
    t.InfoText = PureWhite;
}

ThemeColorTable tintedTable(TColor base, TControlsBuild build)
{
    ThemeColorTable t; // the roles not set below keep their system colours
    t.BtnFace = base;
    t.DkShadow3D = ShiftColorChannels(base, DarkShadowShift);
    t.Light3D = ShiftColorChannels(base, LightShift);
    t.BtnFaceShade = ShiftColorChannels(base, FaceShadeShift);
    t.BtnHighlight = ShiftColorChannels(base, HighlightShift);
    t.BtnShadow = ShiftColorChannels(base, ShadowShift);
    t.BtnShadow2 = t.BtnShadow;
    t.Menu = base;
    t.ScrollBar = base;
    t.Background = t.BtnShadow;
    const bool light = ColorLightness(base) >= LightBaseLightness;
    const int away = light ? -1 : 1; // the direction from the face towards the text colour
    t.Window = ShiftColorChannels(base, light ? TextShift : DarkWindowShift);
    t.WindowText = ShiftColorChannels(base, away * TextShift);
    t.HighlightText = ShiftColorChannels(base, -away * TextShift);
    t.Highlight = ShiftColorChannels(base, away * SelectionShift);
    t.MenuText = ShiftColorChannels(base, away * TextShift);
    t.BtnText = t.WindowText;
    t.GrayText = ShiftColorChannels(t.MenuText, -away * GrayTextShift);
    if (!light)
        takeDarkInfoColors(t, base);
    if (build == TControlsBuild::Reader && !light)
        takeReaderDarkText(t);
    return t;
}

} // namespace

const ThemeColorTable &ThemeColors = storage;

TColor &ThemeColorTable::operator[](int index)
{
    return this->*EntryOrder[index];
}
TColor ThemeColorTable::operator[](int index) const
{
    return this->*EntryOrder[index];
}

bool themeIsTinted()
{
    return ThemeColors.BtnFace != clBtnFace;
}

TColor ShiftColorChannels(TColor color, int amount)
{
    const TColor rgb = colorToRgb(color);
    const auto shifted = [amount](int channel) { return std::clamp(channel + amount, 0, 255); };
    return rgbColor(shifted(colorRed(rgb)), shifted(colorGreen(rgb)), shifted(colorBlue(rgb)));
}

int ColorLightness(TColor color)
{
    const TColor rgb = colorToRgb(color);
    const float red = colorRed(rgb) / 255.0f;
    const float green = colorGreen(rgb) / 255.0f;
    const float blue = colorBlue(rgb) / 255.0f;
    const float largest = std::max({ red, green, blue });
    const float smallest = std::min({ red, green, blue });
    return static_cast<int>((largest + smallest) / 2.0f * 255.0f);
}

ThemeColorTable DeriveThemeColors(TColor base, TControlsBuild build)
{
    if (base != clBtnFace)
        return tintedTable(base, build);
    ThemeColorTable t;
    t.BtnFaceShade = ShiftColorChannels(clBtnFace, SystemFaceShadeShift);
    t.GrayText = ShiftColorChannels(clMenuText, SystemGrayTextShift);
    return t;
}

void SetThemeColor(TColor base)
{
    storage = DeriveThemeColors(base);
}
