/*
 * Decodes standard base64 in one pass. symbolValue maps each symbol to its six bits, and
 * base64DecodeInto packs those bits into bytes in a caller's buffer. base64Decode sizes a buffer
 * with decodedCapacity, decodes into it, and hands the buffer over only when decoding succeeded.
 */
#include "engine/core/base64.h"

#include <climits>
#include <memory>
#include <new>

namespace engine {

namespace {

// Marks bytes outside the alphabet, which the decoder skips rather than fails on.
constexpr int kNotInAlphabet = -1;

int symbolValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return kNotInAlphabet;
}

// Room for every byte the decoder can write: three per four symbols plus one.
// Computed in integers so that long inputs do not lose bytes to float rounding.
unsigned long decodedCapacity(unsigned int inLength) {
    // For 10 symbols: 10 / 4 * 3 = 6, plus 2 * 3 / 4 = 1, plus 1 gives 8 bytes.
    return static_cast<unsigned long>(inLength) / 4 * 3 + (inLength % 4) * 3 / 4 + 1;
}

}  // namespace

int base64DecodeInto(const unsigned char* in, unsigned int inLength, unsigned char* out,
                     unsigned int* outLength) {
    unsigned int written = 0;
    unsigned long accumulator = 0;
    int pending = 0;
    bool sawTerminator = false;

    for (unsigned int i = 0; i < inLength; ++i) {
        if (in[i] == '=') {
            sawTerminator = true;
            break;
        }
        const int value = symbolValue(in[i]);
        if (value == kNotInAlphabet) {
            continue;
        }
        // Each symbol adds six bits, and the sum shifts left after each of the first three, so
        // four symbols give v0<<18 | v1<<12 | v2<<6 | v3, which is split into three bytes.
        accumulator += static_cast<unsigned long>(value);
        if (++pending == 4) {
            out[written++] = static_cast<unsigned char>(accumulator >> 16);
            out[written++] = static_cast<unsigned char>(accumulator >> 8);
            out[written++] = static_cast<unsigned char>(accumulator);
            accumulator = 0;
            pending = 0;
        } else {
            accumulator <<= 6;
        }
    }

    int result = 0;
    // Symbols left over without a following "=" are dropped. With it, three symbols hold 18 bits
    // (two bytes), and two symbols hold 12 bits, whose top byte starts at bit 10.
    if (sawTerminator) {
        if (pending == 3) {
            out[written++] = static_cast<unsigned char>(accumulator >> 16);
            out[written++] = static_cast<unsigned char>(accumulator >> 8);
        } else if (pending == 2) {
            out[written++] = static_cast<unsigned char>(accumulator >> 10);
        } else if (pending == 1) {
            result = 1;
        }
    }
    *outLength = written;
    return result;
}

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out) {
    *out = nullptr;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[decodedCapacity(inLength)]);
    if (!buffer) {
        return 0;
    }
    unsigned int length = 0;
    // The length must fit the int return value. On failure the unique_ptr frees the buffer and
    // *out stays null.
    if (base64DecodeInto(in, inLength, buffer.get(), &length) != 0 || length > INT_MAX) {
        return 0;
    }
    *out = buffer.release();
    return static_cast<int>(length);
}

}  // namespace engine
