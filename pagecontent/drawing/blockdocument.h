// A drawing: its unit, its paper and the tree of blocks under one Root.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"
#include "pagecontent/drawing/paperoptions.h"

#include <QString>
#include <memory>

class QPainter;

namespace drawing {

class Block;
class Root;

class BlockDocument
{
public:
    BlockDocument();
    ~BlockDocument();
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
    void addBlock(Block *block);
    Block *groupSelected();
    // Sizes Root to the paper and paints the tree.
    void paint(QPainter &painter);

private:
    QString m_name = QStringLiteral("BlockDocument");
    int m_tag = 0;
    UnitType m_unitType = Inch;
    PaperOptions m_paper;
    std::unique_ptr<Root> m_root;
};

} // namespace drawing
