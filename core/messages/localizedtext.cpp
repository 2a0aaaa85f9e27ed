// LocalizedText: the look-up by number through which the program's built-in texts pass.
#include "core/messages/localizedtext.h"

QString LocalizedText(int, const QString &builtInText)
{
    return builtInText;
}
