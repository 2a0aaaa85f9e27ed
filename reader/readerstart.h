// RunReader: the reader process from start to end.
#pragma once

#include <QStringList>
#include <functional>

class SingleInstance;
class TMainReaderForm;

// The words that decide how the reader starts, from its program file name and its parameters.
struct TReaderStart
{
    QString programFileName;
    QStringList parameters; // without the program

    // One running reader per program file name: the plain reader and each eBook run side by side.
    QString instanceName() const { return programFileName.toLower() + QStringLiteral(".mutex"); }
    // Only the plain reader, and only without "-nosplash" (exactly so) among its parameters, shows the splash.
    bool showsSplash() const;
    // What a second start hands to the running reader: the parameters, with a first one that names a file made
    // absolute from this process's folder, since the running reader's folder is another one.
    QStringList handOverParameters() const;
};

// Called once the main window is shown, before the event loop runs, with the window and the instance that
// takes the hand-overs (a program that drives the reader connects to them here).
using TReaderStarted = std::function<void(TMainReaderForm &window, SingleInstance &instance)>;

// Starts the reader: a second start of the same program file hands its parameters to the running one and
// ends; otherwise the main window is made (with the splash first) and runs until it is closed.
int RunReader(int argc, char *argv[], const TReaderStarted &started = {});
