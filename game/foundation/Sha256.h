#pragma once

#include <string>

// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits. Used
// to name files after texts that a server chose (picture URLs): two different
// texts never share a name in practice, and no text can steer the name.
std::string sha256Hex(const std::string& bytes);
