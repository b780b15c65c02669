/*
 * Implements the flat JSON interface over JsonNode trees. Each constructor wraps a node in a
 * handle through registerRoot, and the handle stays in the registeredRoots set until jsonRelease
 * drops it or jsonPushBack moves it under a parent. Reads go through readNode, which lets
 * JsonReader split a node's held text on first access, so children appear only when a caller asks
 * for them. jsonSetName, jsonPushBack and the functions that hand out child handles first call
 * jsonOwnNode, which gives this handle a private copy of a node shared through jsonAsArray.
 * Returned texts are stored in the node through handOut and live as long as the node.
 */
#include "game/foundation/Json.h"

#include <cstdlib>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/platform/GELog.h"
#include "game/foundation/JsonReader.h"
#include "game/foundation/JsonWriter.h"

namespace {

// Fallback text for null handles and null arguments; it is a string literal, so the pointer stays
// valid for the whole process.
constexpr const char* kEmptyText = "";

// The roots handed out and not yet released or appended to a parent. Never
// destroyed: what is left is reachable until the process ends.
std::unordered_set<JsonHandle*>& registeredRoots() {
    // Allocated on the first call and never deleted, so no static destructor ever runs for the set
    // at exit.
    static auto* roots = new std::unordered_set<JsonHandle*>();
    return *roots;
}

// Wraps a fresh node, whose shareCount starts at 1, in a new handle and records that handle as a
// caller-owned root.
JsonHandle* registerRoot(std::unique_ptr<JsonNode> node) {
    JsonHandle* handle = jsonMakeHandle(std::move(node));
    registeredRoots().insert(handle);
    return handle;
}

// Reads the node in place on first access and returns it; once the read flag is set, readNode
// returns at once.
JsonNode* readNode(JsonHandle* handle) {
    JsonReader::readNode(*handle->node);
    return handle->node;
}

// Depth-first search of whether wanted is tree itself or any node below it; jsonPushBack uses it
// to refuse an append that would make a node its own descendant.
bool holds(const JsonNode& tree, const JsonNode* wanted) {
    if (&tree == wanted) {
        return true;
    }
    for (const JsonHandle* child : tree.children) {
        if (holds(*child->node, wanted)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// parseRoot returns null for a refused text, and that null is passed on without registering
// anything.
JsonHandle* jsonParseText(const char* text) {
    std::unique_ptr<JsonNode> root = JsonReader::parseRoot(text);
    return root ? registerRoot(std::move(root)) : nullptr;
}

JsonHandle* jsonNewString(const char* name, const char* value) {
    auto node = std::make_unique<JsonNode>();
    node->kind = kJsonString;
    // A null name or value becomes empty text rather than being dereferenced.
    node->name = name != nullptr ? name : kEmptyText;
    node->nameEscaped = true;
    node->text = value != nullptr ? value : kEmptyText;
    node->textEscaped = true;
    // Built from plain values rather than source text, so it is marked read and readNode leaves
    // the given text unchanged.
    node->read = true;
    return registerRoot(std::move(node));
}

JsonHandle* jsonNewNode(int kind) {
    auto node = std::make_unique<JsonNode>();
    // An out-of-range kind such as 9 or -1 becomes null rather than an invalid enum value.
    node->kind = kind >= kJsonNull && kind <= kJsonObject ? static_cast<JsonKind>(kind) : kJsonNull;
    node->read = true;
    return registerRoot(std::move(node));
}

void jsonRelease(JsonHandle* handle) {
    if (handle == nullptr) {
        return;
    }
    // erase returns 0 for a handle that is not in the set: a child handle, one already appended or
    // one already released; such handles are logged and left alone.
    if (registeredRoots().erase(handle) == 0) {
        engine::GELog("JSON: a handle that is not a document root was not released");
        return;
    }
    // Deletes the handle; the node, and through its destructor every child handle, goes only when
    // no other handle shares it.
    jsonDropHandle(handle);
}

int jsonNodeKind(const JsonHandle* handle) { return handle != nullptr ? handle->node->kind : kJsonNull; }

int jsonChildCount(JsonHandle* handle) {
    // Counting the children forces the node to be split on the first call.
    return handle != nullptr ? static_cast<int>(readNode(handle)->children.size()) : 0;
}

const char* jsonNodeName(JsonHandle* handle) {
    // The name is copied into the node's handed-out set, so the returned pointer survives a later
    // jsonSetName on this node.
    return handle != nullptr ? handle->node->handOut(handle->node->name) : kEmptyText;
}

const char* jsonNodeText(JsonHandle* handle) {
    if (handle == nullptr) {
        return kEmptyText;
    }
    // Reading turns a string's quoted source into its unescaped bytes, so the returned text is the
    // decoded value.
    JsonNode* node = readNode(handle);
    return node->handOut(node->text);
}

int jsonNodeInt(JsonHandle* handle) {
    if (handle == nullptr) {
        return 0;
    }
    const JsonNode* node = readNode(handle);
    // strtod stops at the first byte that cannot continue a number and gives 0 when no number
    // starts the text.
    if (node->kind == kJsonString) {
        return JsonReader::clampToInt(std::strtod(node->text.c_str(), nullptr));
    }
    // Numbers and bools use value, which readNode or makeChild fills; containers and nulls leave
    // it at its default of 0.0.
    return JsonReader::clampToInt(node->value);
}

JsonHandle* jsonAsArray(JsonHandle* handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    // An array is not copied: the new root handle points to the same node and raises shareCount,
    // so the node lives until both handles are dropped. A later jsonOwnNode through either handle
    // gives that handle a private copy.
    if (handle->node->kind == kJsonArray) {
        ++handle->node->shareCount;
        auto* shared = new JsonHandle{handle->node};
        // Inserted directly, because registerRoot would wrap a new node instead of sharing this
        // one.
        registeredRoots().insert(shared);
        return shared;
    }
    // Any other kind, an object included, yields a fresh empty array, which the caller must also
    // release.
    auto empty = std::make_unique<JsonNode>();
    empty->kind = kJsonArray;
    empty->read = true;
    return registerRoot(std::move(empty));
}

const char* jsonWriteCompact(JsonHandle* handle) {
    // The written bytes are kept with the node through handOut, so writing the same output twice
    // stores it once.
    return handle != nullptr ? handle->node->handOut(JsonWriter::writeCompact(*handle->node)) : kEmptyText;
}

const char* jsonWriteFormatted(JsonHandle* handle) {
    return handle != nullptr ? handle->node->handOut(JsonWriter::writeFormatted(*handle->node)) : kEmptyText;
}

void jsonSetName(JsonHandle* handle, const char* name) {
    if (handle == nullptr) {
        return;
    }
    // A rename must change this handle's node only, so a shared node is copied first.
    JsonNode* node = jsonOwnNode(handle);
    node->name = name != nullptr ? name : kEmptyText;
    node->nameEscaped = true;
}

JsonHandle* jsonChildAt(JsonHandle* handle, int index) {
    if (handle == nullptr) {
        return nullptr;
    }
    // Unshares before reading, so the child handles returned belong to this handle's own node.
    jsonOwnNode(handle);
    const JsonNode* node = readNode(handle);
    // A negative index wraps to a large unsigned value, so -1 fails the bound check like any index
    // past the end.
    const auto position = static_cast<unsigned int>(index);
    return position < node->children.size() ? node->children[position] : nullptr;
}

JsonHandle* jsonChildNamed(JsonHandle* handle, const char* name) {
    if (handle == nullptr || name == nullptr) {
        return nullptr;
    }
    jsonOwnNode(handle);
    const JsonNode* node = readNode(handle);
    for (JsonHandle* child : node->children) {
        // Comparing a std::string with a const char* matches byte for byte up to the NUL of name.
        if (child->node->name == name) {
            return child;
        }
    }
    return nullptr;
}

void jsonPushBack(JsonHandle* parent, JsonHandle* child) {
    if (parent == nullptr || child == nullptr) {
        return;
    }
    // The child must still be a registered root; a child handle, an appended one or a released one
    // is refused, as is appending a handle to itself.
    if (!parent->node->isContainer() || parent == child || registeredRoots().count(child) == 0) {
        engine::GELog("JSON: only a document root can be appended, and only to an array or object");
        return;
    }
    JsonNode* node = jsonOwnNode(parent);
    // Checked after unsharing: a child whose subtree contains the parent's node would form a
    // cycle.
    if (holds(*child->node, node)) {
        engine::GELog("JSON: a node cannot be appended below itself");
        return;
    }
    // Once it leaves the roots, jsonRelease refuses the child, and the parent's destructor drops
    // it instead.
    registeredRoots().erase(child);
    node->appendChild(child);
}

JsonHandle** jsonBegin(JsonHandle* handle) {
    if (handle == nullptr || !handle->node->isContainer()) {
        return nullptr;
    }
    jsonOwnNode(handle);
    // The pointer points into the children vector; appendChild can reallocate that vector and
    // invalidate a begin and end pair taken before the append.
    return readNode(handle)->children.data();
}

JsonHandle** jsonEnd(JsonHandle* handle) {
    if (handle == nullptr || !handle->node->isContainer()) {
        return nullptr;
    }
    jsonOwnNode(handle);
    JsonNode* node = readNode(handle);
    return node->children.data() + node->children.size();
}

// Counts the distinct nodes reachable from all registered roots; the seen set makes a node shared
// by several roots through jsonAsArray count once.
std::size_t jsonLiveNodeCount() {
    std::unordered_set<const JsonNode*> seen;
    std::vector<const JsonNode*> pending;
    for (const JsonHandle* root : registeredRoots()) {
        pending.push_back(root->node);
    }
    while (!pending.empty()) {
        const JsonNode* node = pending.back();
        pending.pop_back();
        // insert fails for a node already visited, so that node and its subtree are skipped.
        if (!seen.insert(node).second) {
            continue;
        }
        for (const JsonHandle* child : node->children) {
            pending.push_back(child->node);
        }
    }
    return seen.size();
}
