// Helpers of the outline command tests: a small outline on disk, its names by level, and the window's commands.
#pragma once

#include "editor/outline/outlineactions.h"
#include "editortesthelpers.h"

#include <QAction>

namespace OutlineFixture {

// "Projects" (notebook, expanded): "Plan", "Budget", "Archive" (notebook) holding "Old"; then the note "Letter"
// and the empty notebook "Inbox". "Plan" is focused.
inline DataFileFixture::Document projects()
{
    using EditorFixture::item;
    DataFileFixture::Document document;
    auto projects = item(0, 1, "Projects", 0, 3);
    projects.expanded = 1;
    auto archive = item(1, 4, "Archive", 0, 0);
    archive.expanded = 1;
    document.items = { projects, item(1, 2, "Plan", 2, 16), item(1, 3, "Budget", 2, 16), archive,
        item(2, 5, "Old", 2, 16), item(0, 6, "Letter", 2, 16), item(0, 7, "Inbox", 0, 0) };
    document.focusedId = 2;
    return document;
}

} // namespace OutlineFixture

class OutlineWindowTest : public EditorWindowTest
{
protected:
    QString file;

    TMainEditor &openProjects()
    {
        file = writeDataFile(QStringLiteral("projects.qbx"), OutlineFixture::projects());
        return openWindow(file);
    }

    void trigger(const char *actionName) const
    {
        QAction *action = window->action(QString::fromLatin1(actionName));
        ASSERT_NE(action, nullptr) << actionName;
        window->updateActions();
        ASSERT_TRUE(action->isEnabled()) << actionName;
        action->trigger();
    }

    // The names of the parent's children (the top level for an empty name).
    std::vector<QString> childNames(const QString &parentName = {}) const
    {
        const TOutlineNode &parent = parentName.isEmpty() ? document().root() : *node(parentName);
        std::vector<QString> names;
        for (const auto &child : parent.children())
            names.push_back(child->item.Name);
        return names;
    }

    void select(const std::vector<QString> &names) const
    {
        window->vst()->clearSelection();
        for (const QString &name : names) {
            window->vst()->selectionModel()->select(
                window->outlineModel().indexOf(node(name)), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Saves, closes and opens the file again in a new window.
    void saveAndReopen()
    {
        ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
        EXPECT_FALSE(window->IsModified());
        window.reset();
        openWindow(file);
    }
};
