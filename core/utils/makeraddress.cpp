// MakerWebAddress: the address the build was given.
#include "core/utils/makeraddress.h"

QString MakerWebAddress()
{
    return QStringLiteral(QB_MAKER_WEB_ADDRESS).trimmed();
}
