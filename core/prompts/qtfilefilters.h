// QtFileFilters: a "Caption|*.a;*.b|..." filter as the name filters of Qt's file dialogs.
#pragma once

#include <QString>
#include <QStringList>

// One entry per caption, its patterns in the brackets that Qt reads, separated by blanks ("*.htm *.html"): Qt
// takes "*.htm;*.html" for one pattern that no file matches.
QStringList QtFileFilters(const QString &filter);
