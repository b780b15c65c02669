/*
 * Keeps up to kMaxTouches GETouch objects in fixed slots, with one bit per used slot in m_slotMask
 * and a dictionary from platform identity to slot number. Begin claims a slot and a new touch,
 * move updates positions, and end or cancel update the touch, hand it out and free its slot. Each
 * handler gathers its touches into one set that lives only for the delegate call, and every stored
 * point first goes through convertViewPoint into design points.
 */
#include "engine/core/TouchSlotTable.h"

#include <memory>

#include "engine/core/EGLTouchDelegate.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEInteger.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"

namespace engine {

namespace {

// The set handed to the delegate lives only for one call.
struct SetReleaser {
    void operator()(GESet* set) const { set->release(); }
};
using ScopedSet = std::unique_ptr<GESet, SetReleaser>;

}  // namespace

// The identity map is created here and released in the destructor; all slots start empty with no
// mask bits set.
TouchSlotTable::TouchSlotTable() : m_slots{}, m_slotMask(0), m_identityMap(new GEDictionary()) {}

TouchSlotTable::~TouchSlotTable() {
    // Frees every slot, releasing any touch still held, before the map goes.
    for (int slot = 0; slot < kMaxTouches; ++slot) {
        releaseSlot(slot);
    }
    m_identityMap->release();
}

TouchSlotTable* TouchSlotTable::sharedTouchSlotTable() {
    // Function-local static: built on first use and destroyed at program exit.
    static TouchSlotTable table;
    return &table;
}

void TouchSlotTable::convertViewPoint(const TouchViewMapping& mapping, float x, float y, float& outX, float& outY) {
    if (mapping.retinaEnabled) {
        outX = x - mapping.viewportX;
        outY = y - mapping.viewportY;
    } else {
        // Example: a viewport origin of 10, a scale of 2 and a view x of 30 give (30 - 10) / 2 =
        // 10 design points.
        outX = (x - mapping.viewportX) / mapping.scaleX;
        outY = (y - mapping.viewportY) / mapping.scaleY;
    }
}

GETouch* TouchSlotTable::touchInSlot(int slot) const {
    return slot >= 0 && slot < kMaxTouches ? m_slots[slot] : nullptr;
}

unsigned int TouchSlotTable::liveTouchCount() const {
    unsigned int live = 0;
    for (GETouch* touch : m_slots) {
        live += touch != nullptr ? 1u : 0u;
    }
    return live;
}

int TouchSlotTable::takeUnusedSlot() {
    for (int slot = 0; slot < kMaxTouches; ++slot) {
        // The lowest free bit wins: with a mask of 0b00011, slot 2 is taken and the mask becomes
        // 0b00111.
        const unsigned int bit = 1u << slot;
        if ((m_slotMask & bit) == 0) {
            m_slotMask |= bit;
            return slot;
        }
    }
    return -1;
}

void TouchSlotTable::releaseSlot(int slot) {
    if (m_slots[slot] != nullptr) {
        m_slots[slot]->release();
        m_slots[slot] = nullptr;
    }
    // The bit is cleared even for a slot that holds no touch.
    m_slotMask &= ~(1u << slot);
}

int TouchSlotTable::slotOfIdentity(int identity) const {
    // The map holds the slot number as a GEInteger keyed by identity.
    auto* index = static_cast<GEInteger*>(m_identityMap->objectForKey(identity));
    return index != nullptr ? index->getValue() : -1;
}

void TouchSlotTable::handleTouchesBegin(EGLTouchDelegate* delegate, const TouchViewMapping& mapping, int count,
                                        const int ids[], const float xs[], const float ys[]) {
    ScopedSet set(new GESet());
    for (int i = 0; i < count; ++i) {
        const int identity = ids[i];
        if (slotOfIdentity(identity) >= 0) {
            continue;  // still down: the old touch stays
        }
        const int slot = takeUnusedSlot();
        if (slot < 0) {
            continue;  // a sixth finger is not followed at all
        }
        // The slot holds the reference from new; releaseSlot drops it.
        auto* touch = new GETouch();
        m_slots[slot] = touch;
        float x = 0.0f;
        float y = 0.0f;
        convertViewPoint(mapping, xs[i], ys[i], x, y);
        touch->setTouchInfo(slot, x, y);
        auto* index = new GEInteger(slot);
        m_identityMap->setObject(index, identity);
        // The local reference to the slot number is dropped once the map has the entry.
        index->release();
        set->addObject(touch);
    }
    // Begin and move call the delegate only when some touch was collected; end and cancel call it
    // even with an empty set.
    if (set->count() > 0 && delegate != nullptr) {
        delegate->touchesBegan(set.get(), nullptr);
    }
}

void TouchSlotTable::handleTouchesMove(EGLTouchDelegate* delegate, const TouchViewMapping& mapping, int count,
                                       const int ids[], const float xs[], const float ys[]) {
    ScopedSet set(new GESet());
    for (int i = 0; i < count; ++i) {
        const int slot = slotOfIdentity(ids[i]);
        if (slot < 0) {
            continue;
        }
        GETouch* touch = touchInSlot(slot);
        if (touch == nullptr) {
            return;  // the table is out of step with the platform: drop the batch
        }
        float x = 0.0f;
        float y = 0.0f;
        convertViewPoint(mapping, xs[i], ys[i], x, y);
        touch->setTouchInfo(slot, x, y);
        set->addObject(touch);
    }
    if (set->count() > 0 && delegate != nullptr) {
        delegate->touchesMoved(set.get(), nullptr);
    }
}

void TouchSlotTable::collectEndingTouches(GESet* set, const TouchViewMapping& mapping, int count, const int ids[],
                                          const float xs[], const float ys[]) {
    for (int i = 0; i < count; ++i) {
        const int identity = ids[i];
        const int slot = slotOfIdentity(identity);
        if (slot < 0) {
            continue;
        }
        GETouch* touch = touchInSlot(slot);
        // Unlike move, the touches collected before this point are still dispatched by end or
        // cancel.
        if (touch == nullptr) {
            return;
        }
        float x = 0.0f;
        float y = 0.0f;
        convertViewPoint(mapping, xs[i], ys[i], x, y);
        touch->setTouchInfo(slot, x, y);
        set->addObject(touch);  // keeps the touch alive through the dispatch
        // After this the touch lives only through the set, and the identity can be claimed again
        // by a later begin.
        releaseSlot(slot);
        m_identityMap->removeObjectForKey(identity);
    }
}

void TouchSlotTable::handleTouchesEnd(EGLTouchDelegate* delegate, const TouchViewMapping& mapping, int count,
                                      const int ids[], const float xs[], const float ys[]) {
    ScopedSet set(new GESet());
    collectEndingTouches(set.get(), mapping, count, ids, xs, ys);
    if (delegate != nullptr) {
        delegate->touchesEnded(set.get(), nullptr);
    }
}

void TouchSlotTable::handleTouchesCancel(EGLTouchDelegate* delegate, const TouchViewMapping& mapping, int count,
                                         const int ids[], const float xs[], const float ys[]) {
    ScopedSet set(new GESet());
    collectEndingTouches(set.get(), mapping, count, ids, xs, ys);
    if (delegate != nullptr) {
        delegate->touchesCancelled(set.get(), nullptr);
    }
}

}  // namespace engine
