/*
 * Maps cash item seqs to a kind and a one-letter type code, and picks the store protocol class for
 * an edition and store pair. The no-argument factory reads both values from the app config and
 * passes them to the two-argument one.
 */
#include "game/shop/TWLShopInAppStoreProtocol.h"

#include "engine/core/GEString.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/shop/HNLShopAppleStoreProtocol.h"
#include "game/shop/HNLShopGooglePlayProtocol.h"
#include "game/shop/TWLShopAppleStoreProtocol.h"
#include "game/shop/TWLShopGooglePlayProtocol.h"

using engine::GEString;

namespace VRKLibrary {

// Both ranges are inclusive: seq 650 gives 0, seq 799 gives 1, and seq 800 gives -1.
int cashItemKindOfSeq(int seq) {
    if (seq >= 600 && seq <= 699) {
        return 0;
    }
    if (seq >= 700 && seq <= 799) {
        return 1;
    }
    return -1;
}

GEString* cashItemTypeCode(int kind) {
    return GEString::create(kind == 1 ? "G" : kind == 0 ? "C" : "E");
}

// Each matching branch allocates with new; any pair that matches no branch, for example store 3,
// falls through to null.
TWLShopInAppStoreProtocol* createInAppStoreProtocol(int edition, int store) {
    if (edition == TWLAppConfig::kEditionThisGame && store == 1) {
        return new TWLShopAppleStoreProtocol();
    }
    if (edition == TWLAppConfig::kEditionThisGame && store == 2) {
        return new TWLShopGooglePlayProtocol();
    }
    if (edition == TWLAppConfig::kEditionOther && store == 1) {
        return new HNLShopAppleStoreProtocol();
    }
    if (edition == TWLAppConfig::kEditionOther && store == 2) {
        return new HNLShopGooglePlayProtocol();
    }
    return nullptr;
}

TWLShopInAppStoreProtocol* createInAppStoreProtocol() {
    return createInAppStoreProtocol(TWLAppConfig::getEdition(), TWLAppConfig::getStoreMode());
}

}  // namespace VRKLibrary
