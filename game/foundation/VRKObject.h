#pragma once

namespace engine {
class GENode;
}

namespace VRKLibrary {

// A moving thing of a screen: one display node, stepped at the screen's fixed
// interval and once per frame while the matching switch is on.
class VRKObject {
public:
    explicit VRKObject(int objectId = 0);
    // Releases the display node.
    virtual ~VRKObject();

    // Sets the object up for a kind (a character or pet id); nothing by default.
    virtual void init(int objectId);
    virtual void fixedUpdate(float dt) = 0;
    virtual void frameUpdate(float dt) = 0;

    engine::GENode* getNode() const { return m_pNode; }
    // Retains the new node and releases the old one.
    void setNode(engine::GENode* node);

    // The kind of object; -1 for managers.
    int id;
    // A free mark for the object's users.
    int tag = 0;
    bool fixedUpdateEnabled = false;
    bool frameUpdateEnabled = false;
    // The screens and lists that hold the object; the last holder to let go
    // destroys it.
    int useCount = 0;

    VRKObject(const VRKObject&) = delete;
    VRKObject& operator=(const VRKObject&) = delete;

private:
    engine::GENode* m_pNode = nullptr;
};

}  // namespace VRKLibrary
