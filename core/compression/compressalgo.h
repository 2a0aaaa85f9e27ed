// The base of the compressors: a processor with a compression mode.
#pragma once

#include "core/compression/dataprocessalgo.h"

#include <cstdint>

class TCompressAlgo : public TDataProcessAlgo
{
public:
    using TDataProcessAlgo::TDataProcessAlgo;

    // A compressor without modes ignores the mode and reports true.
    virtual void SetMode(uint8_t mode);
    virtual uint8_t GetMode() const;
};
