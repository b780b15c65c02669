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
    GEEditBoxDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(GEEditBoxDelegate* delegate) { m_pDelegate = delegate; }

    // In characters; negative: no limit.
    int getMaxLength() const { return m_nMaxLength; }
    void setMaxLength(int maxLength) { m_nMaxLength = maxLength; }

    // The glue whose text field holds the text; not owned.
    EditBoxImplIOS* getEditBoxImpl() const { return m_pEditBoxImpl; }
    void setEditBoxImpl(EditBoxImplIOS* impl) { m_pEditBoxImpl = impl; }
    // The text field's text; empty without one.
    const char* getText() const;

    GEEditBox(const GEEditBox&) = delete;
    GEEditBox& operator=(const GEEditBox&) = delete;

private:
    GEEditBoxDelegate* m_pDelegate = nullptr;
    EditBoxImplIOS* m_pEditBoxImpl = nullptr;
    int m_nMaxLength = -1;
};

}  // namespace extension
}  // namespace engine
