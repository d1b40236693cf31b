#pragma once

#include "app/platform/FolderDialogs.h"

#include <optional>
#include <string>
#include <utility>

namespace quillbrook::test {

// Folder and file panels that stay open until the test answers them.
class FakeFolderDialogs : public FolderDialogs {
public:
    void chooseExistingFolder(Done done) override {
        ++opened;
        m_pending = std::move(done);
    }
    void chooseNewFolder(const std::string& suggestedName, Done done) override {
        ++opened;
        prefilledName = suggestedName;
        m_pending = std::move(done);
    }

    void chooseJsonFileToSave(const std::string& suggestedName, Done done) override {
        ++opened;
        prefilledName = suggestedName;
        m_pending = std::move(done);
    }
    void chooseJsonFileToOpen(Done done) override {
        ++opened;
        m_pending = std::move(done);
    }

    bool isOpen() const { return static_cast<bool>(m_pending); }
    // Closes the open panel with a choice, or cancelled when `folder` is nothing.
    void answer(std::optional<std::filesystem::path> folder) {
        auto done = std::move(m_pending);
        m_pending = nullptr;
        done(std::move(folder));
    }

    int opened = 0;
    std::string prefilledName;

private:
    Done m_pending;
};

} // namespace quillbrook::test
