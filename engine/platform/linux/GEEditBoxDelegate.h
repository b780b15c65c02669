#pragma once

#include <string>

namespace engine {
namespace extension {

class GEEditBox;

// Told of the editing in an edit box.
class GEEditBoxDelegate {
public:
    virtual ~GEEditBoxDelegate() = default;

    virtual void editBoxEditingDidBegin(GEEditBox* /*editBox*/) {}
    virtual void editBoxEditingDidEnd(GEEditBox* /*editBox*/) {}
    virtual void editBoxTextChanged(GEEditBox* /*editBox*/, const std::string& /*text*/) {}
    virtual void editBoxReturn(GEEditBox* /*editBox*/) {}
};

}  // namespace extension
}  // namespace engine
