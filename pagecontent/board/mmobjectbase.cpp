// TmmObjectBase: one card of the notebook board.
#include "pagecontent/board/mmobjectbase.h"

#include <QUuid>

namespace {

// Process-wide, used from the GUI thread only.
int cardCounter = 0;

} // namespace

TmmObjectBase::TmmObjectBase()
    : Id(++cardCounter)
    , Key(NewCellKey())
{
}

void TmmObjectBase::ResetCardCounter()
{
    cardCounter = 0;
}

QString NewCellKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
