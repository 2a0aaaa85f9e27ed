// The block kinds known by class name: the only classes a drawing file may name.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace drawing {

class Block;

class BlockClasses
{
public:
    // A new block of the registered kind, or none for a name that is not registered (case ignored).
    static std::unique_ptr<Block> create(const QString &className);
    static bool isRegistered(const QString &className);
    static QStringList names();
};

} // namespace drawing
