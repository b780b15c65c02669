#pragma once

#include <string>
#include <vector>

#include "game/shop/SKProduct.h"

namespace VRKLibrary {

class SKProductsRequest;

// The answer to a products request, on the main thread: either the products
// the store sells among those asked (with the ids it does not know) or a
// failure; then, in both cases, the end of the request.
class SKProductsRequestDelegate {
public:
    virtual ~SKProductsRequestDelegate() = default;
    virtual void productsRequest_didReceiveResponse(SKProductsRequest* request, const std::vector<SKProduct>& products,
                                                    const std::vector<std::string>& invalidProductIdentifiers) = 0;
    virtual void request_didFailWithError(SKProductsRequest* request, const std::string& error) = 0;
    virtual void requestDidFinish(SKProductsRequest* request) = 0;
};

}  // namespace VRKLibrary
