#pragma once

#include <cstdint>
#include <list>
#include <string>

// Text helpers shared by the whole game: number texts, URL-safe base64,
// replacing, splitting, URL escapes and path pieces. Texts are byte strings;
// base64 input and output may hold NUL bytes.

// Decimal text, with a leading '-' for negatives and no grouping.
std::string intToString(int value);
std::string int64ToString(std::int64_t value);
// The decimal text with ',' between groups of three digits: 1234567 gives
// "1,234,567". A negative value keeps its '-' in front of the grouped digits.
std::string formatNumberWithCommas(int value);
// The C library's atoi of a text from outside (a data table, a server's
// answer): leading blanks skipped, the longest number that starts the text
// taken, 0 when none does; a number past the int range saturates instead of
// being undefined.
int clampedTextToInt(const std::string& text);

// RFC 4648 base64 over the URL-safe alphabet ('-' and '_' for 62 and 63),
// filled with '=' to a multiple of four characters. A null pointer or a
// length below 1 gives the empty text.
std::string encodeBase64(const unsigned char* bytes, int length);
// The bytes of the URL-safe base64 text up to its first '=' or the first
// character outside the alphabet; the rest is ignored. A last group of two or
// three characters gives one or two bytes; a single character gives none.
std::string decodeBase64(const std::string& text);
// encodeBase64 of the text with every '=' turned into '_': a file name or a
// cache key made from a URL, never decoded.
std::string encodeBase64ForUrl(const std::string& text);

// Replaces every occurrence of `from` in `text` (which is changed) and returns
// a copy of the result. Inserted text is never searched again. An empty
// `from` changes nothing.
std::string replaceAll(std::string& text, const std::string& from, const std::string& to);
// The pieces between the delimiters, empty pieces included; a text without
// the delimiter (or an empty delimiter) gives the whole text as one piece.
std::list<std::string> splitString(const std::string& text, const std::string& delimiter);
// Decodes the escapes %3A %2F %3D %25 %26 %3F %2C (upper-case hex only) in
// `text` (which is changed) and returns a copy. Every escape is decoded once:
// "%2526" gives "%26". Other escapes and '+' stay as they are.
std::string decodeUrl(std::string& text);

// The directory part of a path, always ending in '/': "dir/sub/file.png" gives
// "dir/sub/", "file.png" the empty text, "dir/sub" (no '.' in its last part)
// "dir/sub/", and the empty path "/".
std::string getDirectoryOfPath(const std::string& path);
// The text after the last '.' of the whole path; empty without a '.'.
std::string getFileExtension(const std::string& path);
