#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The tree behind the JSON library (game/foundation/Json.h). Main thread only,
// like the rest of the library.

// The numbers are compared by callers.
enum JsonKind : std::uint8_t {
    kJsonNull = 0,
    kJsonString = 1,
    kJsonNumber = 2,
    kJsonBool = 3,
    kJsonArray = 4,
    kJsonObject = 5,
};

struct JsonNode;

// The small cell that the flat interface hands out. Two cells may point to one
// node (see jsonAsArray); the node goes with its last cell.
struct JsonHandle {
    JsonNode* node;
};

// One value of a document. Strings and containers keep their source text until
// they are first read, so a document is split only as far as a caller walks it.
struct JsonNode {
    JsonKind kind = kJsonNull;
    std::string name;
    bool nameEscaped = false;
    // Unread: the source text. Read: see the table in Json.h.
    std::string text;
    bool textEscaped = false;
    // Numbers: their value; bools: 0 or 1.
    double value = 0.0;
    std::uint32_t shareCount = 1;
    bool read = false;
    std::string comment;
    // Owned cells of the children of an array or object, in source order.
    std::vector<JsonHandle*> children;
    // How deep below its document's root the node was read from text; nodes
    // built by code stay at 0.
    std::uint32_t depth = 0;
    // Every text handed out for this node, so that it lives exactly as long as
    // the node. Equal texts are kept once, which bounds repeated lookups.
    std::unique_ptr<std::set<std::string>> handedOut;

    JsonNode() = default;
    ~JsonNode();
    JsonNode(const JsonNode&) = delete;
    JsonNode& operator=(const JsonNode&) = delete;

    bool isContainer() const { return kind == kJsonArray || kind == kJsonObject; }
    // Appends an owned child cell: room for 8 at first, then doubling.
    void appendChild(JsonHandle* child);
    // Drops the children and turns the node into a read null.
    void turnIntoNull();
    // Keeps a copy of the text alive with the node and returns it.
    const char* handOut(std::string text);
    // A copy of every field and, for containers, of every child in a new cell;
    // texts handed out stay with the original.
    std::unique_ptr<JsonNode> deepCopy() const;
};

// A new cell pointing to a new node.
JsonHandle* jsonMakeHandle(std::unique_ptr<JsonNode> node);
// Drops a cell: its node goes when no other cell points to it.
void jsonDropHandle(JsonHandle* handle);
// Gives the cell a node of its own when its node is shared, before a change.
JsonNode* jsonOwnNode(JsonHandle* handle);
