// VirtualKeys: the one table between Qt's keys and the virtual-key and scan codes a macro file stores.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace VirtualKeys {

// Ctrl+Break, which ends a recording.
constexpr quint8 VK_CANCEL = 3;
constexpr quint8 VK_SHIFT = 16;
constexpr quint8 VK_CONTROL = 17;
constexpr quint8 VK_MENU = 18;

// scan code x 256 + virtual-key code of a Qt key (Ctrl with Pause is Break), or none for keys not in the table.
std::optional<qint32> keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key of a virtual-key code (the low byte of a key code), or none.
std::optional<int> qtKeyOf(quint8 virtualKey);
// The text a key types with Shift held or not: letters, digits, space, tab and Enter; empty for other keys.
QString textOf(quint8 virtualKey, bool shift);

} // namespace VirtualKeys
