#pragma once

namespace engine {
namespace extension {

class EditBoxImplIOS;
class GEEditBoxDelegate;

// The engine side of a native text-entry box, as far as its platform glue
// needs it: who listens, how long the text may grow, and the text itself,
// which lives in the platform's text field.
class GEEditBox {
public:
    GEEditBox() = default;
    // Its glue, if it outlives the box, reports to nobody from then on.
    virtual ~GEEditBox();

    // Not owned.
    GEEditBoxDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(GEEditBoxDelegate* delegate) { m_delegate = delegate; }

    // In characters; negative: no limit.
    int getMaxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }

    // The glue whose text field holds the text; not owned.
    EditBoxImplIOS* getEditBoxImpl() const { return m_editBoxImpl; }
    void setEditBoxImpl(EditBoxImplIOS* impl) { m_editBoxImpl = impl; }
    // The text field's text; empty without one.
    const char* getText() const;

    GEEditBox(const GEEditBox&) = delete;
    GEEditBox& operator=(const GEEditBox&) = delete;

private:
    GEEditBoxDelegate* m_delegate = nullptr;
    EditBoxImplIOS* m_editBoxImpl = nullptr;
    int m_maxLength = -1;
};

}  // namespace extension
}  // namespace engine
