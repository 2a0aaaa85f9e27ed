// TNotePaste: the note editor's paste: pictures become JPEG pictures when the settings ask for it, and HTML
// from programs that offer no rich text goes through the window's HTML importer.
#pragma once

#include "platform/richtext/richobject.h"

#include <QObject>
#include <optional>

class QImage;
class QMimeData;
class RichViewEdit;
class TRvHtmlImporter;
struct TEditorSettings;

// Answers the editor's paste signal. A picture on the clipboard is pasted by this class as a JPEG picture with
// the quality and progressive encoding of the settings ("PasteImagesAsJPG"); everything else, and pictures
// with the setting off, go to the editor's own paste (our rich text, then a picture, then text). With an HTML
// importer set, a clipboard that holds HTML but no rich text of ours, no picture and an empty (or no) RTF entry is
// pasted as HTML; nothing is pasted when that fails.
class TNotePaste : public QObject
{
    Q_OBJECT

public:
    TNotePaste(RichViewEdit *editor, const TEditorSettings &settings, QObject *parent = nullptr);

    void rvePaste(bool &doDefault);
    void setHtmlImporter(TRvHtmlImporter *importer) { m_htmlImporter = importer; }
    // The clipboard is pasted as HTML rather than in the editor's own way.
    static bool takesHtml(const QMimeData &clipboard);
    // The picture as a JPEG picture of the note; nothing when it cannot be encoded.
    static std::optional<RichPicture> jpegPicture(const QImage &image, int quality, bool progressive);

private:
    // Pictures as JPEG pictures; false when the editor's own paste is to take them.
    bool pastePicture(const QMimeData &clipboard);

    RichViewEdit *m_editor;
    const TEditorSettings &m_settings;
    TRvHtmlImporter *m_htmlImporter = nullptr;
};
