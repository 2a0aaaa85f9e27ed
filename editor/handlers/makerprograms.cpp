// The maker's other programs in the "T&ools" menu.
#include "editor/handlers/makerprograms.h"

#include "editor/window/editorprompts.h"
#include "platform/registry/registry.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

// Lists the programs registered under this key, adds them to a menu and starts the chosen one. A
// menu item carries only an index into two parallel lists, paths and captions, which must
// therefore grow together and keep their order.
const QString MakerKey = QStringLiteral("\\Software\\Zarn");

bool samePath(const QString &a, const QString &b)
{
    // Makes both paths absolute first, so a relative and a full spelling of one file match;
    // symbolic links are not resolved.
    return QString::compare(QFileInfo(a).absoluteFilePath(), QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<TMakerProgram> ReadMakerPrograms(Registry &registry, const QString &ownPath)
{
    std::vector<TMakerProgram> programs;
    if (!registry.openKey(MakerKey, false))
        return programs;
    // Taken before the loop, which closes this key to open each subkey in turn.
    const QStringList subkeys = registry.keyNames();
    for (const QString &subkey : subkeys) {
        registry.closeKey();
        if (!registry.openKey(MakerKey + QLatin1Char('\\') + subkey, false))
            continue;
        const std::optional<QString> executable = registry.readString(QStringLiteral("Executable"));
        const std::optional<QString> name = registry.readString(QStringLiteral("DisplayName"));
        if (!executable || !name || !QFileInfo(*executable).isFile() || samePath(*executable, ownPath))
            continue;
        const QString version = registry.readString(QStringLiteral("AppVersion"), QString());
        // Without a version the joining blank is left at the end, and trimming removes it.
        programs.push_back({ (*name + QLatin1Char(' ') + version).trimmed(), *executable });
    }
    registry.closeKey();
    return programs;
}

TMakerPrograms::TMakerPrograms(TEditorPrompts &prompts, Starter starter)
    : m_prompts(prompts)
    , m_starter(std::move(starter))
{
}

void TMakerPrograms::addMenuItems(QMenu &menu, const std::vector<TMakerProgram> &programs)
{
    for (const TMakerProgram &program : programs) {
        // Counts on from the items already added: after a call with two programs, the next call
        // starts at index 2.
        const int index = int(m_paths.size());
        m_paths.append(program.path);
        m_captions.append(program.caption);
        QAction *item = menu.addAction(program.caption, &menu, [this, index] { run(index); });
        item->setData(index);
    }
}

void TMakerPrograms::run(int index)
{
    if (index < 0 || index >= m_paths.size())
        return;
    const QString &path = m_paths[index];
    // Checked again at the click, since the file may have gone after the menu was built.
    if (QFileInfo(path).isFile()) {
        m_starter(path);
        return;
    }
    m_prompts.showMessage(TMessageKind::Information,
        QStringLiteral("%1 is no longer at the installed location: %2").arg(m_captions[index], path),
        QStringLiteral("::/Application Dialog Messages\\Not in installed locations.htm"));
}
