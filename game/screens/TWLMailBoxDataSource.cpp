/*
 * Feeds the mailbox table view from the mail list the game server returns. requestMailList adds
 * this source to the caller's listeners and remembers the request key. onHttpResponse takes the
 * list, swaps it in retained and reloads the table given through setTableView. Until a list
 * arrives, the table asks for one cell, which getCellAtIndex returns without setup. The destructor
 * cancels a request that is still pending, using its key.
 */
#include "game/screens/TWLMailBoxDataSource.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GETableView.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKHttpRequest.h"
#include "game/screens/TWLMailBoxCell.h"

using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;

TWLMailBoxDataSource::~TWLMailBoxDataSource() {
    if (m_mailList != nullptr) {
        m_mailList->release();
    }
    if (m_requestPending) {
        // Cancelling by the key stops the answer from reaching this destroyed listener.
        VRKLibrary::TWLHttpRequestManager::getInstance()->cancel(m_requestKey);
    }
}

engine::GESize TWLMailBoxDataSource::getCellSize(engine::extension::GETableView*) {
    return engine::GESize(kCellWidth, kCellHeight);
}

unsigned int TWLMailBoxDataSource::getCellCount(engine::extension::GETableView*) {
    return m_mailList != nullptr ? m_mailList->count() : 1;
}

engine::extension::GETableViewCell* TWLMailBoxDataSource::getCellAtIndex(engine::extension::GETableView* table,
                                                                         unsigned int index) {
    // Reuses a cell the table dequeues; if there is no table, or the dequeued cell is not a
    // TWLMailBoxCell, a new autoreleased cell is made.
    auto* cell = table != nullptr ? dynamic_cast<TWLMailBoxCell*>(table->dequeueCell()) : nullptr;
    if (cell == nullptr) {
        cell = new TWLMailBoxCell();
        cell->autorelease();
    }
    // With no list, or an index past its end, the cell is returned without setup.
    if (m_mailList == nullptr || index >= m_mailList->count()) {
        return cell;
    }
    auto* mail = dynamic_cast<engine::GEDictionary*>(m_mailList->objectAtIndex(index));
    // The sender is found by the mail's "fromMemberSeq"; a mail without that key, or whose sender
    // cannot be found, gets a null sender.
    const engine::GEString* from = mail != nullptr ? mail->valueForKey("fromMemberSeq") : nullptr;
    TWLSocialUser* sender =
        from != nullptr ? TWLSocialManager::getInstance()->findUserByMemberSeq(from->intValue()) : nullptr;
    cell->setup(mail, sender);
    return cell;
}

void TWLMailBoxDataSource::requestMailList(std::unique_ptr<VRKLibrary::VRKHttpListenerList> listeners) {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me == nullptr) {
        return;
    }
    // A caller may pass no list; this source is added either way, so its own onHttpResponse runs.
    if (listeners == nullptr) {
        listeners = std::make_unique<VRKLibrary::VRKHttpListenerList>();
    }
    VRKLibrary::responseListenerListPushBack(listeners.get(), this);
    m_requestKey = me->requestMailList(std::move(listeners));
    // An empty key means no request went out, so nothing is marked pending or cancelled later.
    m_requestPending = !m_requestKey.empty();
}

bool TWLMailBoxDataSource::onHttpResponse(VRKLibrary::VRKHttpRequest* request) {
    // Answers to other requests leave the list as it is.
    if (request == nullptr || request->getRequestName() != TWLSocialUser::kMailListPath) {
        return true;
    }
    m_requestPending = false;
    auto* data = dynamic_cast<engine::GEDictionary*>(request->getResponseData());
    auto* mails = data != nullptr ? dynamic_cast<engine::GEArray*>(data->objectForKey("mailList")) : nullptr;
    if (mails == nullptr) {
        // An answer without a list is an empty mailbox.
        mails = engine::GEArray::create();
    }
    // The new list is retained before the old one is released, so the created empty array outlives
    // its autorelease.
    mails->retain();
    if (m_mailList != nullptr) {
        m_mailList->release();
    }
    m_mailList = mails;
    if (m_tableView != nullptr) {
        m_tableView->reloadData();
    }
    return true;
}
