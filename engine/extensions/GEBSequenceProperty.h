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

    const std::string& getName() const { return m_sName; }
    void setName(const std::string& name) { m_sName = name; }
    int getType() const { return m_nType; }
    void setType(int type) { m_nType = type; }
    GEArray* getKeyframes() { return m_pKeyframes; }

    GEBSequenceProperty(const GEBSequenceProperty&) = delete;
    GEBSequenceProperty& operator=(const GEBSequenceProperty&) = delete;

private:
    std::string m_sName;
    int m_nType;
    GEArray* m_pKeyframes;
};

}  // namespace engine::extension
