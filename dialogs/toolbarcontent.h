// TToolbarContent: one customizable toolbar as the customizer edits it, its edits, and what the customizer is given.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <vector>

// A toolbar's commands by name in the order they show ("-" is a separator) and whether the toolbar shows.
struct TToolbarContent
{
    static inline const QString Separator = QStringLiteral("-");

    QString name; // "tbMain"
    QString caption; // "Main"
    QStringList items;
    bool visible = false;

    bool operator==(const TToolbarContent &) const = default;

    // A command shows once on a toolbar; separators may repeat.
    bool canAdd(const QString &item) const;
    // Puts the item after the given row (at the end when no row is given); the row it takes, or -1 when it cannot
    // be added.
    int add(const QString &item, int afterRow);
    // The row to select after removing: the one that took its place, else the one above; -1 when none is left.
    int removeAt(int row);
    // Moves an item one row up (step -1) or down (step 1); the row it is in afterwards.
    int move(int row, int step);
};

// A command the customizer offers: its name, its caption and picture as the menus show them, and its category.
struct TToolbarCommand
{
    QString name;
    QString caption;
    QString category;
    QIcon icon;
};

struct TToolbarEditRequest
{
    std::vector<TToolbarContent> toolbars;
    std::vector<TToolbarCommand> commands;
};

// Which of the customizer's buttons can act, for the toolbar's selected row (-1 for none) and the selected
// available command (empty for none).
struct TToolbarEditButtons
{
    bool add = false;
    bool remove = false;
    bool up = false;
    bool down = false;
    bool operator==(const TToolbarEditButtons &) const = default;
};
TToolbarEditButtons toolbarEditButtons(const TToolbarContent &toolbar, int selectedRow, const QString &selectedCommand);
