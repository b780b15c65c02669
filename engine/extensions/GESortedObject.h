#pragma once

#include "engine/core/GEObject.h"
#include "engine/extensions/GESortableObject.h"

namespace engine::extension {

// A bare key, used as the probe when searching a sorted array by key.
class GESortedObject : public GEObject, public GESortableObject {
public:
    explicit GESortedObject(unsigned int sortKey = 0);

    void setSortKey(unsigned int sortKey) override;
    unsigned int getSortKey() override;

private:
    unsigned int m_sortKey;
};

}  // namespace engine::extension
