/*
 * Keeps the vendor identifier in a small file: identifier() reads at most 256 bytes, trims and
 * checks them, and otherwise writes a fresh random UUID plus a newline through AtomicFileWriter.
 * The value is cached in m_identifier, so the file is consulted once per object.
 * makeRandomIdentifier and isIdentifier keep to the same 36-character upper-case form.
 */
#include "app/linux/VendorIdentifierStore.h"

#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/platform/linux/AtomicFileWriter.h"
#include "engine/platform/GELog.h"
#include "engine/platform/PlatformDirectories.h"

namespace {

constexpr std::size_t kIdentifierLength = 36;
// More than an identifier and its line end: a larger file is not ours.
constexpr std::streamsize kMaxFileBytes = 256;

bool isHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A missing or unreadable file gives the empty text; a larger file yields only its first 256
// bytes.
std::string readSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "";
    }
    std::string text(static_cast<std::size_t>(kMaxFileBytes), '\0');
    in.read(text.data(), kMaxFileBytes);
    // gcount trims the buffer to what was read: a 37-byte file holding an identifier and a newline
    // gives 37 characters.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace

// The file name is appended directly to writablePath() with no separator inserted.
VendorIdentifierStore::VendorIdentifierStore()
    : VendorIdentifierStore(engine::PlatformDirectories::writablePath() + kFileName) {}

VendorIdentifierStore::VendorIdentifierStore(std::string path) : m_path(std::move(path)) {}

std::string VendorIdentifierStore::identifier() {
    if (!m_identifier.empty()) {
        return m_identifier;
    }
    const std::string stored = trimmed(readSmallFile(m_path));
    if (isIdentifier(stored)) {
        m_identifier = stored;
        return m_identifier;
    }
    // A missing or blank file leads silently to a new identifier; only content that fails the
    // check is logged.
    if (!stored.empty()) {
        engine::GELog("the kept vendor identifier in %s is damaged; a new one replaces it", m_path.c_str());
    }
    m_identifier = makeRandomIdentifier();
    // The newline is removed again by trimming on read.
    const std::string line = m_identifier + "\n";
    // m_identifier is already set, so a failed write still leaves this object giving the same
    // value for the whole run.
    if (!engine::AtomicFileWriter::write(m_path.c_str(), reinterpret_cast<const unsigned char*>(line.data()),
                                         line.size())) {
        engine::GELog("the vendor identifier could not be kept in %s; it serves this run only", m_path.c_str());
    }
    return m_identifier;
}

std::string VendorIdentifierStore::makeRandomIdentifier() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    // Each random_device draw supplies four bytes, low byte first.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const unsigned int word = device();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
        }
    }
    // Version 4 (random) and the RFC 4122 variant.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);

    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(kIdentifierLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (isHyphenPosition(text.size())) {
            text += '-';
        }
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

bool VendorIdentifierStore::isIdentifier(const std::string& text) {
    if (text.size() != kIdentifierLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Hyphen positions must hold '-' and every other position a digit or an upper-case A to F;
        // lower case fails.
        if (isHyphenPosition(i) ? c != '-' : !(std::isdigit(c) || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}
