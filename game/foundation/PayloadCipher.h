#pragma once

#include <string>

// The payload cipher of server payloads, data tables and records kept on the
// device: a repeating XOR with the payload key, then URL-safe base64 with '='
// fill. It hides text from casual reading; it is no protection against anyone
// who has the game. The keys are settings (game/foundation/GameSettings.h).
// The tagged form puts in front a 20-character tag made with the tag key and
// a '^', so that the reader of a stored record can tell whether it changed.
// Every byte value passes through (UTF-8, NUL). Main thread only.

std::string encryptPayload(const std::string& text);
// A text beginning with '{' is plain JSON and comes back unchanged. Decoding
// stops at the first character outside the base64 alphabet.
std::string decryptPayload(const std::string& text);

std::string encryptPayloadWithTag(const std::string& text);
// The payload deciphered whatever the tag says; *tampered (when given) tells
// whether the tag failed to match. An empty text leaves *tampered untouched.
std::string decryptPayloadWithTag(const std::string& text, bool* tampered);
