#pragma once

namespace engine::extension {

// Something that can be kept in a key-ordered array.
class GESortableObject {
public:
    virtual ~GESortableObject() = default;
    virtual void setSortKey(unsigned int sortKey) = 0;
    virtual unsigned int getSortKey() = 0;
};

}  // namespace engine::extension
