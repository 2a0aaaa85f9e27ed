// The names and file extensions of the content and picture format codes kept in item records and exports.
#pragma once

#include <QString>

// Empty for a code that has no name.
QString ContentFormatName(int code);
QString ContentFormatExtension(int code);
