// ByteSizeText: a byte count as the windows show sizes.
#pragma once

#include <QString>

// "1023 bytes", "1.5 kb", "2.0 MB", "1.0 GB"; empty when negative. Stands in for the application core's utility
// routine of the same name until that is on main.
QString ByteSizeText(qint64 size);
