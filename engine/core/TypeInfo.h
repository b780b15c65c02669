#pragma once

namespace engine {

// A per-class id for script bindings. No script engine is installed, so the
// id is computed but nothing reads it.
class TypeInfo {
public:
    virtual long getClassTypeInfo() = 0;
    virtual ~TypeInfo() = default;
};

}  // namespace engine
