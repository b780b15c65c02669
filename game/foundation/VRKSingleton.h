#pragma once

namespace VRKLibrary {

// Base of the game's singletons. The instance is made with new on first use
// and kept to the end of the process; deleting it (tests do, to start afresh)
// clears the pointer so the next use makes a new one.
template <typename T>
class VRKSingleton {
public:
    virtual ~VRKSingleton() { s_pInstance = nullptr; }

    static T* getInstance() {
        if (s_pInstance == nullptr) {
            s_pInstance = new T();
        }
        return s_pInstance;
    }

    // The instance when one exists; never makes one.
    static T* existingInstance() { return s_pInstance; }

    VRKSingleton(const VRKSingleton&) = delete;
    VRKSingleton& operator=(const VRKSingleton&) = delete;

protected:
    VRKSingleton() = default;

private:
    static inline T* s_pInstance = nullptr;
};

}  // namespace VRKLibrary
