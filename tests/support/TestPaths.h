#pragma once

#include <filesystem>
#include <string>

namespace quillbrook::test {

// Fixtures that belong to this project.
inline std::filesystem::path projectFixture(const std::string& relative) {
    return std::filesystem::path(QB_TEST_FIXTURES_DIR) / relative;
}

// The providers' published example answers, one folder per provider (tests/fixtures/providers).
inline std::filesystem::path providerExamples(const std::string& provider) {
    return std::filesystem::path(QB_PROVIDER_EXAMPLES_DIR) / provider;
}

} // namespace quillbrook::test
