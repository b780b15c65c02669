/*
 * Moves a pull-to-refresh header between three states in m_state. It is normal at rest, armed once
 * a drag pulls the content's top at least the release threshold below the view's top, and loading
 * after the finger lifts there. The owner forwards scrolling to onTableScrolled and touch ends to
 * onTableReleased. A qualifying release asks the delegate to load, adds the timer sprite and
 * schedules holdContentOffset. The owner calls finishRefreshing when its data arrives; this resets
 * the header and may scroll the list back to its top.
 */
#include "game/screens/VRKPullToRefreshTableHeader.h"

#include "engine/extensions/GETableView.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESprite.h"
#include "game/screens/TurningTimer.h"
#include "game/screens/VRKPullToRefreshTableHeaderDelegate.h"

using engine::extension::GETableView;

namespace {

constexpr float kThresholdShare = 4.0f / 5.0f;
constexpr const char* kLabelFont = "Helvetica-Bold";
constexpr float kLabelSize = 12.0f;
constexpr float kLabelX = 50.0f;
constexpr unsigned char kTimerOpacity = 127;
constexpr float kTimerScale = 0.8f;
constexpr engine::Color3B kTimerColour{166, 166, 166};

}  // namespace

VRKPullToRefreshTableHeader* VRKPullToRefreshTableHeader::create(GETableView* table) {
    if (table == nullptr || table->getDirection() != engine::extension::kScrollViewDirectionVertical ||
        table->getContainer() == nullptr) {
        return nullptr;
    }
    auto* header = new VRKPullToRefreshTableHeader();
    header->autorelease();
    engine::GENode* container = table->getContainer();
    container->addChild(header);
    header->setAnchorPoint(engine::GEPoint(0.0f, 0.0f));
    // A bottom-left anchor at the container's top edge puts the header above the first row, so it
    // shows only while the content is pulled down.
    header->setPosition(engine::GEPoint(0.0f, container->getContentSize().height));
    const float viewHeight = table->getViewSize().height;
    // With a 400-high view the header is 80 high and arms at 64, four fifths of that.
    header->m_headerHeight = kHeightShare * viewHeight;
    header->m_releaseThreshold = header->m_headerHeight * kThresholdShare;
    header->setContentSize(engine::GESize(container->getContentSize().width, header->m_headerHeight));
    header->createStatusLabel();
    header->setStatusText(kPullText);
    header->removeChildByTag(kTimerTag, true);
    header->m_state = kStateNormal;
    header->m_pTableView = table;
    return header;
}

VRKPullToRefreshTableHeader::~VRKPullToRefreshTableHeader() = default;

float VRKPullToRefreshTableHeader::pullDistance(GETableView* table) {
    engine::GENode* container = table->getContainer();
    // With a 400-high view, 300 of content and the container at y = 80, the pull is 400 - 380 =
    // 20. At rest, with the first row at the top, it is 0.
    return table->getViewSize().height - (container->getContentSize().height + container->getPosition().y);
}

void VRKPullToRefreshTableHeader::createStatusLabel() {
    m_pStatusLabel = engine::GELabelTTF::create("", kLabelFont, kLabelSize);
    if (m_pStatusLabel == nullptr) {
        return;
    }
    m_pStatusLabel->setColor(engine::Color3B{0, 0, 0});
    m_pStatusLabel->setAnchorPoint(engine::GEPoint(0.0f, 0.5f));
    m_pStatusLabel->setPosition(engine::GEPoint(kLabelX, m_headerHeight * 0.5f));
    addChild(m_pStatusLabel);
}

void VRKPullToRefreshTableHeader::setStatusText(const char* text) {
    if (m_pStatusLabel != nullptr) {
        m_pStatusLabel->setString(text);
    }
}

bool VRKPullToRefreshTableHeader::ownerIsLoading() const {
    return m_pDelegate != nullptr && m_pDelegate->isRefreshing();
}

void VRKPullToRefreshTableHeader::onTableScrolled(GETableView* table) {
    // Only a drag in progress changes the state, and a loading header ignores scrolling until
    // finishRefreshing.
    if (table == nullptr || m_state == kStateLoading || !table->isDragging()) {
        return;
    }
    const bool loading = ownerIsLoading();
    const float pulled = pullDistance(table);
    // Pushed back under the threshold while still showing, the header disarms; pulled back to 0 or
    // beyond, it stays armed. While the delegate is loading, neither change happens.
    if (m_state == kStateArmed && pulled > 0.0f && pulled < m_releaseThreshold && !loading) {
        disarm();
    } else if (m_state == kStateNormal && pulled >= m_releaseThreshold && !loading) {
        setStatusText(kReleaseText);
        m_state = kStateArmed;
    }
}

void VRKPullToRefreshTableHeader::onTableReleased(GETableView* table) {
    if (table == nullptr) {
        return;
    }
    const bool loading = ownerIsLoading();
    // A pull taken away (the window lost focus, a popup came over the list)
    // asks for nothing, nor does one let go short of the threshold, however
    // the list came there; either way the list goes back to rest, and the
    // header must not stay promising a refresh.
    if (table->isTouchCancelled() || pullDistance(table) < m_releaseThreshold || loading) {
        // Only an armed header is reset, and none is reset while the delegate is loading.
        if (m_state == kStateArmed && !loading) {
            disarm();
        }
        return;
    }
    if (m_pDelegate != nullptr) {
        m_pDelegate->onRefreshRequested();
    }
    setStatusText(kLoadingText);
    startLoadingAnimation();
    m_state = kStateLoading;
    // Runs from the scheduler rather than inline; finishRefreshing unschedules it, so a refresh
    // that ends first cancels it.
    scheduleOnce(engine::schedule_selector(&VRKPullToRefreshTableHeader::holdContentOffset), 0.0f);
}

void VRKPullToRefreshTableHeader::disarm() {
    setStatusText(kPullText);
    removeChildByTag(kTimerTag, true);
    m_state = kStateNormal;
}

void VRKPullToRefreshTableHeader::holdContentOffset(float) {
    if (m_pTableView == nullptr) {
        return;
    }
    m_storedOffset = m_pTableView->getContentOffset();
    // finishRefreshing compares against this stored offset to tell whether the list moved while
    // loading.
    m_pTableView->setContentOffset(m_storedOffset, true);
}

void VRKPullToRefreshTableHeader::startLoadingAnimation() {
    removeChildByTag(kTimerTag, true);
    engine::GESprite* timer = VRKLibrary::addTurningTimer(this, kTimerTag, "the list shows no loading timer");
    if (timer == nullptr) {
        return;
    }
    timer->setOpacity(kTimerOpacity);
    timer->setPosition(engine::GEPoint(timer->getContentSize().width * 0.5f + 10.0f, m_headerHeight * 0.5f));
    timer->setScale(kTimerScale);
    timer->setColor(kTimerColour);
}

void VRKPullToRefreshTableHeader::finishRefreshing() {
    unschedule(engine::schedule_selector(&VRKPullToRefreshTableHeader::holdContentOffset));
    removeChildByTag(kTimerTag, true);
    setStatusText(kPullText);
    m_state = kStateNormal;
    // While the touch is moving the list, the header resets but the list stays where it is.
    if (m_pTableView == nullptr || m_pTableView->isTouchMoved()) {
        return;
    }
    // Only a list still at the held offset is scrolled back. top is the view height minus the
    // content height, for example 400 - 600 = -200, the offset that puts the first row at the
    // view's top.
    if (m_pTableView->getContentOffset().y == m_storedOffset.y) {
        const float top = m_pTableView->getViewSize().height - m_pTableView->getContainer()->getContentSize().height;
        m_pTableView->setContentOffset(engine::GEPoint(0.0f, top), true);
    }
}
