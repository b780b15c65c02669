#pragma once

#include <string>

namespace VRKLibrary {

// A product the local store sells, as its product file lists it.
struct SKProduct {
    std::string productIdentifier;
    // The store's own price text; the game shows the server's prices.
    std::string price;
};

}  // namespace VRKLibrary
