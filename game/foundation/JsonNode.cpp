/*
 * Implements node lifetime. jsonMakeHandle creates the cells and jsonDropHandle deletes them,
 * deleting the node as well when its shareCount reaches zero. A node's destructor drops each child
 * cell in turn, so dropping a root frees its whole subtree. jsonOwnNode splits a shared node off
 * with deepCopy before a change.
 */
#include "game/foundation/JsonNode.h"

#include <utility>

JsonNode::~JsonNode() {
    for (JsonHandle* child : children) {
        jsonDropHandle(child);
    }
}

void JsonNode::appendChild(JsonHandle* child) {
    // Capacity grows explicitly, from 0 to 8 and then 8 to 16 to 32, instead of following the
    // library's growth.
    if (children.size() == children.capacity()) {
        children.reserve(children.empty() ? 8 : children.capacity() * 2);
    }
    children.push_back(child);
}

void JsonNode::turnIntoNull() {
    std::vector<JsonHandle*> dropped;
    // The children are moved out first, so the node's vector is already empty while their subtrees
    // are destroyed.
    dropped.swap(children);
    for (JsonHandle* child : dropped) {
        jsonDropHandle(child);
    }
    kind = kJsonNull;
    text = "null";
    read = true;
}

const char* JsonNode::handOut(std::string copy) {
    if (!handedOut) {
        handedOut = std::make_unique<std::set<std::string>>();
    }
    // Set elements never move, so the pointer stays valid as long as the node.
    return handedOut->insert(std::move(copy)).first->c_str();
}

std::unique_ptr<JsonNode> JsonNode::deepCopy() const {
    auto copy = std::make_unique<JsonNode>();
    copy->kind = kind;
    copy->name = name;
    copy->nameEscaped = nameEscaped;
    copy->text = text;
    copy->textEscaped = textEscaped;
    copy->value = value;
    copy->read = read;
    copy->comment = comment;
    copy->depth = depth;
    if (!children.empty()) {
        // Keeps the original's capacity, so the copy grows on the same schedule.
        copy->children.reserve(children.capacity());
        for (const JsonHandle* child : children) {
            copy->children.push_back(jsonMakeHandle(child->node->deepCopy()));
        }
    }
    return copy;
}

JsonHandle* jsonMakeHandle(std::unique_ptr<JsonNode> node) {
    return new JsonHandle{node.release()};
}

void jsonDropHandle(JsonHandle* handle) {
    if (handle == nullptr) {
        return;
    }
    JsonNode* node = handle->node;
    delete handle;
    // The node is deleted only when this was its last cell.
    if (node != nullptr && --node->shareCount == 0) {
        delete node;
    }
}

JsonNode* jsonOwnNode(JsonHandle* handle) {
    JsonNode* node = handle->node;
    if (node->shareCount > 1) {
        std::unique_ptr<JsonNode> copy = node->deepCopy();
        // The original gives up this cell's share; its other cells keep it.
        --node->shareCount;
        handle->node = copy.release();
    }
    return handle->node;
}
