/*
 * Answers a products request from a local data table at a later scheduler tick. start holds the
 * request and schedules answer. answer reports either a failure or the found products with the
 * unknown ids, then the finish, and drops the hold. cancel clears the delegate, unschedules and
 * drops the hold; m_started makes sure that hold is dropped only once.
 */
#include "game/shop/SKProductsRequest.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/GELog.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/shop/SKProductsRequestDelegate.h"

namespace VRKLibrary {

namespace {

// Shared by every request and read when the answer is built, not at start.
bool g_scriptedFailure = false;

}  // namespace

SKProductsRequest* SKProductsRequest::create(const std::vector<std::string>& productIdentifiers) {
    auto* request = new SKProductsRequest();
    request->m_productIdentifiers = productIdentifiers;
    request->autorelease();
    return request;
}

void SKProductsRequest::setScriptedFailure(bool fail) {
    g_scriptedFailure = fail;
}

void SKProductsRequest::start() {
    if (m_started) {
        return;
    }
    m_started = true;
    // Keeps the autoreleased request alive until answer or cancel releases it.
    retain();
    engine::GEDirector::sharedDirector()->getScheduler()->scheduleSelector(
        engine::schedule_selector(&SKProductsRequest::answer), this, 0.0f, false, 0, 0.0f);
}

void SKProductsRequest::cancel() {
    m_delegate = nullptr;
    if (!m_started) {
        return;
    }
    m_started = false;
    engine::GEDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        engine::schedule_selector(&SKProductsRequest::answer), this);
    release();
}

void SKProductsRequest::answer(float) {
    // Cleared before any delegate call, so a cancel made from inside a callback only clears the
    // delegate and does not release the start hold a second time.
    m_started = false;
    // The delegate may cancel or drop this request while it is told.
    retain();
    TableMap table;
    const bool readable = !g_scriptedFailure && VRKJsonManager::getInstance()->loadDataFile(kProductFile, table);
    if (m_delegate != nullptr && !readable) {
        m_delegate->request_didFailWithError(this, "the store cannot be reached");
    } else if (m_delegate != nullptr) {
        std::vector<SKProduct> products;
        std::vector<std::string> invalid;
        // Ids are looked up in the order asked. A missing record goes to invalid, a record without
        // "price" gives an empty price, and an id asked twice is reported twice.
        for (const std::string& id : m_productIdentifiers) {
            const auto found = table.find(id);
            if (found == table.end()) {
                invalid.push_back(id);
                continue;
            }
            const auto price = found->second.find("price");
            products.push_back(SKProduct{id, price != found->second.end() ? price->second : std::string()});
        }
        m_delegate->productsRequest_didReceiveResponse(this, products, invalid);
    }
    // A delegate that cancelled during the first callback is null here and hears no finish.
    if (m_delegate != nullptr) {
        m_delegate->requestDidFinish(this);
    }
    release();
    // The hold taken at start.
    release();
}

}  // namespace VRKLibrary
