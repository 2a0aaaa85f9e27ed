// TItemRequest: the item or search pair of the reader's command line.
#include "reader/itemrequest.h"

#include <array>
#include <utility>

// Finds the first option with a value on the command line. Pairs overlap, as the walk moves by
// one: "book.qbe -id 12" fails at index 0 and gives Id with "12" at index 1.
std::optional<TItemRequest> TItemRequest::firstIn(const QStringList &parameters, qsizetype first)
{
    static const std::array<std::pair<QLatin1String, Kind>, 3> Options { {
        { QLatin1String("-id"), Kind::Id },
        { QLatin1String("-goto"), Kind::Goto },
        { QLatin1String("-search"), Kind::Search },
    } };
    // Stopping one before the end keeps parameters[i + 1] in range; a negative first counts as 0.
    for (qsizetype i = std::max<qsizetype>(first, 0); i + 1 < parameters.size(); ++i) {
        const QString &value = parameters[i + 1];
        if (value.isEmpty())
            continue;
        for (const auto &[option, kind] : Options) {
            if (parameters[i] == option)
                return TItemRequest { kind, value };
        }
    }
    return std::nullopt;
}

bool NamesFile(const QString &parameter)
{
    return !parameter.isEmpty() && !parameter.startsWith(u'-');
}
