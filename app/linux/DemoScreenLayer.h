#pragma once

#include <string>
#include <vector>

#include "engine/core/GELayer.h"
#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "engine/extensions/GETableViewDataSource.h"

namespace engine {
class GEScene;
}

namespace engine::extension {
class GEHttpClient;
class GEHttpResponse;
class GETableView;
}  // namespace engine::extension

// The default demo: a screen read from a scene file whose button plays a
// click and fetches lines of text over HTTP, shown as the rows of a table.
class DemoScreenLayer : public engine::GELayer,
                        public engine::extension::GEBSelectorResolver,
                        public engine::extension::GEBMemberVariableAssigner,
                        public engine::extension::GETableViewDataSource {
public:
    static constexpr const char* kSceneFile = "DemoScreen.gebi";
    static constexpr const char* kClickEffect = "SoundData/click.ogg";
    static constexpr const char* kFailedRow = "The request failed";
    static constexpr float kRowHeight = 32.0f;
    // An answer is outside data: only this much of it becomes rows.
    static constexpr std::size_t kMaxRows = 100;
    static constexpr std::size_t kMaxRowBytes = 120;

    // A scene holding the screen; the screen is missing (and the fault
    // logged) when its file cannot be read.
    static engine::GEScene* scene(const std::string& rowsUrl);
    static DemoScreenLayer* create(const std::string& rowsUrl);

    // The lines of an answer: "\r\n" or "\n" ends a line, the last line may
    // lack its end, over-long lines are cut on a character boundary.
    static std::vector<std::string> rowsOfText(const std::vector<char>& text);

    bool initWithUrl(const std::string& rowsUrl);

    // The button's callback: click, then ask for the rows.
    void onFetchRows(engine::GEObject* sender, engine::extension::GEControlEvent event);
    void onRowsAnswered(engine::extension::GEHttpClient* client, engine::extension::GEHttpResponse* response);

    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject* target,
                                                                 engine::GEString* selectorName) override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;

    engine::GESize getCellSize(engine::extension::GETableView* table) override;
    engine::extension::GETableViewCell* getCellAtIndex(engine::extension::GETableView* table,
                                                       unsigned int index) override;
    unsigned int getCellCount(engine::extension::GETableView* table) override;

private:
    std::string m_rowsUrl;
    std::vector<std::string> m_rows;
    // Both are children of the screen and live as long as it does.
    engine::GENode* m_tableArea = nullptr;
    engine::extension::GETableView* m_tableView = nullptr;
};
