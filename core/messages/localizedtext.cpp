// LocalizedText: the look-up by number through which the program's built-in texts pass.
#include "core/messages/localizedtext.h"

QString LocalizedText(int, const QString &builtInText)
{
    return builtInText;
}

bool IsLocalizedLanguage(const QString &language)
{
    return language.compare(QLatin1String("English"), Qt::CaseInsensitive) != 0
        && language.compare(QLatin1String("Default"), Qt::CaseInsensitive) != 0;
}
