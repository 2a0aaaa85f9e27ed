// PictureHint: an item's preview picture with lines of text beside it, as the rich text a tool tip shows.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Empty when the preview cannot be read (the caller then shows its plain hint).
QString PictureHint(const QByteArray &previewStream, const QStringList &lines);
