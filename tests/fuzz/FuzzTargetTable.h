#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz targets linked into one program, each under its own entry points;
// the program runs the one named by the link it was started through.
namespace fuzztargets {

struct Entry {
    const char* name;
    int (*testOneInput)(const std::uint8_t* data, std::size_t size);
    // Null for a target that sets nothing up.
    int (*initialize)(int* argc, char*** argv);
};

// Made by CMake from the fuzz_<name>.cpp files.
extern const Entry kTargets[];
extern const std::size_t kTargetCount;

}  // namespace fuzztargets
