/*
 * Builds and serves the shared key-to-text table that localizedString reads. sharedTable creates
 * the single instance on first call, and loadIfEmpty fills it from Localizable.strings. parse
 * strips comments one character at a time and hands each finished line to parseLine, which cuts
 * out the quoted key and text and stores them. Stored keys and looked-up keys both pass through
 * removeBlanks, so blanks inside a key never decide a match.
 */
#include "game/screens/VRKLocalizedStringTable.h"

#include <cstring>
#include <memory>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"

namespace VRKLibrary {

namespace {

constexpr const char* kStringsFileName = "Localizable.strings";

std::unique_ptr<VRKLocalizedStringTable>& sharedSlot() {
    // A function-local static: purgeSharedTable resets it, and the next sharedTable call creates a
    // new, empty table.
    static std::unique_ptr<VRKLocalizedStringTable> table;
    return table;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

VRKLocalizedStringTable* VRKLocalizedStringTable::sharedTable() {
    std::unique_ptr<VRKLocalizedStringTable>& table = sharedSlot();
    if (!table) {
        table = std::make_unique<VRKLocalizedStringTable>();
    }
    return table.get();
}

void VRKLocalizedStringTable::purgeSharedTable() {
    sharedSlot().reset();
}

std::string VRKLocalizedStringTable::removeBlanks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (!isBlank(c)) {
            result += c;
        }
    }
    return result;
}

const char* VRKLocalizedStringTable::find(const char* key) {
    if (key == nullptr) {
        return nullptr;
    }
    // Stripped like the stored keys, so looking up "Play Game" finds an entry written as
    // "PlayGame".
    auto found = m_entries.find(removeBlanks(key));
    return found == m_entries.end() ? nullptr : found->second.c_str();
}

void VRKLocalizedStringTable::loadIfEmpty() {
    // A file that yields no entries leaves the map empty, so every later call reads the file
    // again.
    if (!m_entries.empty()) {
        return;
    }
    engine::GEFileUtils* files = engine::GEFileUtils::sharedFileUtils();
    const char* path = files->fullPathFromRelativePath(kStringsFileName);
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(files->getFileData(path, "r", &size));
    if (!data) {
        return;  // every key then answers itself
    }
    parse(reinterpret_cast<const char*>(data.get()), size);
}

void VRKLocalizedStringTable::parse(const char* text, std::size_t size) {
    // Only the text before a zero byte counts.
    const void* zero = std::memchr(text, 0, size);
    if (zero != nullptr) {
        // With size 10 and a zero at offset 6, size becomes 6, and bytes 6 to 9 are never read.
        size = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
    }

    // Comments are cut out before the line rules see them, so a commented-out
    // entry never lands in the table. Comment marks inside quoted texts are
    // text; a backslash keeps the next character inside the quotes.
    enum class State { Plain, Quoted, LineComment, BlockComment };
    State state = State::Plain;
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        // At the last byte next is '\0', which matches no two-character mark, so a trailing '/' or
        // '*' stays an ordinary character.
        const char next = i + 1 < size ? text[i + 1] : '\0';
        if (c == '\n') {
            parseLine(line);
            line.clear();
            // Only a block comment carries over to the next line; a line comment ends here.
            if (state != State::BlockComment) {
                state = State::Plain;  // quotes never span lines
            }
            continue;
        }
        switch (state) {
            case State::LineComment:
                break;
            case State::BlockComment:
                if (c == '*' && next == '/') {
                    state = State::Plain;
                    ++i;
                }
                break;
            case State::Quoted:
                line += c;
                // A backslash just before a line feed or at the end of the text escapes nothing
                // and is copied alone.
                if (c == '\\' && next != '\n' && next != '\0') {
                    line += next;
                    ++i;
                } else if (c == '"') {
                    state = State::Plain;
                }
                break;
            case State::Plain:
                if (c == '/' && next == '/') {
                    state = State::LineComment;
                } else if (c == '/' && next == '*') {
                    state = State::BlockComment;
                    ++i;
                } else {
                    line += c;
                    if (c == '"') {
                        state = State::Quoted;
                    }
                }
                break;
        }
    }
    parseLine(line);
    if (state == State::BlockComment) {
        engine::GELog("%s: a comment is not closed; the text after it is ignored", kStringsFileName);
    }
}

void VRKLocalizedStringTable::parseLine(const std::string& line) {
    // The first '=' splits the line, so for "a=b" = "c"; the key part holds a single quote and the
    // line is skipped.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return;
    }

    // The key lies between the first and the last quote before the "=".
    const std::string keyPart = line.substr(0, equals);
    const std::size_t keyOpen = keyPart.find('"');
    const std::size_t keyClose = keyPart.rfind('"');
    if (keyOpen == std::string::npos || keyClose == keyOpen) {
        return;
    }
    std::string key = removeBlanks(keyPart.substr(keyOpen + 1, keyClose - keyOpen - 1));
    if (key.empty()) {
        return;
    }

    // The text runs from the first quote after the "=" to the last quote
    // before the last ";", so it may hold quotes and semicolons of its own.
    const std::string valuePart = line.substr(equals + 1);
    const std::size_t valueOpen = valuePart.find('"');
    if (valueOpen == std::string::npos) {
        return;
    }
    std::string value = valuePart.substr(valueOpen + 1);
    // For "k" = "a;b"; the part after the first quote is a;b"; and cutting at the last ';' leaves
    // a;b". Cutting at the last quote then leaves a;b, so the inner semicolon stays in the text.
    const std::size_t semicolon = value.rfind(';');
    if (semicolon == std::string::npos) {
        return;
    }
    value.erase(semicolon);
    const std::size_t valueClose = value.rfind('"');
    if (valueClose == std::string::npos) {
        return;
    }
    value.erase(valueClose);

    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Only backslash-n is replaced; a backslash followed by a quote stays in the text as both
        // characters.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += value[i];
        }
    }
    m_entries.emplace(std::move(key), std::move(text));
}

}  // namespace VRKLibrary
