/*
 * Builder of required members: value and list append in call order and return the shape for
 * chaining, and firstLacking checks the members in that same order.
 */
#include "game/net/AnswerShape.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"

namespace VRKLibrary {

AnswerShape& AnswerShape::value(const char* name) {
    m_members.push_back({name, false});
    return *this;
}

AnswerShape& AnswerShape::list(const char* name) {
    m_members.push_back({name, true});
    return *this;
}

std::string AnswerShape::firstLacking(engine::GEDictionary* data) const {
    for (const Member& member : m_members) {
        engine::GEObject* found = data != nullptr ? data->objectForKey(member.name) : nullptr;
        // A value member must be a GEString and a list member a GEArray; null data makes the first
        // member the answer.
        const bool present = member.list ? dynamic_cast<engine::GEArray*>(found) != nullptr
                                         : dynamic_cast<engine::GEString*>(found) != nullptr;
        if (!present) {
            return member.name;
        }
    }
    return std::string();
}

}  // namespace VRKLibrary
