// RvfWriter: writes RichContent in our RVF form (the grammar is at the top of rvfreader.cpp).
#pragma once

#include "platform/richtext/richcontent.h"

#include <QByteArray>

class RvfWriter
{
public:
    static QByteArray write(const RichContent &content);
};
