#pragma once

#include <memory>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/account/VRKSocialUserList.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

// The player and the friends in one list ordered by score (the ranking),
// with the friend refresh and its bookkeeping. The game's manager
// (TWLSocialManager) says where friends come from. Main thread only.
template <typename User>
class VRKSocialManager {
public:
    virtual ~VRKSocialManager() = default;

    // Null without a player.
    virtual User* getMe() { return m_userList->getMe(); }
    // 0 at the top; -1 without a player.
    virtual int getMyRank() { return m_userList->indexOf(getMe()); }
    // 0 without a player.
    virtual int getMyLevel() {
        User* me = getMe();
        return me != nullptr ? me->getLevel() : 0;
    }
    // After the player's score changed: the player's new place.
    virtual int updateMyRank() {
        m_userList->reposition(getMe());
        return getMyRank();
    }
    virtual VRKSocialUserList<User>* getUserList() { return m_userList.get(); }
    virtual User* getUserAt(int index) { return m_userList->userAt(index); }
    // Makes the player's user from the login data and logs it in; it enters
    // the list with no score until its record arrives.
    virtual bool createMe(std::unique_ptr<VRKSocialLoginData> loginData, std::unique_ptr<VRKHttpListenerList> listeners) {
        auto* user = new User();
        user->login(std::move(loginData), std::move(listeners));
        m_userList->insertSorted(user);
        return true;
    }
    // False, and nothing done, while a friend list is awaited or the
    // player's record is not in. removeFirst 1 drops the friends held first.
    virtual bool refreshFriends(int removeFirst, std::unique_ptr<VRKHttpListenerList> listeners) {
        User* me = getMe();
        if (m_friendRequestPending || me == nullptr || !me->isRecordLoaded()) {
            return false;
        }
        if (m_userList->count() >= 2 && removeFirst == 1) {
            removeFriends();
        }
        if (m_localMode) {
            engine::GEDictionary* record = engine::GEDictionary::create();
            auto* friends = loadFriendList(record);
            if (friends == nullptr) {
                return false;
            }
            addFriendsFromArray(friends);
            return true;
        }
        m_friendRequestPending = true;
        requestFriendList(std::move(listeners));
        return true;
    }
    virtual bool addFriend(engine::GEDictionary* record) {
        auto* user = new User();
        user->applyServerRecord(record);
        m_userList->insertSorted(user);
        return true;
    }
    virtual bool requestSocialFriendIdsOnce(std::unique_ptr<VRKHttpListenerList>) { return false; }
    virtual void clearUsers() {
        m_userList = std::make_unique<VRKSocialUserList<User>>();
        ++m_userListGeneration;
    }
    virtual void removeFriends() {
        m_userList->deleteFriends();
        ++m_userListGeneration;
    }
    // The first user in list order with the member number; null when none.
    virtual User* findUserByMemberSeq(int memberSeq) {
        for (User* user : *m_userList) {
            if (user->getMemberSeq() == memberSeq) {
                return user;
            }
        }
        return nullptr;
    }
    virtual void requestFriendList(std::unique_ptr<VRKHttpListenerList> listeners) = 0;
    // The device's local players as friend records under "friendList".
    virtual engine::GEArray* loadFriendList(engine::GEDictionary* record) = 0;
    virtual void sendSocialFriendIds(std::unique_ptr<VRKHttpListenerList>) {}
    // Adds each record, up to the first empty element; the friend list is no
    // longer awaited then (also without an array).
    virtual void addFriendsFromArray(engine::GEArray* friends) {
        if (friends != nullptr) {
            for (engine::GEObject* element : *friends) {
                if (element == nullptr) {
                    break;
                }
                if (auto* record = dynamic_cast<engine::GEDictionary*>(element)) {
                    addFriend(record);
                }
            }
        }
        m_friendRequestPending = false;
    }
    virtual void applyMemberSeqs(engine::GEArray*) {}
    virtual void setFriendRequestPending(bool pending) { m_friendRequestPending = pending; }
    virtual void setFriendIdsRequestPending(bool pending) { m_friendIdsRequestPending = pending; }

    bool isLocalMode() const { return m_localMode; }
    void setLocalMode(bool localMode) { m_localMode = localMode; }
    bool isFriendRequestPending() const { return m_friendRequestPending; }
    bool isFriendIdsRequestPending() const { return m_friendIdsRequestPending; }
    // Goes up whenever users are deleted from the list (the friends replaced,
    // every user cleared): whoever keeps users across frames compares it.
    int getUserListGeneration() const { return m_userListGeneration; }

protected:
    VRKSocialManager() = default;

    bool m_localMode = true;
    std::unique_ptr<VRKSocialUserList<User>> m_userList = std::make_unique<VRKSocialUserList<User>>();
    bool m_friendRequestPending = false;
    bool m_friendIdsRequestPending = false;
    int m_userListGeneration = 0;
};

}  // namespace VRKLibrary
