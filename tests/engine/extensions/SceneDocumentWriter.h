#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace scenetest {

using Bytes = std::vector<std::uint8_t>;

// Writes scene documents byte by byte for the reader's tests: the numbers in
// their packed forms, texts through a string table collected on the way.
class SceneDocumentWriter {
public:
    // Elias-gamma code of v >= 1, least significant bit first, ending on a byte boundary.
    static Bytes gamma(std::uint64_t v) {
        Bytes out;
        int bit = 0;
        auto put = [&](bool one) {
            if (bit == 0) {
                out.push_back(0);
            }
            if (one) {
                out.back() = static_cast<std::uint8_t>(out.back() | (1u << bit));
            }
            bit = (bit + 1) % 8;
        };
        int n = 0;
        while (n < 63 && (v >> (n + 1)) != 0) {
            ++n;
        }
        for (int i = 0; i < n; ++i) {
            put(false);
        }
        put(true);
        for (int i = n - 1; i >= 0; --i) {
            put(((v >> i) & 1u) != 0);
        }
        return out;
    }
    static Bytes unsignedInt(std::uint32_t value) { return gamma(std::uint64_t{value} + 1); }
    static Bytes signedInt(std::int32_t value) {
        const std::int64_t wide = value;
        return gamma(wide > 0 ? static_cast<std::uint64_t>(2 * wide + 1) : static_cast<std::uint64_t>(-2 * wide) + (wide == 0));
    }

    SceneDocumentWriter& u(std::uint32_t value) { return append(unsignedInt(value)); }
    SceneDocumentWriter& s(std::int32_t value) { return append(signedInt(value)); }
    SceneDocumentWriter& byte(std::uint8_t value) {
        m_body.push_back(value);
        return *this;
    }
    // A float in its shortest form.
    SceneDocumentWriter& f(float value) {
        if (value == 0.0f) return byte(0);
        if (value == 1.0f) return byte(1);
        if (value == -1.0f) return byte(2);
        if (value == 0.5f) return byte(3);
        if (std::floor(value) == value && std::fabs(value) < 1.0e9f) {
            byte(4);
            return s(static_cast<std::int32_t>(value));
        }
        return rawFloat(value);
    }
    // A float as type 5 and four little-endian bytes.
    SceneDocumentWriter& rawFloat(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        byte(5);
        for (int i = 0; i < 4; ++i) {
            byte(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        return *this;
    }
    // A reference to a text of the string table, added on first use.
    SceneDocumentWriter& ref(const std::string& text) { return u(indexOf(text)); }

    // Timelines: call timelines(count), then timeline() that many times, then autoPlay().
    SceneDocumentWriter& timelines(std::uint32_t count) { return u(count); }
    SceneDocumentWriter& timeline(float duration, const std::string& name, std::uint32_t id, std::int32_t chained = -1) {
        f(duration).ref(name).u(id);
        return s(chained);
    }
    SceneDocumentWriter& autoPlay(std::int32_t id) { return s(id); }
    SceneDocumentWriter& noTimelines() { return timelines(0).autoPlay(-1); }

    // A node record: class, member binding, then the animated properties
    // (animations(n) ... or noAnimations()), properties(...) with property()
    // and values, then children(n) and the children's records.
    SceneDocumentWriter& node(const std::string& className, std::uint32_t assignType = 0,
                              const std::string& member = "") {
        ref(className).u(assignType);
        if (assignType != 0) {
            ref(member);
        }
        return *this;
    }
    SceneDocumentWriter& noAnimations() { return u(0); }
    SceneDocumentWriter& properties(std::uint32_t regular, std::uint32_t extra = 0) { return u(regular).u(extra); }
    SceneDocumentWriter& property(std::uint32_t type, const std::string& name, std::uint8_t flag = 0) {
        return u(type).ref(name).byte(flag);
    }
    SceneDocumentWriter& children(std::uint32_t count) { return u(count); }
    // A node with no animations, properties or children.
    SceneDocumentWriter& leaf(const std::string& className) { return node(className).noAnimations().properties(0).children(0); }

    // Magic, version, string table, then everything written so far.
    Bytes build(std::uint32_t version = 3) const {
        Bytes out = {'i', 'b', 'e', 'g'};
        const Bytes v = unsignedInt(version);
        out.insert(out.end(), v.begin(), v.end());
        const Bytes count = unsignedInt(static_cast<std::uint32_t>(m_strings.size()));
        out.insert(out.end(), count.begin(), count.end());
        for (const std::string& text : m_strings) {
            out.push_back(static_cast<std::uint8_t>(text.size() >> 8));
            out.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
            out.insert(out.end(), text.begin(), text.end());
        }
        out.insert(out.end(), m_body.begin(), m_body.end());
        return out;
    }

private:
    SceneDocumentWriter& append(const Bytes& bytes) {
        m_body.insert(m_body.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::uint32_t indexOf(const std::string& text) {
        auto found = m_index.find(text);
        if (found != m_index.end()) {
            return found->second;
        }
        const auto index = static_cast<std::uint32_t>(m_strings.size());
        m_strings.push_back(text);
        m_index.emplace(text, index);
        return index;
    }

    Bytes m_body;
    std::vector<std::string> m_strings;
    std::map<std::string, std::uint32_t> m_index;
};

}  // namespace scenetest
