// The incremental search's name rule.
#include "ui/incrementalmatch.h"

#include <algorithm>

namespace IncrementalMatch {

bool matches(const QString &typed, const QString &name)
{
    const qsizetype length = std::min(typed.size(), name.size());
    return QStringView(typed).left(length).compare(QStringView(name).left(length), Qt::CaseInsensitive) == 0;
}

} // namespace IncrementalMatch
