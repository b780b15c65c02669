#pragma once

#include <memory>
#include <vector>

#include "game/account/VRKSocialLoginData.h"

namespace VRKLibrary {

// A list of login data that it owns.
class VRKSocialLoginDataContainer {
public:
    virtual ~VRKSocialLoginDataContainer() = default;

    void pushBack(std::unique_ptr<VRKSocialLoginData> loginData);
    // Destroys every login data of the list.
    void clear() { m_list.clear(); }

    std::size_t size() const { return m_list.size(); }
    VRKSocialLoginData* at(std::size_t index) const { return index < m_list.size() ? m_list[index].get() : nullptr; }

private:
    std::vector<std::unique_ptr<VRKSocialLoginData>> m_list;
};

inline void VRKSocialLoginDataContainer::pushBack(std::unique_ptr<VRKSocialLoginData> loginData) {
    if (loginData) {
        m_list.push_back(std::move(loginData));
    }
}

}  // namespace VRKLibrary
