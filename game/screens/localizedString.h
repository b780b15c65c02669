#pragma once

namespace VRKLibrary {

// The translation of key from "Localizable.strings" (read on first use), or
// key itself, the very pointer passed in, when the table has none. The
// second argument is unused. Never fails.
const char* localizedString(const char* key, const char* comment = nullptr);

}  // namespace VRKLibrary
