// TWindowSettings: the editor window's own values in the program's settings key.
#pragma once

#include <QString>

class AbstractRegistry;

// Every window reads them when it is made and writes them when it closes; all windows share the key, so the
// window that wrote last decides what the next one starts with (its open file is what the next start opens).
struct TWindowSettings
{
    // The window's open file ("OpenFilename").
    QString OpenFilename;

    // False, with the values untouched, when the key does not exist; a missing value keeps its field.
    bool load(AbstractRegistry &registry);
    // Creates the key when it is missing.
    void save(AbstractRegistry &registry) const;
};
