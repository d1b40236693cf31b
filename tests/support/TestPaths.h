#pragma once

#include <filesystem>
#include <string>

namespace quillbrook::test {

// Fixtures that belong to this project.
inline std::filesystem::path projectFixture(const std::string& relative) {
    return std::filesystem::path(QB_TEST_FIXTURES_DIR) / relative;
}

// Example provider answers kept beside the project; the folder may be absent.
inline std::filesystem::path sharedProviderFixtures() {
    return std::filesystem::path(QB_SHARED_FIXTURES_DIR);
}

} // namespace quillbrook::test
