/*
 * Puts a vertical scroll view in the place of a layout's guide node, and scrolls such a view to
 * the top of its content.
 */
#include "game/foundation/ScrollAreaSupport.h"

#include "engine/extensions/GEScrollView.h"

namespace scrollarea {

engine::extension::GEScrollView* makeOverGuide(engine::GENode* guide,
                                               engine::extension::GEScrollViewDelegate* delegate, bool bounceable,
                                               int z) {
    if (guide == nullptr || guide->getParent() == nullptr) {
        return nullptr;
    }
    guide->setVisible(false);
    auto* view = engine::extension::GEScrollView::create(guide->getContentSize(), nullptr);
    if (view == nullptr) {
        return nullptr;
    }
    view->setPosition(guide->getPosition());
    view->setDirection(engine::extension::kScrollViewDirectionVertical);
    view->setDelegate(delegate);
    view->setBounceable(bounceable);
    guide->getParent()->addChild(view, z);
    return view;
}

void showTop(engine::extension::GEScrollView* view) {
    // Offset y is view height minus content height: a 300-high view over 800 of content gets -500,
    // which puts the content's top at the view's top; the move is not animated.
    view->setContentOffset(engine::GEPoint(0.0f, view->getViewSize().height - view->getContentSize().height), false);
}

}  // namespace scrollarea
