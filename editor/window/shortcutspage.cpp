// The keyboard shortcuts help page, made from the window's commands.
#include "editor/window/shortcutspage.h"

#include "editor/window/actionregistry.h"

#include <QAction>

namespace {

// Builds an HTML page by placing one table row per command with a shortcut between a fixed head
// and a fixed tail. The head leaves its table open and the tail closes it, so the two constants
// have to change together.
const QString PageStart = QStringLiteral(R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Keyboard Shortcuts - Quillbox Pro Help</title>
<link rel="stylesheet" href="help.css">
</head>
<body>
<h1>Keyboard Shortcuts</h1>
<p>These keys work anywhere in the editor window, whichever part of it has the focus. A command that cannot act
at the moment (a greyed menu item) ignores its key.</p>
<table>
<tr><th>Command</th><th>Keys</th></tr>
)");

const QString PageEnd = QStringLiteral(R"(</table>
<p>See also <a href="Getting Started.html">Getting Started</a>.</p>
</body>
</html>
)");

} // namespace

QString KeyboardShortcutsPage(const TActionRegistry &actions)
{
    QString page = PageStart;
    for (const std::string &name : actions.names()) {
        const QAction &command = actions.get(name);
        if (command.shortcut().isEmpty())
            continue;
        // Drops the mnemonic mark, so "&Open" is listed as "Open".
        const QString caption = command.text().remove(QLatin1Char('&'));
        // The two-argument arg() fills both places in one pass, so a "%2" inside a caption stays
        // as text.
        page += QStringLiteral("<tr><td>%1</td><td><kbd>%2</kbd></td></tr>\n")
                    .arg(caption.toHtmlEscaped(),
                        command.shortcut().toString(QKeySequence::PortableText).toHtmlEscaped());
    }
    return page + PageEnd;
}
