// TMacroFile: the ".qbm" text form of a recorded macro: a "MessageCount" line and one line per event.
#pragma once

#include "core/macros/macroevent.h"

#include <QByteArray>
#include <QString>
#include <variant>
#include <vector>

// A file's lines end with CR LF: "MessageCount=3", then "KEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0" and so
// on. Events whose message has no name are counted but get no line. A-Z key codes are written as their lower-
// case letter (7745, scan code 0x1E and key 65, is "a").
struct TMacroFile
{
    // The most events a recording holds.
    static constexpr int MaxEvents = 10001;
    // The most event lines a file is read for; the lines after them are left alone.
    static constexpr int MaxLinesRead = 9999;

    struct Loaded
    {
        std::vector<TMacroEvent> events;
        // The events to play: the "MessageCount" value, never more than the lines read.
        int count = 0;
    };
    using ReadResult = std::variant<Loaded, QString>;

    // The text of the first count events; empty when there are none (no file is written then).
    static QByteArray write(const std::vector<TMacroEvent> &events);
    // The events of a file, or the reason it cannot be played.
    static ReadResult read(const QByteArray &text);

    static const char *messageName(quint32 message);
    // The letter for a key code of one of the A-Z keys, or 0.
    static char letterOfKeyCode(qint32 paramL);
    // The key code of a letter a-z, or 0.
    static qint32 keyCodeOfLetter(char letter);
};
