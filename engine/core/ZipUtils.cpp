/*
 * Inflates zlib and gzip data held in memory, gzip files read through zlib's gz API, and GEZ data
 * with a 16-byte header before a zlib stream. Every routine sets *out to null first and only hands
 * over a buffer on success; the in-memory inflate allocates it with new[], the gzip file and GEZ
 * routines with malloc. Each enforces a size ceiling: kInflateMaxOutputLength for the inflates,
 * and for GEZ the announced length, itself at most kGEZMaxUncompressedLength.
 */
#include "engine/core/ZipUtils.h"

#include <zlib.h>

#include <climits>
#include <cstdarg>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"

namespace engine {

namespace {

// zlib or gzip header, detected by zlib.
constexpr int kAutoDetectWindowBits = 15 + 32;
// Size of the first gzread buffer, 512 KiB, doubled each time a read fills it.
constexpr unsigned int kGZipFirstRequest = 512u * 1024u;
constexpr unsigned char kGZipMagic[2] = {0x1f, 0x8b};

constexpr unsigned char kGEZMagic[4] = {'C', 'C', 'Z', '!'};
// The header as read below: magic at bytes 0 to 3, a big-endian 16-bit compression type at 4, a
// 16-bit version at 6 and a 32-bit uncompressed length at 12; bytes 8 to 11 are not read.
constexpr unsigned int kGEZHeaderLength = 16;
constexpr unsigned int kGEZCompressionZlib = 0;
// Versions 0 to 2 are accepted.
constexpr unsigned int kGEZMaxVersion = 2;

struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};
using MallocBuffer = std::unique_ptr<unsigned char, FreeDeleter>;

struct GZipCloser {
    void operator()(gzFile_s* file) const { gzclose(file); }
};

// Ends the inflate stream on every path out.
class InflateStream {
public:
    // Zeroing leaves zalloc, zfree and opaque null, which zlib takes as its default allocators.
    InflateStream() { std::memset(&m_stream, 0, sizeof(m_stream)); }
    ~InflateStream() {
        if (m_open) {
            inflateEnd(&m_stream);
        }
    }
    int open(const unsigned char* in, unsigned int inLength) {
        // The input is set before inflateInit2, which zlib requires to be initialised.
        m_stream.next_in = const_cast<Bytef*>(in);
        m_stream.avail_in = inLength;
        const int status = inflateInit2(&m_stream, kAutoDetectWindowBits);
        // inflateEnd runs in the destructor only when init succeeded.
        m_open = status == Z_OK;
        return status;
    }
    z_stream* operator->() { return &m_stream; }
    z_stream* get() { return &m_stream; }

    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

private:
    z_stream m_stream;
    bool m_open = false;
};

unsigned int readBigEndian32(const unsigned char* p) {
    // Example: the bytes 00 00 01 02 read as 0x102, that is 258.
    return (static_cast<unsigned int>(p[0]) << 24) | (static_cast<unsigned int>(p[1]) << 16) |
           (static_cast<unsigned int>(p[2]) << 8) | static_cast<unsigned int>(p[3]);
}

unsigned int readBigEndian16(const unsigned char* p) {
    return (static_cast<unsigned int>(p[0]) << 8) | static_cast<unsigned int>(p[1]);
}

}  // namespace

int inflateMemoryWithHintCore(const unsigned char* in, unsigned int inLength, unsigned char** out,
                              unsigned int* outLength, unsigned int outLengthHint) {
    *out = nullptr;
    *outLength = 0;

    // A zero hint starts with a one-byte buffer, which doubles from there.
    unsigned int bufferSize = outLengthHint > 0 ? outLengthHint : 1;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[bufferSize]);
    if (!buffer) {
        return Z_MEM_ERROR;
    }

    InflateStream stream;
    const int openStatus = stream.open(in, inLength);
    if (openStatus != Z_OK) {
        return openStatus;
    }
    stream->next_out = buffer.get();
    stream->avail_out = bufferSize;

    // A gzip file may hold several members one after the other; like zcat,
    // every member is read and their outputs joined.
    const bool gzip = inLength >= 2 && in[0] == kGZipMagic[0] && in[1] == kGZipMagic[1];
    for (;;) {
        const int status = inflate(stream.get(), Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            const bool anotherMember = gzip && stream->avail_in >= 2 && stream->next_in[0] == kGZipMagic[0] &&
                                       stream->next_in[1] == kGZipMagic[1];
            if (!anotherMember) {
                break;
            }
            // inflateReset keeps next_in and next_out, so the next member is read from where the
            // last one ended and its output follows in the same buffer.
            if (inflateReset(stream.get()) != Z_OK) {
                return Z_STREAM_ERROR;
            }
            continue;
        }
        if (status == Z_NEED_DICT) {
            return Z_DATA_ERROR;
        }
        if (status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR) {
            GELog("inflate failed: the compressed data is corrupt");
            return status;
        }
        if (stream->avail_out > 0) {
            // Room was left and the stream did not end: the input ran out early.
            GELog("inflate failed: the compressed data ends early");
            return Z_BUF_ERROR;
        }
        // Output that fills a buffer already at the ceiling fails here, before any growth.
        if (bufferSize >= kInflateMaxOutputLength) {
            GELog("inflate failed: the data inflates to more than %u bytes", kInflateMaxOutputLength);
            return Z_MEM_ERROR;
        }
        // Doubling, capped at the ceiling: with a hint of 4 and 10 bytes of output the buffer goes
        // 4, 8, 16.
        const unsigned int grownSize =
            static_cast<unsigned int>(std::min<unsigned long long>(2ull * bufferSize, kInflateMaxOutputLength));
        std::unique_ptr<unsigned char[]> grown(new (std::nothrow) unsigned char[grownSize]);
        if (!grown) {
            return Z_MEM_ERROR;
        }
        // The old buffer is full here, since avail_out was zero, so all of it is copied and output
        // resumes right after it.
        std::memcpy(grown.get(), buffer.get(), bufferSize);
        buffer = std::move(grown);
        stream->next_out = buffer.get() + bufferSize;
        stream->avail_out = grownSize - bufferSize;
        bufferSize = grownSize;
    }

    // total_out restarts with each member; the position in the buffer does not.
    *outLength = static_cast<unsigned int>(stream->next_out - buffer.get());
    *out = buffer.release();
    return Z_OK;
}

int inflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                          unsigned int outLengthHint) {
    unsigned int outLength = 0;
    const int status = inflateMemoryWithHintCore(in, inLength, out, &outLength, outLengthHint);
    // The count is returned as int, so longer output is refused; the buffer, from new[], is
    // deleted on any failure and 0 is returned.
    if (status != Z_OK || outLength > INT_MAX) {
        delete[] *out;
        *out = nullptr;
        return 0;
    }
    return static_cast<int>(outLength);
}

int inflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out) {
    // kInflateMemoryDefaultHint sizes the first buffer.
    return inflateMemoryWithHint(in, inLength, out, kInflateMemoryDefaultHint);
}

int inflateGZipFile(const char* path, unsigned char** out) {
    *out = nullptr;
    if (path == nullptr) {
        return -1;
    }
    std::unique_ptr<gzFile_s, GZipCloser> file(gzopen(path, "rb"));
    if (!file) {
        return -1;
    }

    // The same ceiling as the in-memory inflate: one byte more than it allows
    // is read to tell a file that reaches it from one that passes it.
    unsigned long bufferSize = std::min<unsigned long>(kGZipFirstRequest, kInflateMaxOutputLength + 1ul);
    MallocBuffer buffer(static_cast<unsigned char*>(std::malloc(bufferSize)));
    if (!buffer) {
        return -1;
    }

    unsigned long total = 0;
    for (;;) {
        // Asks for the rest of the buffer; a short read means end of file or an error, which
        // gzerror reports after the loop.
        const auto request = static_cast<unsigned int>(bufferSize - total);
        const int got = gzread(file.get(), buffer.get() + total, request);
        if (got < 0) {
            GELog("cannot read the gzip file %s", path);
            return -1;
        }
        total += static_cast<unsigned long>(got);
        // Only a read past the ceiling fails, since the buffer holds one byte more than the
        // ceiling allows.
        if (total > kInflateMaxOutputLength) {
            GELog("the gzip file %s inflates to more than %u bytes", path, kInflateMaxOutputLength);
            return -1;
        }
        // Where the ceiling allows it, a file of exactly 512 KiB fills the first read, so the
        // buffer grows to 1 MiB and the next read returns 0 and ends the loop.
        if (static_cast<unsigned int>(got) < request) {
            break;
        }
        const unsigned long grownSize = std::min<unsigned long>(2ul * bufferSize, kInflateMaxOutputLength + 1ul);
        auto* grown = static_cast<unsigned char*>(std::realloc(buffer.get(), grownSize));
        if (grown == nullptr) {
            return -1;
        }
        // realloc has already freed or moved the old block, so ownership passes to the new pointer
        // without a free.
        buffer.release();
        buffer.reset(grown);
        bufferSize = grownSize;
    }

    // A truncated or corrupt gzip member is not an early end of file.
    int error = Z_OK;
    gzerror(file.get(), &error);
    if (error != Z_OK) {
        GELog("the gzip file %s is truncated or corrupt", path);
        return -1;
    }
    *out = buffer.release();
    return static_cast<int>(total);
}

int inflateGEZData(const unsigned char* data, unsigned long length, unsigned char** out) {
    *out = nullptr;
    if (data == nullptr || length < kGEZHeaderLength) {
        GELog("GEZ data is shorter than its header");
        return -1;
    }
    if (std::memcmp(data, kGEZMagic, sizeof(kGEZMagic)) != 0) {
        GELog("GEZ data has a wrong magic");
        return -1;
    }
    const unsigned int compressionType = readBigEndian16(data + 4);
    const unsigned int version = readBigEndian16(data + 6);
    if (version > kGEZMaxVersion) {
        GELog("unsupported GEZ version %u", version);
        return -1;
    }
    if (compressionType != kGEZCompressionZlib) {
        GELog("unsupported GEZ compression type %u", compressionType);
        return -1;
    }
    const unsigned int announced = readBigEndian32(data + 12);
    // The announced length sizes the output buffer, so zero and over-limit values are refused
    // before allocating.
    if (announced == 0 || announced > kGEZMaxUncompressedLength) {
        GELog("GEZ data announces %u bytes, outside 1 to %u", announced, kGEZMaxUncompressedLength);
        return -1;
    }

    MallocBuffer buffer(static_cast<unsigned char*>(std::malloc(announced)));
    if (!buffer) {
        return -1;
    }
    // uncompress reads produced as the buffer's size and writes back the bytes it produced; output
    // longer than announced makes it fail.
    uLongf produced = announced;
    const int status = uncompress(buffer.get(), &produced, data + kGEZHeaderLength, length - kGEZHeaderLength);
    if (status != Z_OK) {
        GELog("GEZ data does not inflate to the %u bytes it announces (zlib status %d)", announced, status);
        return -1;
    }
    // Shorter output than announced is refused too, so success means exactly the announced bytes.
    if (produced != announced) {
        GELog("GEZ data announces %u bytes but holds %lu", announced, static_cast<unsigned long>(produced));
        return -1;
    }
    *out = buffer.release();
    return static_cast<int>(announced);
}

int inflateGEZFile(const char* path, unsigned char** out) {
    *out = nullptr;
    if (path == nullptr) {
        return -1;
    }
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(GEFileUtils::sharedFileUtils()->getFileData(path, "rb", &size));
    // An unreadable or empty file fails before any header check.
    if (!data || size == 0) {
        return -1;
    }
    return inflateGEZData(data.get(), size, out);
}

}  // namespace engine
