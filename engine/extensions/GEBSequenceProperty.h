#pragma once

#include <string>

#include "engine/core/GEObject.h"

namespace engine {
class GEArray;
}

namespace engine::extension {

// The keyframes of one property of one node in one timeline, in file order.
class GEBSequenceProperty : public GEObject {
public:
    GEBSequenceProperty();
    ~GEBSequenceProperty() override;

    virtual bool init();

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    GEArray* getKeyframes() { return m_keyframes; }

    GEBSequenceProperty(const GEBSequenceProperty&) = delete;
    GEBSequenceProperty& operator=(const GEBSequenceProperty&) = delete;

private:
    std::string m_name;
    int m_type;
    GEArray* m_keyframes;
};

}  // namespace engine::extension
