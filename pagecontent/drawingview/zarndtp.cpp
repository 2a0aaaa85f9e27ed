// TZarnDTP: the embedded drawing's editor.
#include "zarndtp.h"

#include "pagecontent/pageobjects/zarndtpobject.h"

// Makes a drawing editor with both scroll bars off. Neither constructor calls the other, so a
// setting meant for every editor must go into both.
TZarnDTP::TZarnDTP(QWidget *parent)
    : TBlockEditor(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TZarnDTP::TZarnDTP(const ZarnDTPObject &object, QWidget *parent)
    : TBlockEditor(object.content(), parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
