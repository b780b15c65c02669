/*
 * Builds the demo screen from a scene file and runs one round trip with it. While the file loads,
 * its button is bound to onFetchRows through resolveControlSelector, and its table area node
 * reaches m_tableArea through assignMemberVariable. onFetchRows plays a click and sends an HTTP
 * GET to the URL given at creation. onRowsAnswered splits the answer into m_rows with rowsOfText
 * and reloads the table. The table then pulls its rows back through getCellCount and
 * getCellAtIndex, which read m_rows, so m_rows must be replaced before reloadData is called.
 */
#include "app/linux/DemoScreenLayer.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GEHttpClient.h"
#include "engine/extensions/GEHttpRequest.h"
#include "engine/extensions/GEHttpResponse.h"
#include "engine/extensions/GEInvocation.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/extensions/GETableView.h"
#include "engine/extensions/GETableViewCell.h"
#include "engine/extensions/SimpleAudioEngine.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"

using namespace engine;
using namespace engine::extension;

namespace {

constexpr int kRowStripeTag = 1;
constexpr int kRowLabelTag = 2;
constexpr float kRowInset = 12.0f;
constexpr float kRowFontSize = 18.0f;
constexpr const char* kRowFont = "DejaVu Sans";
constexpr Color4B kEvenRowColor{52, 64, 104, 255};
constexpr Color4B kOddRowColor{44, 54, 90, 255};

// Where a cut of at most max bytes ends without splitting a UTF-8 character.
std::size_t characterBoundary(const std::string& text, std::size_t max) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls on a lead byte. For
    // example, with a two-byte character in bytes 119 and 120 and max 120, text[120] is a
    // continuation byte, end becomes 119, and that character is dropped whole. text[max] must
    // exist, so the caller only passes a max below the length.
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return end;
}

}  // namespace

// The scene is returned even when the layer cannot be made, so a failed screen shows as an empty
// scene; null comes back only if the scene itself cannot be created.
GEScene* DemoScreenLayer::scene(const std::string& rowsUrl) {
    GEScene* scene = GEScene::create();
    if (scene != nullptr) {
        if (DemoScreenLayer* layer = create(rowsUrl)) {
            scene->addChild(layer);
        }
    }
    return scene;
}

DemoScreenLayer* DemoScreenLayer::create(const std::string& rowsUrl) {
    auto* layer = new DemoScreenLayer();
    // A failed init deletes the layer outright rather than autoreleasing it, and the caller gets
    // null.
    if (!layer->initWithUrl(rowsUrl)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoScreenLayer::initWithUrl(const std::string& rowsUrl) {
    if (!GELayer::init()) {
        return false;
    }
    m_rowsUrl = rowsUrl;
    auto* reader = new GEBReader(GENodeLoaderLibrary::getDefaultLibrary(), this, this, nullptr);
    // Loading calls back into assignMemberVariable and resolveControlSelector on this layer, so
    // m_tableArea is only known after this returns.
    GENode* screen = reader->loadFile(kSceneFile, this);
    reader->release();
    // A scene file without the m_pTableArea member leaves m_tableArea null, which fails the init
    // just like an unreadable file.
    if (screen == nullptr || m_tableArea == nullptr) {
        GELog("the demo screen %s could not be read, or has no table area", kSceneFile);
        return false;
    }
    addChild(screen);

    // The scene file marks the table's place; the table itself is made here.
    m_tableView = GETableView::create(this, m_tableArea->getContentSize());
    if (m_tableView == nullptr) {
        return false;
    }
    // Vertical scrolling with top-down fill puts row 0 at the top of the area.
    m_tableView->setDirection(kScrollViewDirectionVertical);
    m_tableView->setFillOrder(kTableViewFillTopDown);
    m_tableArea->addChild(m_tableView);
    // m_rows is still empty here, so the table shows no rows until the button is pressed and an
    // answer arrives.
    m_tableView->reloadData();
    return true;
}

std::vector<std::string> DemoScreenLayer::rowsOfText(const std::vector<char>& text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    // Stops after kMaxRows rows even if text remains, and an empty answer gives no rows. A
    // trailing newline adds no empty last row, because start then reaches the end: "a\r\nb\n"
    // gives "a" and "b", while "\n\n" gives two empty rows.
    while (start < text.size() && rows.size() < kMaxRows) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n') {
            ++end;
        }
        std::string row(text.begin() + static_cast<long>(start), text.begin() + static_cast<long>(end));
        if (!row.empty() && row.back() == '\r') {
            row.pop_back();
        }
        // Cuts to at most kMaxRowBytes bytes, possibly a few fewer, so that no UTF-8 character is
        // split.
        if (row.size() > kMaxRowBytes) {
            row.resize(characterBoundary(row, kMaxRowBytes));
        }
        rows.push_back(std::move(row));
        // Skips the newline; when no newline was found, this moves start past the end and ends the
        // loop.
        start = end + 1;
    }
    return rows;
}

void DemoScreenLayer::onFetchRows(GEObject*, GEControlEvent) {
    const unsigned int sound = audio::SimpleAudioEngine::sharedEngine()->playEffect(kClickEffect);
    // A sound id of 0 is taken as the effect not playing; the fetch goes ahead either way.
    if (sound != 0) {
        GELog("demo: played %s", kClickEffect);
    } else {
        GELog("demo: could not play %s", kClickEffect);
    }

    auto* request = new GEHttpRequest();
    request->setRequestType(GEHttpRequest::kHttpGet);
    request->setUrl(m_rowsUrl.c_str());
    // The answer comes back through onRowsAnswered on this layer.
    request->setResponseCallback(this, httpresponse_selector(&DemoScreenLayer::onRowsAnswered));
    GEHttpClient::getInstance()->send(request);
    request->release();
    GELog("demo: GET %s", m_rowsUrl.c_str());
}

void DemoScreenLayer::onRowsAnswered(GEHttpClient*, GEHttpResponse* response) {
    if (response->isSucceed()) {
        m_rows = rowsOfText(*response->getResponseData());
        GELog("demo: %s answered with %zu rows", m_rowsUrl.c_str(), m_rows.size());
    } else {
        // A failed request replaces whatever rows were shown with the single failure row.
        m_rows = {kFailedRow};
        GELog("demo: the request for %s failed (status %d): %s", m_rowsUrl.c_str(), response->getResponseCode(),
              response->getErrorBuffer());
    }
    // The table is reloaded only after m_rows is replaced, since the data source methods read it.
    m_tableView->reloadData();
    // New rows start at the top, whatever the old ones were scrolled to.
    m_tableView->setContentOffset(GEPoint(0.0f, m_tableView->getMinContainerOffset().y), false);
}

SEL_MenuHandler DemoScreenLayer::resolveMenuItemSelector(GEObject*, GEString*) {
    return nullptr;
}

SEL_ControlHandler DemoScreenLayer::resolveControlSelector(GEObject* target, GEString* selectorName) {
    // Only this layer and the selector name the scene file uses for the button are bound; any
    // other name gets null.
    if (target == this && selectorName->getString() == "onFetchRows:") {
        return control_selector(&DemoScreenLayer::onFetchRows);
    }
    return nullptr;
}

bool DemoScreenLayer::assignMemberVariable(GEObject* target, GEString* memberName, GENode* node) {
    // Only the member the scene file names m_pTableArea is taken; returning false leaves any other
    // member unassigned by this layer.
    if (target == this && memberName->getString() == "m_pTableArea") {
        m_tableArea = node;
        return true;
    }
    return false;
}

GESize DemoScreenLayer::getCellSize(GETableView* table) {
    // Each row spans the table's full width at the fixed kRowHeight.
    return GESize(table->getViewSize().width, kRowHeight);
}

GETableViewCell* DemoScreenLayer::getCellAtIndex(GETableView* table, unsigned int index) {
    // A reused cell already has its stripe and label, so they are made only for a new cell. Colour
    // and text are set below either way, because a dequeued cell may have shown another row.
    GETableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = GETableViewCell::create();
        const GESize size = getCellSize(table);
        // The stripe is 2 points shorter than the row, which leaves a gap between rows.
        GELayerColor* stripe = GELayerColor::create(kEvenRowColor, size.width, size.height - 2.0f);
        cell->addChild(stripe, 0, kRowStripeTag);
        GELabelTTF* label = GELabelTTF::create("", kRowFont, kRowFontSize);
        label->setAnchorPoint(GEPoint(0.0f, 0.5f));
        label->setPosition(GEPoint(kRowInset, size.height / 2.0f));
        cell->addChild(label, 1, kRowLabelTag);
    }
    if (auto* stripe = dynamic_cast<GELayerColor*>(cell->getChildByTag(kRowStripeTag))) {
        // Even indices take kEvenRowColor and odd ones kOddRowColor: row 0 is the lighter stripe,
        // row 1 the darker.
        const Color4B& color = index % 2 == 0 ? kEvenRowColor : kOddRowColor;
        stripe->setColor(Color3B{color.r, color.g, color.b});
    }
    if (auto* label = dynamic_cast<GELabelTTF*>(cell->getChildByTag(kRowLabelTag))) {
        // An index past the end of m_rows shows an empty label rather than reading out of range.
        label->setString(index < m_rows.size() ? m_rows[index].c_str() : "");
    }
    return cell;
}

unsigned int DemoScreenLayer::getCellCount(GETableView*) {
    // After an answer m_rows holds at most kMaxRows entries, so the count fits an unsigned int.
    return static_cast<unsigned int>(m_rows.size());
}
