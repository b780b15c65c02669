#include "engine/render/GECallFuncN.h"

#include <cctype>
#include <functional>

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GECallFuncN::GECallFuncN() : m_callFuncN(nullptr) {}

GECallFuncN::~GECallFuncN() = default;

GECallFuncN* GECallFuncN::create(GEObject* selectorTarget, SEL_CallFuncN selector) {
    return createInitialised<GECallFuncN>([&](GECallFuncN* action) {
        return action->initWithTarget(selectorTarget, selector);
    });
}

bool GECallFuncN::initWithTarget(GEObject* selectorTarget, SEL_CallFuncN selector) {
    GECallFunc::initWithTarget(selectorTarget);
    m_callFuncN = selector;
    return true;
}

GEObject* GECallFuncN::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GECallFuncN>(zone, ownZone);
    GECallFunc::copyWithZone(zone);
    copy->initWithTarget(m_selectorTarget, m_callFuncN);
    return copy;
}

void GECallFuncN::execute() {
    if (m_callFuncN != nullptr && m_selectorTarget != nullptr) {
        // Not ->*: GCC's -fsanitize=undefined build warns, wrongly, that the
        // call may read an uninitialised temporary.
        std::invoke(m_callFuncN, m_selectorTarget, m_target);
    }
}

long GECallFuncN::getClassTypeInfo() {
    // The same rule as the director's id; computed once, read by no one while
    // there is no script engine.
    static const long id = [] {
        unsigned int hash = 0;
        for (const char* c = "N6engine10GECallFuncE"; *c != '\0'; ++c) {
            hash = static_cast<unsigned int>(std::toupper(static_cast<unsigned char>(*c))) ^
                   (hash * 16777619u);
        }
        return static_cast<long>(hash);
    }();
    return id;
}

}  // namespace engine
