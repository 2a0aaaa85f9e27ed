// TOutlineBackgroundCommands: "Outline Background Image", "Remove Outline Background Image" and "Outline Background
// Color".
#pragma once

#include <QString>
#include <functional>

class TEditorPrompts;
class TOutlineBackground;

class TOutlineBackgroundCommands
{
public:
    // lastOpenPicturePath is the setting "LastOpenPicturePath"; artFolder the program's "Art" folder, where the
    // picture dialog starts when no picture was opened before.
    TOutlineBackgroundCommands(TOutlineBackground &background, TEditorPrompts &prompts, QString &lastOpenPicturePath,
        QString artFolder, std::function<void()> markModified);

    // Asks for a JPEG or bitmap file; a picture that cannot be read is reported and changes nothing.
    void qbaLoadTreeTextureExecute();
    void qbaRemoveOutlineBackgroundImageExecute();
    void qbaOutlineBackgroundColorExecute();

private:
    TOutlineBackground &m_background;
    TEditorPrompts &m_prompts;
    QString &m_lastOpenPicturePath;
    QString m_artFolder;
    std::function<void()> m_markModified;
};
