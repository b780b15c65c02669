#pragma once

#include <string>

namespace VRKLibrary {

// The text with every byte but ASCII letters, digits and the characters of
// `keep` written as "%XX" (capital hex digits).
std::string percentEncoded(const std::string& text, const char* keep);

}  // namespace VRKLibrary
