#pragma once

#include <cstddef>

namespace engine {

// Writes a whole file so that readers see either the old file or the complete
// new one: the bytes go to a temporary file beside the target, which is
// flushed to disk and then renamed over it. On any failure the temporary file
// is removed, the target is left as it was and the failure is logged. A
// temporary file of the same target left by a writer that was killed (no
// process holds its lock any more) is removed before the next write.
class AtomicFileWriter {
public:
    static bool write(const char* path, const unsigned char* data, std::size_t size);
    // Called with the path after each complete write: kill tests stop a
    // process there, between two writes, to see what a crash leaves.
    using WrittenHook = void (*)(const char* path);
    static void setWrittenHook(WrittenHook hook);
};

}  // namespace engine
