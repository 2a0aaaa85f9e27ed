// A drawing: its unit, its paper and the tree of blocks under one Root.
#include "blockdocument.h"

#include "pagecontent/drawing/root.h"

namespace drawing {

BlockDocument::BlockDocument()
{
    clear();
}

BlockDocument::~BlockDocument() = default;

void BlockDocument::setRoot(std::unique_ptr<Root> root)
{
    m_root = std::move(root);
    if (m_root)
        m_root->setDocument(this);
}

void BlockDocument::clear()
{
    // The old tree goes before the new Root exists, so no callback of the old one outlives it.
    m_root.reset();
    setRoot(std::make_unique<Root>());
}

std::unique_ptr<BlockDocument> BlockDocument::takeContent()
{
    auto kept = std::make_unique<BlockDocument>();
    kept->m_name = m_name;
    kept->m_tag = m_tag;
    kept->m_unitType = m_unitType;
    kept->m_paper = m_paper;
    if (m_root)
        m_root->detachHost();
    kept->setRoot(std::move(m_root));
    return kept;
}

void BlockDocument::setUnitType(UnitType unit)
{
    if (unit == m_unitType)
        return;
    m_root->convertUnits(m_unitType, unit);
    m_paper.convertUnits(m_unitType, unit);
    m_unitType = unit;
}

void BlockDocument::setPaperKind(PaperKind kind)
{
    const UnitType unit = m_unitType;
    setUnitType(Inch);
    m_paper.setKind(kind);
    setUnitType(unit);
}

void BlockDocument::addBlock(Block *block)
{
    m_root->addChild(block);
}

Block *BlockDocument::groupSelected()
{
    Block *group = m_root->groupSelected();
    if (group)
        m_root->addChild(group);
    return group;
}

void BlockDocument::paint(QPainter &painter)
{
    m_root->setRootSize(m_paper.width(), m_paper.height());
    m_root->paint(painter);
}

} // namespace drawing
