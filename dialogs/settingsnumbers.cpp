// The limits of the settings dialog's number edits.
#include "dialogs/settingsnumbers.h"

#include <algorithm>

int ClampedSettingsNumber(const QString &text, TSettingsNumberLimit limit)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    return std::clamp(isNumber ? value : 0, limit.lowest, limit.highest);
}
