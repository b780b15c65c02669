#pragma once

#include <string>
#include <vector>

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"

namespace VRKLibrary {

// What the character and pet previews share: a scene file of one picture
// per kind (members named prefix + two digits from 01), of which only the
// one of the node's index is shown. The file is read on the first entry.
class TWLAnimatedPreviewNode : public SceneBoundNode<engine::GENode> {
public:
    ~TWLAnimatedPreviewNode() override;

    // Reads the scene file once, then shows the picture of the index only.
    void onEnter() override;

    int getIndex() const { return m_index; }
    // The picture of a kind (0 based); null before the file was read or past the count.
    engine::GENode* getPicture(int index) const;

protected:
    TWLAnimatedPreviewNode(const char* fileName, const char* memberPrefix, int count, int index,
                           const engine::GESize& size);

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    const char* m_fileName;
    std::string m_memberPrefix;
    // Held, one reference each; null where the file had none.
    std::vector<engine::GENode*> m_pictures;
    int m_index;
    bool m_loaded = false;
};

}  // namespace VRKLibrary
