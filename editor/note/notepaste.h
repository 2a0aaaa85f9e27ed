// TNotePaste: the note editor's paste: pictures become JPEG pictures when the settings ask for it.
#pragma once

#include "platform/richtext/richobject.h"

#include <QObject>
#include <optional>

class QImage;
class RichViewEdit;
struct TEditorSettings;

// Answers the editor's paste signal. A picture on the clipboard is pasted by this class as a JPEG picture with
// the quality and progressive encoding of the settings ("PasteImagesAsJPG"); everything else, and pictures
// with the setting off, go to the editor's own paste (our rich text, then a picture, then text).
class TNotePaste : public QObject
{
    Q_OBJECT

public:
    TNotePaste(RichViewEdit *editor, const TEditorSettings &settings, QObject *parent = nullptr);

    void rvePaste(bool &doDefault);
    // The picture as a JPEG picture of the note; nothing when it cannot be encoded.
    static std::optional<RichPicture> jpegPicture(const QImage &image, int quality, bool progressive);

private:
    RichViewEdit *m_editor;
    const TEditorSettings &m_settings;
};
