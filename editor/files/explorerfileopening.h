// TExplorerFileOpening: what opening a file from the files explorer does: a data file opens in an editor window,
// any other file with the program the desktop associates with it.
#pragma once

#include <QString>
#include <functional>

struct TFilesPrompts;

struct TExplorerOpeningContext
{
    TFilesPrompts &prompts;
    // The controller's run-time choices: ask where a file opens, and the answer kept while not asking.
    bool &askWhereToOpenFile;
    bool &openFileInNewWindow;
    // Bringing this window forward and opening the file in it as a recent file opens.
    std::function<void(const QString &)> openInThisWindow;
    // Keeping this window's settings, opening a new window, bringing it forward and opening the file there.
    std::function<void(const QString &)> openInNewWindow;
    // Handing the file to the desktop; the reason it failed, empty when it opened.
    std::function<QString(const QString &)> openWithDesktop;
    std::function<void(const QString &)> showError;
};

class TExplorerFileOpening
{
public:
    explicit TExplorerFileOpening(TExplorerOpeningContext context);

    // The file by its full name, as the list found it in the folder it shows.
    void open(const QString &fileName);

    // ".qbp", ".rtf", ".qbx" and ".rvf" in any letter case.
    static bool IsEditorFile(const QString &fileName);

private:
    void openDataFile(const QString &fileName);
    void openOtherFile(const QString &fileName);

    TExplorerOpeningContext m_context;
};
