// TOutlineBackgroundCommands: the outline background's picture and colour commands.
#include "editor/outline/outlinebackgroundcommands.h"

#include "editor/outline/outlinebackground.h"
#include "editor/window/editorprompts.h"
#include "platform/graphics/color.h"

#include <QFileInfo>

// Runs the background commands: each one that needs a choice asks through the prompts, hands the
// answer to TOutlineBackground and then calls m_markModified. A cancelled dialog or a refused
// picture returns before that call. The background, the prompts and the path setting are held by
// reference and must outlive this object; the setting is written through that reference.
TOutlineBackgroundCommands::TOutlineBackgroundCommands(TOutlineBackground &background, TEditorPrompts &prompts,
    QString &lastOpenPicturePath, QString artFolder, std::function<void()> markModified)
    : m_background(background)
    , m_prompts(prompts)
    , m_lastOpenPicturePath(lastOpenPicturePath)
    , m_artFolder(std::move(artFolder))
    , m_markModified(std::move(markModified))
{
}

void TOutlineBackgroundCommands::qbaLoadTreeTextureExecute()
{
    TFileDialogRequest request;
    request.title = TOutlineBackground::PictureDialogTitle;
    request.filter = TOutlineBackground::PictureFilter;
    request.initialFolder = m_lastOpenPicturePath.isEmpty() ? m_artFolder : m_lastOpenPicturePath;
    const std::optional<TFileChoice> choice = m_prompts.chooseFile(request);
    if (!choice)
        return;
    // The folder is remembered before the picture is tried, so the next dialog opens there even
    // when this file is refused.
    m_lastOpenPicturePath = QFileInfo(choice->fileName).absolutePath();
    if (const std::optional<QString> error = m_background.SetOutlineBackgroundImage(choice->fileName)) {
        m_prompts.showMessage(TMessageKind::Error, *error);
        return;
    }
    m_markModified();
}

void TOutlineBackgroundCommands::qbaRemoveOutlineBackgroundImageExecute()
{
    m_background.removeBackgroundImage();
    m_markModified();
}

void TOutlineBackgroundCommands::qbaOutlineBackgroundColorExecute()
{
    // The stored value may be a system colour reference, which is resolved for the dialog; the
    // choice is written back as plain red, green and blue.
    const std::optional<QColor> color = m_prompts.chooseColor(colorToQColor(TColor(m_background.backColor())));
    if (!color)
        return;
    m_background.setBackColor(quint32(rgbColor(color->red(), color->green(), color->blue())));
    m_markModified();
}
