#pragma once

#include <iterator>
#include <list>

namespace VRKLibrary {

// Every user the game knows, ordered by this week's score, highest first; a
// user inserted later goes after every user with the same score, so the
// position in the list is the ranking. Owns its users; `me` is the player's
// user, which is also in the list. Lookups walk from the front, inserts from
// the back, and no rank is cached.
template <typename User>
class VRKSocialUserList {
public:
    VRKSocialUserList() = default;
    ~VRKSocialUserList() { deleteAll(); }

    // After the last user whose score is not lower (at the front when every
    // user scores lower); a user that is the player's becomes `me`.
    void insertSorted(User* user) {
        if (user == nullptr) {
            return;
        }
        auto position = m_users.end();
        while (position != m_users.begin()) {
            auto before = std::prev(position);
            if ((*before)->getCurrentScore() >= user->getCurrentScore()) {
                break;
            }
            position = before;
        }
        m_users.insert(position, user);
        if (user->isMe()) {
            m_pMe = user;
        }
    }

    // Takes the user out wherever it stands and inserts it again.
    void reposition(User* user) {
        if (user == nullptr) {
            return;
        }
        m_users.remove(user);
        insertSorted(user);
    }

    void deleteAll() {
        m_pMe = nullptr;
        for (User* user : m_users) {
            delete user;
        }
        m_users.clear();
    }

    // Every user but the player goes.
    void deleteFriends() {
        User* me = m_pMe;
        for (User* user : m_users) {
            if (user != me) {
                delete user;
            }
        }
        m_users.clear();
        m_pMe = nullptr;
        if (me != nullptr) {
            insertSorted(me);
            m_pMe = me;
        }
    }

    // Null for an index outside 0 .. count - 1.
    User* userAt(int index) const {
        if (index < 0) {
            return nullptr;
        }
        for (User* user : m_users) {
            if (index-- == 0) {
                return user;
            }
        }
        return nullptr;
    }

    // -1 for null or a user not in the list.
    int indexOf(const User* user) const {
        if (user == nullptr) {
            return -1;
        }
        int index = 0;
        for (User* entry : m_users) {
            if (entry == user) {
                return index;
            }
            ++index;
        }
        return -1;
    }

    User* getMe() const { return m_pMe; }
    int count() const { return static_cast<int>(m_users.size()); }
    typename std::list<User*>::const_iterator begin() const { return m_users.begin(); }
    typename std::list<User*>::const_iterator end() const { return m_users.end(); }

    VRKSocialUserList(const VRKSocialUserList&) = delete;
    VRKSocialUserList& operator=(const VRKSocialUserList&) = delete;

private:
    std::list<User*> m_users;
    User* m_pMe = nullptr;
};

}  // namespace VRKLibrary
