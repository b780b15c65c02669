#pragma once

#include <string>
#include <vector>

namespace VRKLibrary {

// How the names of local players live in the user-defaults store: the list
// "UserList" and each player's two high-score keys. A player's name is typed
// by the player or comes from the social network, so it may hold blanks,
// markup characters or start with a digit; none of that may reach a store key
// or break the list.
//
// The list is the names separated by blanks, each escaped: a blank (and every
// other byte up to 0x20), '%' and every byte from 0x7F up become "%XX". Lists
// written before names were escaped read the same, since their names never
// held a blank.
//
// A name made only of ASCII letters, digits, '_', '.' and '-' that starts with
// a letter or '_' keeps the store's old key, the name followed by the suffix.
// Any other name is kept under the suffix without its '_', a '_' and the hex
// of the name's bytes; those keys end in hex digits and never hold the old
// suffix at their end, so the two forms never meet.
class LocalPlayerNames {
public:
    static constexpr const char* kCurrentScoreSuffix = "_HighScoreCurrent";
    static constexpr const char* kAllTimeScoreSuffix = "_HighScoreAllTime";

    static std::string escapeName(const std::string& name);
    // "%XX" of two hex digits is the byte; any other '%' stays as it is.
    static std::string unescapeName(const std::string& text);
    // The names in list order, runs of white space between them, unescaped;
    // a name listed twice is given twice.
    static std::vector<std::string> decodeList(const std::string& text);
    // Every name once, each after one blank: the form the list is written in.
    static std::string encodeList(const std::vector<std::string>& names);

    static bool keepsPlainKey(const std::string& name);
    // The key the score is written under.
    static std::string highScoreKey(const std::string& name, const char* suffix);
    // The stored score of the name (0 when none), from its key, else from the
    // key a store written before names were encoded may hold it under.
    static int readHighScore(const std::string& name, const char* suffix);
    // Writes the score under the name's key (memory only; the caller flushes).
    static void writeHighScore(const std::string& name, const char* suffix, int score);

    LocalPlayerNames() = delete;
};

}  // namespace VRKLibrary
