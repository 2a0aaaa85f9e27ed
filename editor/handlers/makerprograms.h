// TMakerPrograms: the maker's other programs installed for this user, as items of the "T&ools" menu that start them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QMenu;
class Registry;
class TEditorPrompts;

struct TMakerProgram
{
    QString caption; // "DisplayName", a blank and "AppVersion", trimmed
    QString path; // "Executable"
};

// The subkeys of "Software\Zarn" that name an existing program other than this one (compared without regard to
// case) and have a "DisplayName"; nothing when the key is missing.
std::vector<TMakerProgram> ReadMakerPrograms(Registry &registry, const QString &ownPath);

class TMakerPrograms
{
public:
    // Starts a program without arguments, never through a command line.
    using Starter = std::function<void(const QString &program)>;

    TMakerPrograms(TEditorPrompts &prompts, Starter starter);

    // Adds an item per program to the menu; each item's data is the index of its program's path.
    void addMenuItems(QMenu &menu, const std::vector<TMakerProgram> &programs);
    // Starts the program of that index; one whose file is gone is named in a message instead.
    void run(int index);

    const QStringList &paths() const { return m_paths; }

private:
    TEditorPrompts &m_prompts;
    Starter m_starter;
    QStringList m_paths;
    QStringList m_captions;
};
