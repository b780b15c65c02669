#pragma once

namespace engine {
class GENode;
namespace extension {
class GEBMemberVariableAssigner;
class GEBSelectorResolver;
}  // namespace extension
}  // namespace engine

namespace VRKLibrary {

class VRKEventTarget;

// Reads a run popup's scene file with the popup as owner and resolver and
// adds its root to the popup's world layer; null (logged) when it cannot be read.
engine::GENode* loadRunPopupLayout(const char* fileName, VRKEventTarget* owner,
                                   engine::extension::GEBMemberVariableAssigner* assigner,
                                   engine::extension::GEBSelectorResolver* resolver);

}  // namespace VRKLibrary
