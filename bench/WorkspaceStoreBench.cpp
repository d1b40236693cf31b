#include "LargeWorkspace.h"
#include "core/workspace/WorkspaceStore.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace quillbrook {
namespace {

// A fresh folder for one benchmark, on the file system of $QB_BENCH_DIR (else $TMPDIR, else /tmp):
// point it at the disk that holds the user's data when /tmp is a memory file system.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::getenv("QB_BENCH_DIR");
        if (base == nullptr)
            base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/quillbrook-bench.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void check(bool ok, const char* what) {
    if (!ok)
        throw std::system_error(errno, std::generic_category(), what);
}

// The least any durable replacement of a file costs: write a temporary file, flush it, rename it
// over the target and flush the folder. No checks, no reading back.
void plainDurableReplace(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path temporary = target.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    check(fd >= 0, "open");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        check(n > 0, "write");
        written += static_cast<std::size_t>(n);
    }
    check(::fsync(fd) == 0, "fsync");
    ::close(fd);
    check(::rename(temporary.c_str(), target.c_str()) == 0, "rename");
    const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(folder >= 0, "open folder");
    check(::fsync(folder) == 0, "fsync folder");
    ::close(folder);
}

// A save of a workspace at the size limit over an existing current file: the store encodes,
// checks what it will write, keeps the current file as the backup and replaces it.
void BM_WorkspaceStoreSaveAtLimit(benchmark::State& state) {
    const Workspace& workspace = largeWorkspace();
    ScratchFolder folder;
    const WorkspaceStore store(folder.path());
    store.save(workspace);
    for (auto _ : state)
        store.save(workspace);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(store.file()));
}
BENCHMARK(BM_WorkspaceStoreSaveAtLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor for the same save: the same bytes written durably twice (the backup and the current
// file), already encoded. The save's time over this one is the price of encoding and checking.
void BM_WorkspaceTwoFileFloor(benchmark::State& state) {
    const std::string bytes = largeWorkspace().encode();
    ScratchFolder folder;
    for (auto _ : state) {
        plainDurableReplace(folder.path() / "workspace.backup.json", bytes);
        plainDurableReplace(folder.path() / "workspace.json", bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WorkspaceTwoFileFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// One durable write of the same bytes.
void BM_WorkspaceOneFileFloor(benchmark::State& state) {
    const std::string bytes = largeWorkspace().encode();
    ScratchFolder folder;
    for (auto _ : state)
        plainDurableReplace(folder.path() / "workspace.json", bytes);
}
BENCHMARK(BM_WorkspaceOneFileFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quillbrook
