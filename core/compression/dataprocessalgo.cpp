// The base of the block processors: the tag and the progress notifications.
#include "dataprocessalgo.h"

TDataProcessAlgo::TDataProcessAlgo(int tag)
    : m_tag(tag)
{
}

TDataProcessAlgo::~TDataProcessAlgo() = default;
