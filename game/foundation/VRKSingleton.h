#pragma once

namespace VRKLibrary {

// Base of the game's singletons. The first caller of getInstance creates the
// instance; its constructor registers it here (before the derived
// constructor's body runs, so a call that comes back to getInstance from that
// body finds it) and its destructor withdraws it.
template <typename T>
class VRKSingleton {
public:
    static T* getInstance() {
        if (s_pInstance == nullptr) {
            new T();
        }
        return static_cast<T*>(s_pInstance);
    }

    // The instance when one exists; never makes one.
    static T* existingInstance() { return static_cast<T*>(s_pInstance); }

    virtual ~VRKSingleton() {
        if (s_pInstance == this) {
            s_pInstance = nullptr;
        }
    }

    VRKSingleton(const VRKSingleton&) = delete;
    VRKSingleton& operator=(const VRKSingleton&) = delete;

protected:
    VRKSingleton() { s_pInstance = this; }

private:
    // Kept as the base: the derived object is not built yet when it registers.
    static inline VRKSingleton* s_pInstance = nullptr;
};

}  // namespace VRKLibrary
