#include "engine/extensions/GEData.h"

#include <algorithm>
#include <limits>

namespace engine::extension {

GEData::GEData(unsigned char* bytes, unsigned long size)
    : m_bytes(bytes),
      // The size is 32-bit; a larger buffer is only ever read up to that.
      m_size(bytes == nullptr ? 0u
                               : static_cast<unsigned int>(std::min<unsigned long>(
                                     size, std::numeric_limits<unsigned int>::max()))) {}

GEData::~GEData() = default;

}  // namespace engine::extension
