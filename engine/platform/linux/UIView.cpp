/*
 * Keeps a tree of views by raw pointers without ownership; a view being destroyed leaves its
 * parent's list and clears each child's parent pointer, deleting none of them.
 */
#include "engine/platform/linux/UIView.h"

#include <algorithm>

namespace engine {

UIView::UIView(const GERect& frame) : m_frame(frame) {}

UIView::~UIView() {
    removeFromSuperview();
    for (UIView* subview : m_subviews) {
        subview->m_superview = nullptr;
    }
}

void UIView::addSubview(UIView* view) {
    // Null, the view itself, or a view already held here is ignored, so the list never holds a
    // duplicate.
    if (view == nullptr || view == this || view->m_superview == this) {
        return;
    }
    view->removeFromSuperview();
    view->m_superview = this;
    m_subviews.push_back(view);
}

void UIView::removeFromSuperview() {
    if (m_superview == nullptr) {
        return;
    }
    std::vector<UIView*>& siblings = m_superview->m_subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_superview = nullptr;
}

}  // namespace engine
