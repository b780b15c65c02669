/*
 * Keeps the game-currency catalogue. requestStuffList sends the list request with the manager
 * among the listeners, and onHttpResponse hands a success answer to readStuffList. That call
 * rebuilds m_records, which own every parsed item, and m_lists, which hold one vector per type
 * index pointing into those records. Lookups read m_lists, so the pointers they return stay valid
 * only until the next answer is read.
 */
#include "game/shop/TWLShopStuffManager.h"

#include <algorithm>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/platform/GELog.h"
#include "game/account/TWLStuffCatalogue.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/net/VRKHttpGameServerRequest.h"

namespace VRKLibrary {

namespace {

bool isValidType(int stuffType) {
    // Valid indexes run from 0 to kStuffTypeCount - 1, that is 0 to 10; anything else, -1
    // included, has no list.
    return stuffType >= 0 && stuffType < TWLShopStuff::kStuffTypeCount;
}

// Types whose items the screens show through their equipment record.
bool namesEquipment(int stuffType) {
    return stuffType == TWLShopStuff::kStuffTypeCharacter || stuffType == TWLShopStuff::kStuffTypePet ||
           stuffType == TWLShopStuff::kStuffTypeBoost || stuffType == TWLShopStuff::kStuffTypeOtherEditionBoost;
}

}  // namespace

TWLShopStuffManager::TWLShopStuffManager() : m_accountCatalogue(this) {}

TWLShopStuffManager::~TWLShopStuffManager() = default;

void TWLShopStuffManager::purgeInstance() {
    delete existingInstance();
}

void TWLShopStuffManager::requestStuffList(std::unique_ptr<VRKHttpListenerList> listeners) {
    // A null list is replaced by a new one, so the manager is added in every case.
    if (!listeners) {
        listeners = std::make_unique<VRKHttpListenerList>();
    }
    responseListenerListPushBack(listeners.get(), this);
    TWLStuffCatalogue::sendStuffListRequest(std::move(listeners));
}

bool TWLShopStuffManager::onHttpResponse(VRKHttpRequest* request) {
    if (request == nullptr || request->getRequestName() != kStuffListPath ||
        request->getResponseCode() != VRKHttpGameServerRequest::kSuccessCode) {
        // Other paths and failure codes are ignored but still return true.
        return true;
    }
    readStuffList(dynamic_cast<engine::GEDictionary*>(request->getResponseData()));
    return true;
}

void TWLShopStuffManager::clearLists() {
    for (StuffList& list : m_lists) {
        list.clear();
    }
    m_records.clear();
}

void TWLShopStuffManager::readStuffList(engine::GEDictionary* data) {
    // The catalogue is cleared first, so an answer with no list leaves nothing on sale instead of
    // keeping the old catalogue.
    clearLists();
    auto* elements = data != nullptr ? dynamic_cast<engine::GEArray*>(data->objectForKey("stuffList")) : nullptr;
    if (elements == nullptr) {
        engine::GELog("shop catalogue: the answer holds no list under \"stuffList\"; nothing is on sale");
        return;
    }
    int dropped = 0;
    for (engine::GEObject* element : *elements) {
        auto* fields = dynamic_cast<engine::GEDictionary*>(element);
        auto stuff = std::make_unique<TWLShopStuff>();
        // The element is parsed before the null check: a non-dictionary element leaves stuffType
        // at -1, and either way it is counted as dropped.
        stuff->parse(fields);
        if (fields == nullptr || !isValidType(stuff->stuffType)) {
            ++dropped;
            continue;
        }
        // The list takes the raw pointer before the unique_ptr moves into m_records, which then
        // owns the record; the move does not change the address.
        m_lists[static_cast<std::size_t>(stuff->stuffType)].push_back(stuff.get());
        m_records.push_back(std::move(stuff));
    }
    if (dropped > 0) {
        engine::GELog("shop catalogue: %d item(s) of no known type left out", dropped);
    }
    for (StuffList& list : m_lists) {
        // std::sort is not stable, so items with equal slotPriority may come out in any order.
        std::sort(list.begin(), list.end(),
                  [](const TWLShopStuff* a, const TWLShopStuff* b) { return a->slotPriority < b->slotPriority; });
    }
}

const TWLShopStuffManager::StuffList& TWLShopStuffManager::getStuffList(int stuffType) const {
    static const StuffList kEmpty;
    return isValidType(stuffType) ? m_lists[static_cast<std::size_t>(stuffType)] : kEmpty;
}

TWLShopStuffManager::StuffList TWLShopStuffManager::getAvailableStuffList(int stuffType) const {
    StuffList available;
    // The equipment table is checked only for character, pet and boost types; for other types
    // every offered item passes.
    const TWLEquipmentManager* equipment = namesEquipment(stuffType) ? TWLEquipmentManager::getInstance() : nullptr;
    for (TWLShopStuff* stuff : getStuffList(stuffType)) {
        if (stuff->stuffStatus == 0) {
            continue;
        }
        if (equipment != nullptr && equipment->find(stuff->seq) == nullptr) {
            continue;
        }
        available.push_back(stuff);
    }
    return available;
}

TWLShopStuff* TWLShopStuffManager::findStuff(int seq, int stuffType) const {
    // A linear scan; when seqs are duplicated, the one that comes first in slotPriority order
    // wins.
    for (TWLShopStuff* stuff : getStuffList(stuffType)) {
        if (stuff->seq == seq) {
            return stuff;
        }
    }
    return nullptr;
}

}  // namespace VRKLibrary
