// TWorkProgress: how long work tells how far it is, and learns whether the user asked it to stop.
#pragma once

#include <QString>
#include <QtGlobal>

class TWorkProgress
{
public:
    virtual ~TWorkProgress() = default;
    // The work's step and how far it is (done of total; total 0 when unknown). False once the user cancelled:
    // the work then stops and leaves everything as it was before it began.
    virtual bool step(const QString &text, qint64 done, qint64 total) = 0;
};
