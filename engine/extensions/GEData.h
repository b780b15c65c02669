#pragma once

#include <memory>

#include "engine/core/GEObject.h"

namespace engine::extension {

// An owned byte buffer: takes over a buffer allocated with new[] (as the file
// utilities hand them out) and frees it with delete[].
class GEData : public GEObject {
public:
    GEData(unsigned char* bytes, unsigned long size);
    ~GEData() override;

    unsigned char* getBytes() const { return m_bytes.get(); }
    unsigned int getSize() const { return m_size; }

    GEData(const GEData&) = delete;
    GEData& operator=(const GEData&) = delete;

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    unsigned int m_size;
};

}  // namespace engine::extension
