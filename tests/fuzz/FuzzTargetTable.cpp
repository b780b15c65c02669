/*
 * Picks one fuzz target from kTargets by the file name the program was started as, and forwards
 * libFuzzer's two entry points to it. LLVMFuzzerInitialize must run first, because it sets
 * s_target.
 */
#include "tests/fuzz/FuzzTargetTable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const fuzztargets::Entry* s_target = nullptr;

// The entry of that name, or null.
const fuzztargets::Entry* find(const char* name) {
    for (std::size_t i = 0; i < fuzztargets::kTargetCount; ++i) {
        if (std::strcmp(fuzztargets::kTargets[i].name, name) == 0) {
            return &fuzztargets::kTargets[i];
        }
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const char* started = (*argv)[0];
    const char* slash = std::strrchr(started, '/');
    // Started as "bin/foo", the name looked up is "foo".
    const char* name = slash != nullptr ? slash + 1 : started;
    s_target = find(name);
    if (s_target == nullptr) {
        // An unknown name lists the targets and exits with status 2.
        std::fprintf(stderr, "%s names no fuzz target; start it through one of these links beside it:\n", name);
        for (std::size_t i = 0; i < fuzztargets::kTargetCount; ++i) {
            std::fprintf(stderr, "  %s\n", fuzztargets::kTargets[i].name);
        }
        std::exit(2);
    }
    // A target without initialize reports 0.
    return s_target->initialize != nullptr ? s_target->initialize(argc, argv) : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return s_target->testOneInput(data, size);
}
