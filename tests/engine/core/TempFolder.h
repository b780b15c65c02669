/*
 * Gives a test its own scratch directory. The constructor creates a uniquely named folder under
 * the system temp directory. The helpers read files, write files and run shell commands relative
 * to that folder, and the destructor deletes it with everything inside.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace enginetest {

// A fresh folder under the system's temporary directory, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in the buffer itself, so pattern then holds the
        // created path; on failure m_path stays empty and valid() reports false.
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~TempFolder() {
        if (!m_path.empty()) {
            std::error_code ignored;
            // Errors go into the error_code instead of throwing, because a throw escaping a
            // destructor ends the program.
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool valid() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        // Missing parent folders are created first, so a name like a/b/c.txt works in an empty
        // folder.
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return readFile(file(name)); }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs a shell command inside the folder; true when it exits with 0.
    bool run(const std::string& command) const {
        // The single quotes keep a path with spaces as one cd argument, and && runs the command
        // only if cd succeeded.
        const std::string line = "cd '" + m_path + "' && " + command;
        return std::system(line.c_str()) == 0;
    }

private:
    std::string m_path;
};

inline bool haveTool(const std::string& name) {
    const std::string line = "command -v " + name + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

}  // namespace enginetest
