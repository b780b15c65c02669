#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GEObject.h"
#include "game/shop/SKPaymentTransaction.h"
#include "game/shop/SKProduct.h"

namespace VRKLibrary {

class SKPaymentTransactionObserver;

// The local store's payment queue: every payment stays in it, in the file
// "StoreTransactions.json" of the data home, until the game finishes it, so a
// restart brings unfinished payments back (an observer added after a start is
// told of every paid or failed one again). What happens to a payment is
// scripted: approve (paid, with a signed receipt), fail, cancel, or leave
// pending (deferred, as a payment waiting for a parent's approval is, until
// resolvePending); tests queue outcomes, and
// the setting "store_outcome" gives the default (approve). The setting
// "store_payments_allowed" = 0 makes a device that may not pay. Observers hear
// of changes at the next frame. Every call is written down for tests. Main
// thread only.
//
// Transaction ids are decimal, as a store's are, and drawn at random rather
// than counted: the game server credits an id once, to one member, so two data
// homes, two machines or a queue file begun again must never give one twice.
class SKPaymentQueue : public engine::GEObject {
public:
    static constexpr char kQueueFile[] = "StoreTransactions.json";
    static constexpr const char* kOutcomeName = "store_outcome";
    static constexpr const char* kPaymentsAllowedName = "store_payments_allowed";
    enum class Outcome { kApprove, kFail, kCancel, kPending };

    // The one queue, read from the data home at the first call.
    static SKPaymentQueue* defaultQueue();
    // Drops the queue object (not the file): the next call reads the file
    // again, as a new start of the game does.
    static void purgeDefaultQueue();
    static bool canMakePayments();

    void addTransactionObserver(SKPaymentTransactionObserver* observer);
    void removeTransactionObserver(SKPaymentTransactionObserver* observer);
    void addPayment(const SKProduct& product);
    // Takes the transaction of that id out of the queue; nothing for another id.
    void finishTransaction(const std::string& transactionIdentifier);
    // Unfinished transactions, oldest first.
    const std::vector<SKPaymentTransaction>& transactions() const { return m_transactions; }

    // Scripting: the outcomes of the next payments, in order.
    void scriptOutcome(Outcome outcome) { m_scripted.push_back(outcome); }
    // Ends a payment left pending (or still purchasing, as a file of an older
    // start may hold it); false when there is no such one.
    bool resolvePending(const std::string& transactionIdentifier, Outcome outcome);
    // "add <product>", "finish <transaction>", ... in order.
    const std::vector<std::string>& calls() const { return m_calls; }

    // The queue file's text; empty when it is no queue of ours (tests and the
    // fuzz target read it through here). nextNumber counts the payments the
    // queue has made (ids are drawn, not counted).
    static std::optional<std::vector<SKPaymentTransaction>> parseQueue(const std::string& text,
                                                                     std::int64_t* nextNumber);

    ~SKPaymentQueue() override;

private:
    SKPaymentQueue();
    void load();
    void save() const;
    Outcome nextOutcome();
    // An id of a store's shape that no transaction of the queue has.
    std::string newTransactionIdentifier() const;
    void settle(SKPaymentTransaction& transaction, Outcome outcome);
    // Tells the observers at the next frame.
    void announce(const SKPaymentTransaction& transaction);
    void deliver(float dt);

    std::vector<SKPaymentTransaction> m_transactions;
    std::vector<SKPaymentTransactionObserver*> m_observers;
    std::deque<Outcome> m_scripted;
    std::vector<SKPaymentTransaction> m_announced;
    std::vector<std::string> m_calls;
    // Still counted and saved: a build that numbers its payments by it reads
    // the file and goes on past the numbers it gave.
    std::int64_t m_nextNumber = 1;
    bool m_deliveryScheduled = false;
    // The file is there but could be neither read nor moved aside: never written over.
    bool m_saveRefused = false;
};

}  // namespace VRKLibrary
