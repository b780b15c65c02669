#pragma once

#include <memory>
#include <string>

#include "engine/extensions/GETableViewDataSource.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GEArray;
}  // namespace engine

namespace engine::extension {
class GETableView;
}  // namespace engine::extension

// The mailbox's list: asks the game server for the player's mails and feeds
// the table view one TWLMailBoxCell per mail. Going away cancels a request
// still pending, so no answer reaches it afterwards.
class TWLMailBoxDataSource : public engine::extension::GETableViewDataSource,
                             public VRKLibrary::VRKHttpResponseInterface {
public:
    static constexpr float kCellWidth = 231.0f;
    static constexpr float kCellHeight = 56.0f;

    TWLMailBoxDataSource() = default;
    ~TWLMailBoxDataSource() override;

    engine::GESize getCellSize(engine::extension::GETableView* table) override;
    engine::extension::GETableViewCell* getCellAtIndex(engine::extension::GETableView* table,
                                                       unsigned int index) override;
    // The mails' count; 1 while no list has arrived.
    unsigned int getCellCount(engine::extension::GETableView* table) override;
    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override;

    // Sends "game/myMailList.vq" for the player with these listeners and this source.
    void requestMailList(std::unique_ptr<VRKLibrary::VRKHttpListenerList> listeners);
    // Not retained.
    void setTableView(engine::extension::GETableView* table) { m_tableView = table; }
    engine::GEArray* getMailList() const { return m_mailList; }
    bool isRequestPending() const { return m_requestPending; }

    TWLMailBoxDataSource(const TWLMailBoxDataSource&) = delete;
    TWLMailBoxDataSource& operator=(const TWLMailBoxDataSource&) = delete;

private:
    engine::extension::GETableView* m_tableView = nullptr;
    engine::GEArray* m_mailList = nullptr;
    std::string m_requestKey;
    bool m_requestPending = false;
};
