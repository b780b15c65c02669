#include "game/shop/SKPaymentQueue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include <sys/stat.h>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/net/StoreReceipt.h"
#include "game/shop/SKPaymentTransactionObserver.h"

using engine::GEDictionary;
using engine::GEString;

namespace VRKLibrary {

namespace {

SKPaymentQueue* g_queue = nullptr;

std::string queuePath() {
    return engine::PlatformDirectories::dataHome() + "/" + SKPaymentQueue::kQueueFile;
}

std::string textOf(const GEDictionary* record, const char* name) {
    const auto* text = dynamic_cast<const GEString*>(record->objectForKey(name));
    return text != nullptr ? text->getString() : std::string();
}

// A store's ids: sixteen decimal digits, which a double or an int64 holds
// exactly and every receipt check takes (at most eighteen).
constexpr std::int64_t kFirstIdentifier = 1000000000000000;
constexpr std::int64_t kLastIdentifier = 8999999999999999;

bool isKnownState(int state) {
    return state >= SKPaymentTransaction::kPurchasing && state <= SKPaymentTransaction::kDeferred;
}

// Still waiting for an end: nothing to tell a new observer yet.
bool isUnderWay(int state) {
    return state == SKPaymentTransaction::kPurchasing || state == SKPaymentTransaction::kDeferred;
}

SKPaymentQueue::Outcome outcomeOfSetting() {
    const std::string text = GameSettings::getInstance()->value(SKPaymentQueue::kOutcomeName, "approve");
    if (text == "fail") {
        return SKPaymentQueue::Outcome::kFail;
    }
    if (text == "cancel") {
        return SKPaymentQueue::Outcome::kCancel;
    }
    if (text == "pending") {
        return SKPaymentQueue::Outcome::kPending;
    }
    return SKPaymentQueue::Outcome::kApprove;
}

std::int64_t nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SKPaymentQueue* SKPaymentQueue::defaultQueue() {
    if (g_queue == nullptr) {
        g_queue = new SKPaymentQueue();
    }
    return g_queue;
}

void SKPaymentQueue::purgeDefaultQueue() {
    if (g_queue == nullptr) {
        return;
    }
    SKPaymentQueue* queue = g_queue;
    g_queue = nullptr;
    queue->release();
}

bool SKPaymentQueue::canMakePayments() {
    return GameSettings::getInstance()->value(kPaymentsAllowedName, "1") != "0";
}

SKPaymentQueue::SKPaymentQueue() {
    load();
}

SKPaymentQueue::~SKPaymentQueue() {
    if (m_deliveryScheduled) {
        engine::GEDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            engine::schedule_selector(&SKPaymentQueue::deliver), this);
    }
}

std::optional<std::vector<SKPaymentTransaction>> SKPaymentQueue::parseQueue(const std::string& text,
                                                                          std::int64_t* nextNumber) {
    if (text.empty() || text[0] != '{') {
        return std::nullopt;
    }
    GEDictionary* root = VRKJsonManager::getInstance()->dictionaryFromJson(text);
    auto* list = dynamic_cast<engine::GEArray*>(root->objectForKey("transactions"));
    const std::string next = textOf(root, "nextNumber");
    if (list == nullptr || next.empty()) {
        return std::nullopt;
    }
    std::vector<SKPaymentTransaction> transactions;
    for (unsigned int i = 0; i < list->count(); ++i) {
        const auto* record = dynamic_cast<const GEDictionary*>(list->objectAtIndex(i));
        if (record == nullptr) {
            return std::nullopt;
        }
        SKPaymentTransaction transaction;
        transaction.transactionIdentifier = textOf(record, "transactionIdentifier");
        transaction.productIdentifier = textOf(record, "productIdentifier");
        transaction.transactionState = std::atoi(textOf(record, "transactionState").c_str());
        transaction.error = textOf(record, "error");
        transaction.receipt = textOf(record, "receipt");
        if (transaction.transactionIdentifier.empty() || transaction.productIdentifier.empty() ||
            !isKnownState(transaction.transactionState)) {
            return std::nullopt;
        }
        transactions.push_back(transaction);
    }
    if (nextNumber != nullptr) {
        *nextNumber = std::max<std::int64_t>(1, std::strtoll(next.c_str(), nullptr, 10));
    }
    return transactions;
}

void SKPaymentQueue::load() {
    const std::string path = queuePath();
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return;  // nothing bought yet
    }
    // What the path leads to, links followed.
    const bool regular = ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (regular && file) {
        text << file.rdbuf();
    }
    std::int64_t next = 1;
    std::optional<std::vector<SKPaymentTransaction>> transactions =
        regular && file ? parseQueue(text.str(), &next) : std::nullopt;
    if (!transactions) {
        // Kept aside, never overwritten: it may hold paid transactions.
        const std::string aside = engine::GEFileUtils::sharedFileUtils()->moveAside(path, "unreadable");
        if (aside.empty()) {
            m_saveRefused = true;
            engine::GELog("store: %s cannot be read or moved aside; the queue starts empty and is not saved this run",
                          path.c_str());
        } else {
            engine::GELog("store: %s is no transaction queue; it was moved to %s and the queue starts empty",
                          kQueueFile, aside.c_str());
        }
        return;
    }
    m_transactions = std::move(*transactions);
    m_nextNumber = next;
}

void SKPaymentQueue::save() const {
    if (m_saveRefused) {
        return;
    }
    engine::GEArray* list = engine::GEArray::create();
    for (const SKPaymentTransaction& transaction : m_transactions) {
        GEDictionary* record = GEDictionary::create();
        record->setObject(GEString::create(transaction.transactionIdentifier), "transactionIdentifier");
        record->setObject(GEString::create(transaction.productIdentifier), "productIdentifier");
        record->setObject(GEString::create(std::to_string(transaction.transactionState)), "transactionState");
        record->setObject(GEString::create(transaction.error), "error");
        record->setObject(GEString::create(transaction.receipt), "receipt");
        list->addObject(record);
    }
    GEDictionary* root = GEDictionary::create();
    root->setObject(GEString::create(std::to_string(m_nextNumber)), "nextNumber");
    root->setObject(list, "transactions");
    const std::string text = dictionaryToJsonText(root);
    if (!engine::GEFileUtils::sharedFileUtils()->writeFileAtomically(
            queuePath().c_str(), reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
        engine::GELog("store: the transaction queue could not be written");
    }
}

void SKPaymentQueue::addTransactionObserver(SKPaymentTransactionObserver* observer) {
    if (observer == nullptr || std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
        return;
    }
    m_observers.push_back(observer);
    // A new observer hears of every payment that has an end but is not finished.
    for (const SKPaymentTransaction& transaction : m_transactions) {
        if (!isUnderWay(transaction.transactionState)) {
            announce(transaction);
        }
    }
}

void SKPaymentQueue::removeTransactionObserver(SKPaymentTransactionObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

SKPaymentQueue::Outcome SKPaymentQueue::nextOutcome() {
    if (m_scripted.empty()) {
        return outcomeOfSetting();
    }
    const Outcome outcome = m_scripted.front();
    m_scripted.pop_front();
    return outcome;
}

std::string SKPaymentQueue::newTransactionIdentifier() const {
    std::random_device entropy;
    std::uniform_int_distribution<std::int64_t> draw(kFirstIdentifier, kLastIdentifier);
    for (;;) {
        const std::string id = std::to_string(draw(entropy));
        const bool taken = std::any_of(m_transactions.begin(), m_transactions.end(),
                                       [&id](const SKPaymentTransaction& transaction) {
                                           return transaction.transactionIdentifier == id;
                                       });
        if (!taken) {
            return id;
        }
    }
}

void SKPaymentQueue::addPayment(const SKProduct& product) {
    m_calls.push_back("add " + product.productIdentifier);
    SKPaymentTransaction transaction;
    transaction.transactionIdentifier = newTransactionIdentifier();
    m_nextNumber += m_nextNumber < std::numeric_limits<std::int64_t>::max() ? 1 : 0;
    transaction.productIdentifier = product.productIdentifier;
    transaction.transactionState = SKPaymentTransaction::kPurchasing;
    m_transactions.push_back(transaction);
    save();
    announce(transaction);
    const Outcome outcome = nextOutcome();
    if (outcome != Outcome::kPending) {
        settle(m_transactions.back(), outcome);
        return;
    }
    SKPaymentTransaction& deferred = m_transactions.back();
    deferred.transactionState = SKPaymentTransaction::kDeferred;
    save();
    announce(deferred);
}

bool SKPaymentQueue::resolvePending(const std::string& transactionIdentifier, Outcome outcome) {
    for (SKPaymentTransaction& transaction : m_transactions) {
        if (transaction.transactionIdentifier == transactionIdentifier &&
            isUnderWay(transaction.transactionState) && outcome != Outcome::kPending) {
            settle(transaction, outcome);
            return true;
        }
    }
    return false;
}

void SKPaymentQueue::settle(SKPaymentTransaction& transaction, Outcome outcome) {
    if (outcome == Outcome::kApprove) {
        transaction.transactionState = SKPaymentTransaction::kPurchased;
        StoreReceipt receipt;
        receipt.transactionId = transaction.transactionIdentifier;
        receipt.productId = transaction.productIdentifier;
        receipt.purchaseMillis = nowMillis();
        transaction.receipt = receipt.sign();
    } else {
        transaction.transactionState = SKPaymentTransaction::kFailed;
        transaction.error = outcome == Outcome::kCancel ? "cancelled" : "the payment was declined";
    }
    // On disk before anybody hears of it: a paid payment survives a crash.
    save();
    announce(transaction);
}

void SKPaymentQueue::finishTransaction(const std::string& transactionIdentifier) {
    m_calls.push_back("finish " + transactionIdentifier);
    const auto found = std::find_if(m_transactions.begin(), m_transactions.end(),
                                    [&](const SKPaymentTransaction& transaction) {
                                        return transaction.transactionIdentifier == transactionIdentifier;
                                    });
    if (found == m_transactions.end()) {
        return;
    }
    m_transactions.erase(found);
    save();
}

void SKPaymentQueue::announce(const SKPaymentTransaction& transaction) {
    m_announced.push_back(transaction);
    if (m_deliveryScheduled) {
        return;
    }
    m_deliveryScheduled = true;
    engine::GEDirector::sharedDirector()->getScheduler()->scheduleSelector(
        engine::schedule_selector(&SKPaymentQueue::deliver), this, 0.0f, false, 0, 0.0f);
}

void SKPaymentQueue::deliver(float) {
    m_deliveryScheduled = false;
    std::vector<SKPaymentTransaction> batch;
    batch.swap(m_announced);
    // An observer may finish transactions or go away while it is told.
    retain();
    const std::vector<SKPaymentTransactionObserver*> observers = m_observers;
    for (SKPaymentTransactionObserver* observer : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
            observer->paymentQueue_updatedTransactions(batch);
        }
    }
    release();
}

}  // namespace VRKLibrary
