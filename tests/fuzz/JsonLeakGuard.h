#pragma once

#include <cstddef>
#include <cstdlib>

#include "engine/core/GEPoolManager.h"
#include "game/foundation/Json.h"

namespace fuzzfixtures {

// Whatever one input makes goes into a pool of its own; when the guard goes,
// that pool is drained and every JSON node made meanwhile must be gone, or
// the input leaked and the run stops.
class JsonLeakGuard {
public:
    JsonLeakGuard() : m_before(jsonLiveNodeCount()) {
        engine::GEPoolManager::sharedPoolManager()->push();
    }
    ~JsonLeakGuard() {
        engine::GEPoolManager::sharedPoolManager()->pop();
        if (jsonLiveNodeCount() != m_before) {
            std::abort();
        }
    }
    JsonLeakGuard(const JsonLeakGuard&) = delete;
    JsonLeakGuard& operator=(const JsonLeakGuard&) = delete;

private:
    std::size_t m_before;
};

}  // namespace fuzzfixtures
