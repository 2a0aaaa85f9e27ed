// TMacroEvent: one recorded input event of a keyboard and mouse macro, and the message numbers it can carry.
#pragma once

#include <QtGlobal>

// The message numbers keep their old values, which the ".qbm" files name.
namespace MacroMessages {
constexpr quint32 KeyDown = 256;
constexpr quint32 KeyUp = 257;
constexpr quint32 SysKeyDown = 260;
constexpr quint32 SysKeyUp = 261;
constexpr quint32 MouseMove = 512;
constexpr quint32 LButtonDown = 513;
constexpr quint32 LButtonUp = 514;
constexpr quint32 LButtonDblClk = 515;
constexpr quint32 RButtonDown = 516;
constexpr quint32 RButtonUp = 517;
constexpr quint32 RButtonDblClk = 518;
constexpr quint32 MButtonDown = 519;
constexpr quint32 MButtonUp = 520;
constexpr quint32 MButtonDblClk = 521;
constexpr quint32 MouseWheel = 522;

constexpr bool isMouse(quint32 message)
{
    return message >= MouseMove && message <= MouseWheel;
}
constexpr bool isKey(quint32 message)
{
    return message == KeyDown || message == KeyUp || message == SysKeyDown || message == SysKeyUp;
}
} // namespace MacroMessages

// For keys paramL is scan code x 256 + virtual-key code; for mouse messages paramL and paramH are x and y.
// time is in ms since the recording's first event. hwnd holds no window here (0), except that a wheel event
// keeps its turn in eighths of a degree there, as the position takes both parameters.
struct TMacroEvent
{
    quint32 message = 0;
    qint32 paramL = 0;
    qint32 paramH = 0;
    quint32 time = 0;
    quint32 hwnd = 0;

    bool operator==(const TMacroEvent &) const = default;
};
