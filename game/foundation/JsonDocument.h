#pragma once

#include "game/foundation/Json.h"

// Owns one root handle of the JSON library and releases it, with every child
// handle and text read from it, when it goes. Main thread only.
class JsonDocument {
public:
    JsonDocument() = default;
    // Takes over a root from jsonParseText, jsonNewString, jsonNewNode or jsonAsArray.
    explicit JsonDocument(JsonHandle* root) : m_pRoot(root) {}
    static JsonDocument parse(const char* text) { return JsonDocument(jsonParseText(text)); }

    ~JsonDocument() { jsonRelease(m_pRoot); }
    JsonDocument(JsonDocument&& other) noexcept : m_pRoot(other.release()) {}
    JsonDocument& operator=(JsonDocument&& other) noexcept {
        if (this != &other) {
            jsonRelease(m_pRoot);
            m_pRoot = other.release();
        }
        return *this;
    }
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    JsonHandle* get() const { return m_pRoot; }
    explicit operator bool() const { return m_pRoot != nullptr; }
    // Gives the root back to the caller, e.g. to append it to a parent.
    JsonHandle* release() {
        JsonHandle* root = m_pRoot;
        m_pRoot = nullptr;
        return root;
    }

private:
    JsonHandle* m_pRoot = nullptr;
};
