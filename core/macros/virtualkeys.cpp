// VirtualKeys: the one table between Qt's keys and the virtual-key and scan codes a macro file stores.
#include "core/macros/virtualkeys.h"

namespace VirtualKeys {
namespace {

// One row serves both directions. Lookups take the first match, so order matters where codes
// repeat: Return and Enter share 13, and qtKeyOf(13) gives Key_Return because it stands first.
struct KeyEntry
{
    int qtKey;
    quint8 virtualKey;
    quint8 scanCode; // set 1, US keyboard
};

// Letters and digits follow below the table, computed from their scan-code rows.
constexpr KeyEntry Keys[] = {
    { Qt::Key_Cancel, VK_CANCEL, 0x46 },
    { Qt::Key_Backspace, 8, 0x0E },
    { Qt::Key_Tab, 9, 0x0F },
    { Qt::Key_Return, 13, 0x1C },
    { Qt::Key_Enter, 13, 0x1C },
    { Qt::Key_Shift, VK_SHIFT, 0x2A },
    { Qt::Key_Control, VK_CONTROL, 0x1D },
    { Qt::Key_Alt, VK_MENU, 0x38 },
    { Qt::Key_Pause, 19, 0x45 },
    { Qt::Key_CapsLock, 20, 0x3A },
    { Qt::Key_Escape, 27, 0x01 },
    { Qt::Key_Space, 32, 0x39 },
    { Qt::Key_PageUp, 33, 0x49 },
    { Qt::Key_PageDown, 34, 0x51 },
    { Qt::Key_End, 35, 0x4F },
    { Qt::Key_Home, 36, 0x47 },
    { Qt::Key_Left, 37, 0x4B },
    { Qt::Key_Up, 38, 0x48 },
    { Qt::Key_Right, 39, 0x4D },
    { Qt::Key_Down, 40, 0x50 },
    { Qt::Key_Insert, 45, 0x52 },
    { Qt::Key_Delete, 46, 0x53 },
    { Qt::Key_F1, 112, 0x3B },
    { Qt::Key_F2, 113, 0x3C },
    { Qt::Key_F3, 114, 0x3D },
    { Qt::Key_F4, 115, 0x3E },
    { Qt::Key_F5, 116, 0x3F },
    { Qt::Key_F6, 117, 0x40 },
    { Qt::Key_F7, 118, 0x41 },
    { Qt::Key_F8, 119, 0x42 },
    { Qt::Key_F9, 120, 0x43 },
    { Qt::Key_F10, 121, 0x44 },
    { Qt::Key_F11, 122, 0x57 },
    { Qt::Key_F12, 123, 0x58 },
};

// In alphabetical order from A to Z. The codes follow the rows of the keyboard, not the alphabet,
// so they cannot be computed.
constexpr quint8 LetterScanCodes[26] = { 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C };
// "1" to "9" are 0x02 to 0x0A, "0" is 0x0B.
constexpr quint8 digitScanCode(int digit)
{
    return digit == 0 ? 0x0B : quint8(0x01 + digit);
}

// For A this is 0x1E * 256 + 65 = 7745.
qint32 keyCode(quint8 scanCode, quint8 virtualKey)
{
    return scanCode * 256 + virtualKey;
}

} // namespace

std::optional<qint32> keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Must come before the table search, which would find Pause itself: Pause alone gives 0x45 *
    // 256 + 19 = 17683, with Ctrl it gives 17923.
    if (qtKey == Qt::Key_Pause && modifiers.testFlag(Qt::ControlModifier))
        qtKey = Qt::Key_Cancel;
    // Qt's values for A-Z and 0-9 equal their character codes, which are also the virtual-key
    // codes, so a cast is enough.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return keyCode(LetterScanCodes[qtKey - Qt::Key_A], quint8(qtKey));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keyCode(digitScanCode(qtKey - Qt::Key_0), quint8(qtKey));
    for (const KeyEntry &entry : Keys)
        if (entry.qtKey == qtKey)
            return keyCode(entry.scanCode, entry.virtualKey);
    // The recorder leaves out a key that ends up here.
    return std::nullopt;
}

std::optional<int> qtKeyOf(quint8 virtualKey)
{
    // Lower-case character codes are not letters here: 97 to 122 go to the table, where 112 is F1.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return int(virtualKey);
    for (const KeyEntry &entry : Keys)
        if (entry.virtualKey == virtualKey)
            return entry.qtKey;
    return std::nullopt;
}

QString textOf(quint8 virtualKey, bool shift)
{
    // Code 65 gives "A" with Shift and 65 - 65 + 97 = 97, "a", without.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return QString(QChar(shift ? virtualKey : virtualKey - 'A' + 'a'));
    if (virtualKey >= '0' && virtualKey <= '9' && !shift)
        return QString(QChar(virtualKey));
    switch (virtualKey) {
    case 32:
        return QStringLiteral(" ");
    case 9:
        return QStringLiteral("\t");
    // Both Return and Enter arrive as 13 and type a carriage return.
    case 13:
        return QStringLiteral("\r");
    default:
        return {};
    }
}

} // namespace VirtualKeys
