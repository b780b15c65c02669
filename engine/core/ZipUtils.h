#pragma once

namespace engine {

// The largest output a GEZ container may announce. Compressed textures stay
// far below it; anything larger is a corrupt or hostile header.
constexpr unsigned int kGEZMaxUncompressedLength = 64u * 1024u * 1024u;

// The most any in-memory inflate may produce: a larger result is a
// decompression bomb or a corrupt stream, refused rather than allocated.
constexpr unsigned int kInflateMaxOutputLength = 64u * 1024u * 1024u;

// First output buffer of inflateMemory.
constexpr unsigned int kInflateMemoryDefaultHint = 256u * 1024u;

// Inflates a zlib or gzip stream (the header is detected) into a new buffer
// of at least outLengthHint bytes, doubled while it runs full (up to
// kInflateMaxOutputLength, beyond which it fails with Z_MEM_ERROR). Returns the zlib
// status: 0 with *out (free with delete[]) and *outLength on success; on any
// error *out is null and *outLength 0. A stream cut short fails with
// Z_BUF_ERROR, a corrupt one with Z_DATA_ERROR.
int inflateMemoryWithHintCore(const unsigned char* in, unsigned int inLength, unsigned char** out,
                              unsigned int* outLength, unsigned int outLengthHint);

// The inflated length with *out (free with delete[]), or 0 and a null *out.
int inflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                          unsigned int outLengthHint);
int inflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out);

// Reads a gzip file (a plain file passes through unchanged) into *out, which
// the caller frees with free(). Returns the length, or -1 with a null *out.
int inflateGZipFile(const char* path, unsigned char** out);

// Inflates a GEZ container ("CCZ!", big-endian header, then one zlib stream)
// into *out, which the caller frees with free(). Returns the announced
// length, which must match what the stream holds, or -1 with a null *out.
int inflateGEZFile(const char* path, unsigned char** out);
int inflateGEZData(const unsigned char* data, unsigned long length, unsigned char** out);

}  // namespace engine
