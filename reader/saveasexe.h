// TSaveAsExe: what "Save as an EXE..." puts in front of the book, and the name it proposes for the new eBook.
#pragma once

#include "document/ebookwriter.h"

#include <QString>

class TSaveAsExe
{
public:
    // runningProgram: the program file this reader runs from.
    explicit TSaveAsExe(QString runningProgram);

    // The reader program in front of the book: a running stand-alone eBook's own reader (the bytes before its book),
    // else the copy without debug information that publishing uses (data/qbreader beside the plain reader), else
    // the running program itself.
    TEBookWriter::Program readerProgram() const;
    // The book file's name without its extension, in the book's folder; "NAME 2", "NAME 3", ... while that name is
    // one of the files the eBook is made from.
    QString proposedTarget(const QString &bookFile) const;
    // Whether the file is the book or the running program, which the new eBook is made from and cannot replace.
    bool isSource(const QString &file, const QString &bookFile) const;

private:
    QString m_runningProgram;
};
