#pragma once

namespace engine {

// Decodes standard base64 ("A-Z a-z 0-9 + /"). Bytes outside the alphabet are
// skipped; "=" ends the data. out must hold inLength * 3 / 4 + 1 bytes.
// Returns 0 on success, 1 when a lone symbol is left before "=". *outLength
// is the number of bytes written either way.
int base64DecodeInto(const unsigned char* in, unsigned int inLength, unsigned char* out,
                     unsigned int* outLength);

// Decodes into a new buffer (free it with delete[]) and returns its length.
// On a decoding error: 0 and a null *out.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

}  // namespace engine
