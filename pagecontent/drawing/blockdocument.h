// A drawing: its unit, its paper and the tree of blocks under one Root.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"
#include "pagecontent/drawing/paperoptions.h"
#include "platform/streaming/streamobject.h"

#include <QString>
#include <memory>

class QPainter;

namespace drawing {

class Block;
class Root;

class BlockDocument : public StreamObject
{
public:
    BlockDocument();
    ~BlockDocument() override;
    BlockDocument(const BlockDocument &) = delete;
    BlockDocument &operator=(const BlockDocument &) = delete;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    Root *root() const { return m_root.get(); }
    // Makes the block the document's Root, freeing the one before.
    void setRoot(std::unique_ptr<Root> root);
    UnitType unitType() const { return m_unitType; }
    // Converts every length of the tree and the paper into the new unit.
    void setUnitType(UnitType unit);
    PaperOptions &paper() { return m_paper; }
    const PaperOptions &paper() const { return m_paper; }
    // Sets a paper kind in inches, whatever the document's unit, so the preset size converts with the rest.
    void setPaperKind(PaperKind kind);

    // Frees Root and makes a new empty one.
    void clear();
    // A document of its own with this one's name, tag, unit, paper and tree, the tree let go of its host's
    // callbacks. This document is left without a Root: load or clear it next.
    std::unique_ptr<BlockDocument> takeContent();
    void addBlock(Block *block);
    Block *groupSelected();
    // Sizes Root to the paper and paints the tree.
    void paint(QPainter &painter);

    // Stream storage of the document record: the unit, then the paper; Root is its only child.
    QString streamClassName() const override { return QStringLiteral("BlockDocument"); }
    QString componentName() const override { return m_name; }
    void setComponentName(const QString &name) override { m_name = name; }
    bool readProperty(PropertyReader &property) override;
    // A drawing's stream names only block classes, which are made and read on any thread: a big drawing's blocks
    // are read while the stream is still being checked.
    bool readsGrandchildrenAhead() const override { return true; }
    void writeProperties(PropertyWriter &writer) const override;
    StreamStatus adoptChild(std::unique_ptr<StreamObject> child) override;
    std::vector<const StreamObject *> streamChildren() const override;

    // The binary form ("TPF0") and the text form of the document.
    QByteArray writeDocumentStream() const;
    StreamResult<QByteArray> writeDocumentText() const;
    // Read into this document as it is (strictly: unknown classes and properties are errors).
    StreamStatus readDocumentStream(QByteArrayView bytes);
    StreamStatus readDocumentText(QByteArrayView text);
    // Clear, then read the binary form; on an error the document may hold part of the tree.
    StreamStatus loadFromStream(QByteArrayView bytes);
    // Clear, then the text form, else the binary form; on an error the document is left empty.
    StreamStatus loadFromStreamAny(QByteArrayView bytes);
    StreamStatus loadFromFile(const QString &fileName);
    // One block and its subtree as a binary stream of its own (the clipboard's form), and back, strictly: any
    // other content, a Root among it, is an error.
    static QByteArray writeBlockStream(const Block &block);
    static StreamResult<std::unique_ptr<Block>> readBlockStream(QByteArrayView bytes);
    StreamStatus loadFromTextFile(const QString &fileName);
    // Through a temporary file and a rename: a failed save leaves the old file whole.
    StreamStatus saveToFile(const QString &fileName) const;
    // Copies the top-level blocks of a drawing file under Root; the last copy, none for a file without blocks.
    StreamResult<Block *> insertBlockFromFile(const QString &fileName);
    StreamResult<Block *> insertBlocksFromTextFile(const QString &fileName);

private:
    StreamResult<Block *> insertBlocksFrom(const BlockDocument &source);

    QString m_name = QStringLiteral("BlockDocument");
    int m_tag = 0;
    UnitType m_unitType = Inch;
    PaperOptions m_paper;
    std::unique_ptr<Root> m_root;
};

} // namespace drawing
