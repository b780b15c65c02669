#pragma once

#include <string>
#include <vector>

#include "engine/core/GEObject.h"
#include "game/shop/SKProduct.h"

namespace VRKLibrary {

class SKProductsRequestDelegate;

// Asks the local store which of some product ids it sells. The store's
// products come from the data table "StoreProducts.vkj" (records by product
// id with a "price" text); the answer arrives at the next frame. A table that
// cannot be read, or a failure scripted by a test, fails the request. The
// request holds itself from start until it has answered or is cancelled.
class SKProductsRequest : public engine::GEObject {
public:
    static constexpr char kProductFile[] = "StoreProducts.vkj";

    // Autoreleased.
    static SKProductsRequest* create(const std::vector<std::string>& productIdentifiers);

    void setDelegate(SKProductsRequestDelegate* delegate) { m_delegate = delegate; }
    SKProductsRequestDelegate* getDelegate() const { return m_delegate; }
    void start();
    // No answer any more.
    void cancel();

    // The next requests fail (tests script a store that cannot be reached).
    static void setScriptedFailure(bool fail);

private:
    SKProductsRequest() = default;
    void answer(float dt);

    std::vector<std::string> m_productIdentifiers;
    SKProductsRequestDelegate* m_delegate = nullptr;
    bool m_started = false;
};

}  // namespace VRKLibrary
