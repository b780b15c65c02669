#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GEObject.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// Named timing records (last, average and longest duration of a section of
// code) for the run's debug HUD. Profiling is off unless someone turns it on.
class VRKTimeProfileHelper : public engine::GEObject, public VRKSingleton<VRKTimeProfileHelper> {
public:
    // One section's measurements, in the measuring code's unit.
    struct Record {
        bool running = false;
        std::int64_t count = 0;
        std::int64_t last = 0;
        std::int64_t total = 0;
        std::int64_t max = 0;
    };

    // The record of the name, or null when there is none.
    Record* findRecord(const char* name);
    // Every record forgets its measurements.
    void resetAll();
    // The last duration; -1.0 before the first finished measurement or while one runs.
    float currentValue(const Record* record) const;
    // The mean duration; -1.0 as for currentValue.
    float averageValue(const Record* record) const;
    // Counts the profiler's own running time while it is on.
    void update(float dt) override;

    // Adds one finished measurement to the named section, making its record when needed.
    void recordMeasurement(const char* name, std::int64_t duration);

    bool isEnabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }
    float getElapsed() const { return elapsed; }

private:
    friend class VRKSingleton<VRKTimeProfileHelper>;
    VRKTimeProfileHelper() = default;

    bool enabled = false;
    std::map<std::string, std::unique_ptr<Record>> records;
    float elapsed = 0.0f;
};

}  // namespace VRKLibrary
