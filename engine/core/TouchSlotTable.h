#pragma once

namespace engine {

class EGLTouchDelegate;
class GEDictionary;
class GESet;
class GETouch;

// How the GL view maps a point in view points to design points.
struct TouchViewMapping {
    float viewportX = 0.0f;
    float viewportY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // A retina view already works in design points: only the viewport origin is taken off.
    bool retinaEnabled = false;
};

// The live touches of the GL view: up to five fingers, each a GETouch in a
// fixed slot, found again by the platform's touch identity. Turns each batch
// of platform touches into one set per phase for the view's touch delegate.
// The GL view uses the process-wide table; tests make their own.
class TouchSlotTable {
public:
    static constexpr int kMaxTouches = 5;

    TouchSlotTable();
    ~TouchSlotTable();
    TouchSlotTable(const TouchSlotTable&) = delete;
    TouchSlotTable& operator=(const TouchSlotTable&) = delete;

    static TouchSlotTable* sharedTouchSlotTable();

    // Each takes count parallel entries: platform identity, x and y in view points.
    // A null delegate gets nothing, but the slots still follow the fingers.
    void handleTouchesBegin(EGLTouchDelegate* delegate, const TouchViewMapping& mapping, int count,
                            const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(EGLTouchDelegate* delegate, const TouchViewMapping& mapping, int count,
                           const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(EGLTouchDelegate* delegate, const TouchViewMapping& mapping, int count,
                          const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(EGLTouchDelegate* delegate, const TouchViewMapping& mapping, int count,
                             const int ids[], const float xs[], const float ys[]);

    static void convertViewPoint(const TouchViewMapping& mapping, float x, float y, float& outX, float& outY);

    // The touch in a slot, or null when the slot is free.
    GETouch* touchInSlot(int slot) const;
    unsigned int slotMask() const { return m_slotMask; }
    unsigned int liveTouchCount() const;

private:
    // Takes the lowest free slot, or -1 when all are in use.
    int takeUnusedSlot();
    void releaseSlot(int slot);
    // The slot mapped to a platform identity, or -1 when the identity is not tracked.
    int slotOfIdentity(int identity) const;
    // Shared by end and cancel; fills the set with the touches that left.
    void collectEndingTouches(GESet* set, const TouchViewMapping& mapping, int count, const int ids[],
                              const float xs[], const float ys[]);

    GETouch* m_slots[kMaxTouches];
    unsigned int m_slotMask;
    GEDictionary* m_identityMap;
};

}  // namespace engine
