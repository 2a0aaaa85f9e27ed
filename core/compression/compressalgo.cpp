// The base of the compressors: modes do nothing unless a compressor has them.
#include "compressalgo.h"

void TCompressAlgo::SetMode(uint8_t) { }

uint8_t TCompressAlgo::GetMode() const
{
    return 1;
}
