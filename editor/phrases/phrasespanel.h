// TPhrasesPanel: the Common Phrases panel: the tree of phrase folders and phrases above the focused one's editor.
#pragma once

#include "document/phrasesfile.h"
#include "editor/phrases/phrasestree.h"

#include <QImage>
#include <QWidget>

#include <functional>

class TExSplitter;
class QTreeWidgetItem;
class RichViewEdit;

// Each row carries its node's fields (kind, user-named flag, content); the editor shows the focused row's
// content and stores it back when the focus leaves the row, and whenever the tree is taken.
class TPhrasesPanel : public QWidget
{
    Q_OBJECT

public:
    static inline const QString EmptyPhraseName = QStringLiteral("Empty Phrase");
    static inline const QString FolderName = QStringLiteral("Phrase Folder");

    // The outline's picture of an index: folders show 184, phrases 16.
    using Pictures = std::function<QImage(int index)>;
    static constexpr int FolderPicture = 184;
    static constexpr int PhrasePicture = 16;

    explicit TPhrasesPanel(Pictures pictures, QWidget *parent = nullptr);

    TPhrasesTree &tree() const { return *m_tree; }
    // Between the phrases above and the phrase's text below ("Phrases.Splitter").
    TExSplitter &splitter() const { return *m_splitter; }
    RichViewEdit &editor() const { return *m_editor; }

    // Replaces the rows by the tree; nothing is focused afterwards.
    void setPhrases(const TPhraseTree &phrases);
    // The rows as a tree, the focused row's content stored from the editor first.
    TPhraseTree phrases();

    // Adds a node as the last child of the node (asChild), else as its sibling, else at the top; focuses it.
    QTreeWidgetItem *AddPhraseNode(int32_t kind, QTreeWidgetItem *node, bool asChild);
    // Removes the focused row with its subtree; the row before it in tree order takes the focus.
    void deleteFocused();
    // Swaps the focused row with its previous (-1) or next (1) sibling.
    void moveFocused(int step);

    static int32_t kindOf(const QTreeWidgetItem &row);
    // The content as stored in the row (the focused row's editor content is stored on leaving it).
    static QByteArray contentOf(const QTreeWidgetItem &row);
    // The text of a phrase's content: its paragraphs, CR LF between them.
    static QString plainTextOf(const QByteArray &content);

signals:
    // A row was added, renamed, moved, deleted or its content changed.
    void edited();

private:
    void focusChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void storeEditor(QTreeWidgetItem &row);
    void loadEditor(QTreeWidgetItem *row);
    void editorChanged();
    void rowEdited(QTreeWidgetItem *row);
    QTreeWidgetItem *makeRow(const TPhraseNode &node) const;
    TPhraseNode nodeOf(QTreeWidgetItem &row);
    void setRowName(QTreeWidgetItem &row, const QString &name);
    QByteArray recordsOf(QTreeWidgetItem &row);
    bool insertNodes(QByteArrayView records, QTreeWidgetItem *target, TPhraseDropPlace place, QTreeWidgetItem *moved);
    static void applyExpandedStates(QTreeWidgetItem &row);

    Pictures m_pictures;
    TExSplitter *m_splitter;
    TPhrasesTree *m_tree;
    RichViewEdit *m_editor;
    bool m_loading = false;
    bool m_naming = false;
};
