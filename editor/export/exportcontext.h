// TExportContext: what the export, printing and publishing commands reach of their window.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class AbstractRegistry;
class RichViewEdit;
class TDocumentLifecycle;
class TEditorPrompts;
class TOutlineNode;
struct TExportPrompts;
struct TProgramSettings;

struct TExportContext
{
    TDocumentLifecycle &lifecycle;
    // Message boxes and the save dialog.
    TEditorPrompts &prompts;
    // The export, page setup, preview, print and publish dialogs.
    TExportPrompts &dialogs;
    // The print settings, date and time pictures and the publication folder.
    TProgramSettings &program;
    std::function<TOutlineNode *()> focusedNode;
    std::function<std::vector<TOutlineNode *>()> selectedNodes;
    // Copies the shown page back into its item, so that exports and prints see the latest edits.
    std::function<void()> storeCurrentItem;
    // The outline's icon of an image index, and whether the outline shows its background picture.
    std::function<QImage(int imageIndex)> iconOf;
    std::function<bool()> showsBackgroundPicture;
    // Where dialogs remember their values; nullptr when settings are neither read nor saved.
    std::function<AbstractRegistry *()> registry;
    // The note editor whose width the width commands set; nullptr while no note is shown.
    std::function<RichViewEdit *()> noteEditor;
    // The reader program that a stand-alone eBook starts with, and the folder an empty folder edit publishes to.
    QString readerProgram;
    QString defaultPublicationFolder;
};
