// TZarnSplitter: the reader's splitter with a shrink button, the same control as the editor's.
#pragma once

#include "ui/exsplitter.h"

// The reader's own name for the splitter whose button collapses the neighbour panel and restores it; it behaves
// exactly as TExSplitter.
class TZarnSplitter : public TExSplitter
{
    Q_OBJECT

public:
    using TExSplitter::TExSplitter;
};
