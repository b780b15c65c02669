#pragma once

#include <vector>

#include "engine/core/GEObject.h"

namespace enginetest {

// An object that notes its tag in a shared list when it dies, to check release order.
class DeathRecorder : public engine::GEObject {
public:
    DeathRecorder(int tag, std::vector<int>* deaths) : m_tag(tag), m_deaths(deaths) {}
    ~DeathRecorder() override {
        if (m_deaths != nullptr) {
            m_deaths->push_back(m_tag);
        }
    }

private:
    int m_tag;
    std::vector<int>* m_deaths;
};

}  // namespace enginetest
