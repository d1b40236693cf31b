#pragma once

#include <filesystem>
#include <string>

namespace quillbrook::test {

// Whole file as bytes; an empty string when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace quillbrook::test
