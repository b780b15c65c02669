#pragma once

// The game's own JSON library: document trees of JsonNode records behind a flat
// interface of free functions over node handles. Every data table, server
// answer and request body goes through it, and those depend on its exact
// behaviour (comments, hexadecimal and octal numbers, a trailing comma in
// arrays, the writer's bytes), so it is not a general JSON library.
//
// Main thread only. The library has no locks; everything that uses it,
// the offline server's answers included, runs on the main thread.
//
// Ownership. jsonParseText, jsonNewString, jsonNewNode and jsonAsArray return
// a root handle that the caller owns: release it with jsonRelease (or hold it
// in a JsonDocument) once its values are converted. Every handle of a child
// (jsonChildAt, jsonChildNamed, jsonBegin) and every text the functions
// return belongs to the document it came from and stays valid until that
// document is released. Roots never released are freed with the process.
// Every function accepts the null handle and treats it as a node without
// name, text or children.
//
// Node kinds and their text once read:
//   0 null    "null"; empty for an empty value and for nodes made here
//   1 string  the unescaped bytes, without quotes
//   2 number  the source text unchanged ("1.50" stays "1.50")
//   3 bool    "true" or "false"
//   4 array, 5 object   empty; the elements or members are children

#include <cstddef>

#include "game/foundation/JsonNode.h"

// A new root for a NUL-terminated text; null for a null text or one the reader
// refuses (not one array or object, comments allowed before it).
JsonHandle* jsonParseText(const char* text);
// A string node; a null name or value counts as empty. Both are escaped when
// written.
JsonHandle* jsonNewString(const char* name, const char* value);
// An empty node of the kind (callers make arrays and objects).
JsonHandle* jsonNewNode(int kind);
// Releases a root handle and everything read from it. Nothing for the null
// handle, a child's handle or a handle already appended to a parent.
void jsonRelease(JsonHandle* handle);

// The kind without reading the node: a container reports what its first byte
// says even if reading it later turns it into null. 0 for the null handle.
int jsonNodeKind(const JsonHandle* handle);
int jsonChildCount(JsonHandle* handle);
const char* jsonNodeName(JsonHandle* handle);
const char* jsonNodeText(JsonHandle* handle);
// Numbers truncated toward zero and clamped to the int range; a string's
// leading number (12abc gives 12); bools 0 or 1; everything else 0.
int jsonNodeInt(JsonHandle* handle);
// A new root sharing an array's node; a new empty array for other kinds.
JsonHandle* jsonAsArray(JsonHandle* handle);
// The node written as a root; empty unless it is an array or object.
const char* jsonWriteCompact(JsonHandle* handle);
const char* jsonWriteFormatted(JsonHandle* handle);

void jsonSetName(JsonHandle* handle, const char* name);
// Null for an index outside 0 .. count - 1.
JsonHandle* jsonChildAt(JsonHandle* handle, int index);
// The first child whose name matches byte for byte.
JsonHandle* jsonChildNamed(JsonHandle* handle, const char* name);
// Appends a root to an array or object, which owns it from then on. Nothing
// when the parent is no container, the child is not a root or holds the parent.
void jsonPushBack(JsonHandle* parent, JsonHandle* child);
// The child slots of an array or object; null for anything else.
JsonHandle** jsonBegin(JsonHandle* handle);
JsonHandle** jsonEnd(JsonHandle* handle);

// How many nodes the roots not yet released hold, for leak checks.
std::size_t jsonLiveNodeCount();
