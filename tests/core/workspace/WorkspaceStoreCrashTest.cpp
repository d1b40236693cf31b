#include "core/workspace/WorkspaceStore.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Rounds of the normal run; QB_CRASH_ROUNDS asks for a longer one.
int crashRounds() {
    const char* asked = std::getenv("QB_CRASH_ROUNDS");
    const int rounds = asked != nullptr ? std::atoi(asked) : 0;
    return rounds > 0 ? rounds : 200;
}

// Workspaces that carry a generation number in every part, so that a reader can tell exactly
// which save a file holds: "Generation N" names the first project, N mod 3 further projects
// follow, and the first project's note has a length and bytes that follow from N.
std::string noteOfGeneration(std::int64_t generation) {
    const auto length = static_cast<std::size_t>(100 + (generation * 7'919) % 6'000);
    return std::string(length, static_cast<char>('a' + generation % 26));
}

Workspace workspaceOfGeneration(std::int64_t generation) {
    Workspace workspace(WorkspaceProject("Generation " + std::to_string(generation), "",
                                         noteOfGeneration(generation), "", false));
    for (std::int64_t extra = 1; extra <= generation % 3; ++extra)
        workspace.add("Extra " + std::to_string(extra));
    return workspace;
}

// The generation a workspace holds, or nothing unless it is exactly the workspace of one.
std::optional<std::int64_t> generationOf(const Workspace& workspace) {
    const std::string prefix = "Generation ";
    if (workspace.projects().empty() || !workspace.projects().front().name.starts_with(prefix))
        return std::nullopt;
    const std::string& name = workspace.projects().front().name;
    std::int64_t generation = 0;
    const auto [end, error] =
        std::from_chars(name.data() + prefix.size(), name.data() + name.size(), generation);
    if (error != std::errc() || end != name.data() + name.size() || generation < 1)
        return std::nullopt;
    if (workspace.projects().size() != static_cast<std::size_t>(1 + generation % 3) ||
        workspace.projects().front().note != noteOfGeneration(generation))
        return std::nullopt;
    for (std::size_t extra = 1; extra < workspace.projects().size(); ++extra) {
        if (workspace.projects()[extra].name != "Extra " + std::to_string(extra))
            return std::nullopt;
    }
    return generation;
}

// The child: saves the generations after `generation` one after another until it is killed,
// writing "S <n>" before each save and "D <n>" after it. Its store starts knowing nothing of the
// file, as after a restart.
[[noreturn]] void saveUntilKilled(const fs::path& folder, std::int64_t generation, int output) {
    const auto report = [output](char what, std::int64_t saved) {
        const std::string line = std::string(1, what) + " " + std::to_string(saved) + "\n";
        if (::write(output, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            ::_exit(4);
    };
    try {
        const WorkspaceStore store(folder);
        for (;;) {
            ++generation;
            report('S', generation);
            store.save(workspaceOfGeneration(generation));
            report('D', generation);
        }
    } catch (...) {
        ::_exit(1);
    }
}

// What the child said before it was killed: the last generation it began to save, the last one
// whose save returned, and how many returned.
struct ChildReport {
    std::optional<std::int64_t> started;
    std::optional<std::int64_t> done;
    int saves = 0;
};

ChildReport parseReport(const std::string& output) {
    ChildReport report;
    std::istringstream lines(output);
    char kind = 0;
    std::int64_t generation = 0;
    while (lines >> kind >> generation) {
        if (kind == 'S') {
            report.started = generation;
        } else if (kind == 'D') {
            report.done = generation;
            ++report.saves;
        }
    }
    return report;
}

// A forked child saving in a loop, its reports on a pipe. Forked rather than executed: the
// store's code is what is under test, and a fresh sanitised process takes half a second to start.
class SaveLoop {
public:
    SaveLoop(const fs::path& folder, std::int64_t generation) : m_spawned(Clock::now()) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            ::fcntl(fds[1], F_SETFL, 0);
            saveUntilKilled(folder, generation, fds[1]);
        }
        ::close(fds[1]);
        m_output = fds[0];
    }
    ~SaveLoop() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            ::close(m_output);
    }
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;

    bool running() const { return m_pid > 0; }
    int output() const { return m_output; }
    Clock::time_point spawned() const { return m_spawned; }
    bool hasStartedSaving() const { return m_text.find('S') != std::string::npos; }
    bool hasSaved() const { return m_text.find('D') != std::string::npos; }

    // Takes what the pipe holds now.
    void readAvailable() {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(m_output, buffer, sizeof buffer)) > 0)
            m_text.append(buffer, static_cast<std::size_t>(n));
    }

    // Kills the child and returns its exit status; `text()` then holds all it wrote.
    int killAndCollect() {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        readAvailable();
        return status;
    }

    const std::string& text() const { return m_text; }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    Clock::time_point m_spawned;
    std::string m_text;
};

// One folder with its saving child, killed and restarted over and over.
struct Lane {
    fs::path folder;
    std::int64_t verified = 0;             // the generation the files held after the last kill
    double firstSaveMicroseconds = 20'000; // learnt as it goes
    std::unique_ptr<SaveLoop> child;
    std::optional<Clock::time_point> startedSaving;
    std::optional<Clock::time_point> firstSaved;
    std::optional<Clock::time_point> killAt;
};

// After a kill: the store loads the workspace of the last save that returned or of the one under
// way, never a damaged one, and the backup reads as the generation before that or the same one.
void checkAfterKill(Lane& lane, const ChildReport& report, int& cutMidSave) {
    ASSERT_TRUE(report.started.has_value());
    const WorkspaceStore store(lane.folder);
    if (!store.exists()) {
        ASSERT_EQ(lane.verified, 0) << "the workspace file disappeared";
        ASSERT_FALSE(report.done.has_value()) << "a save returned but left no file";
        return;
    }
    std::optional<std::int64_t> current;
    try {
        current = generationOf(store.load());
    } catch (const std::exception& error) {
        FAIL() << "the workspace does not load: " << error.what();
    }
    ASSERT_TRUE(current.has_value()) << "the workspace holds no single generation";
    const std::int64_t lastDone = report.done.value_or(lane.verified);
    ASSERT_TRUE(*current == lastDone || *current == *report.started)
        << "holds " << *current << ", last saved " << lastDone << ", under way " << *report.started;
    if (*report.started != lastDone)
        ++cutMidSave;

    if (fs::exists(store.backup())) {
        std::optional<std::int64_t> backup;
        try {
            backup = generationOf(Workspace::decode(test::readFile(store.backup())));
        } catch (const std::exception& error) {
            FAIL() << "the backup does not read: " << error.what();
        }
        ASSERT_TRUE(backup.has_value()) << "the backup holds no single generation";
        ASSERT_TRUE(*backup == *current || *backup == *current - 1)
            << "backup " << *backup << " beside workspace " << *current;
    } else {
        ASSERT_EQ(*current, 1) << "only the first save leaves no backup";
    }
    lane.verified = *current;
}

// Processes saving a changing workspace are killed with SIGKILL at random moments, several
// folders at a time so that the run stays short; after every kill the files are checked.
TEST(WorkspaceStoreCrashTest, KillingASaveLeavesTheOldOrTheNewWorkspace) {
    test::TemporaryFolder root;
    const int rounds = crashRounds();
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    // Warm up what a save needs once (text collation, encoding), so that each child inherits it.
    ASSERT_EQ(generationOf(Workspace::decode(workspaceOfGeneration(2).encode())), 2);

    std::vector<Lane> lanes(4);
    for (std::size_t i = 0; i < lanes.size(); ++i)
        lanes[i].folder = root.path() / ("lane-" + std::to_string(i)) / "Quillbrook";
    int kills = 0;
    int cutMidSave = 0;
    while (kills < rounds) {
        for (Lane& lane : lanes) {
            if (lane.child)
                continue;
            lane.child = std::make_unique<SaveLoop>(lane.folder, lane.verified);
            lane.startedSaving.reset();
            lane.firstSaved.reset();
            lane.killAt.reset();
            ASSERT_TRUE(lane.child->running());
        }
        // Wait for reports or for the next kill that is due.
        auto wait = std::chrono::milliseconds(100);
        std::vector<pollfd> outputs;
        for (const Lane& lane : lanes) {
            outputs.push_back({lane.child->output(), POLLIN, 0});
            if (lane.killAt)
                wait = std::min(
                    wait, std::chrono::duration_cast<std::chrono::milliseconds>(*lane.killAt - Clock::now()));
        }
        ::poll(outputs.data(), outputs.size(), static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));

        const auto now = Clock::now();
        for (Lane& lane : lanes) {
            lane.child->readAvailable();
            if (!lane.killAt) {
                ASSERT_LT(now - lane.child->spawned(), std::chrono::seconds(30))
                    << "a child did not start saving";
                if (lane.child->hasStartedSaving()) {
                    // Most kills land within the child's first save (a forked child's first save is
                    // its slowest); some after it.
                    const int limit =
                        static_cast<int>(std::clamp(1.3 * lane.firstSaveMicroseconds, 200.0, 1e6));
                    lane.startedSaving = now;
                    lane.killAt =
                        now + std::chrono::microseconds(std::uniform_int_distribution<int>(0, limit)(random));
                }
                continue;
            }
            if (!lane.firstSaved && lane.child->hasSaved())
                lane.firstSaved = now;
            if (now < *lane.killAt || kills >= rounds)
                continue;
            SCOPED_TRACE("kill " + std::to_string(kills) + " in " +
                         lane.folder.parent_path().filename().string());
            const int status = lane.child->killAndCollect();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the child ended by itself (status " << status << ")";
            const ChildReport report = parseReport(lane.child->text());
            // Cut before its first save returned, the child shows that save takes longer than this.
            const double firstSave = std::chrono::duration<double, std::micro>(
                                         lane.firstSaved.value_or(Clock::now()) - *lane.startedSaving)
                                         .count();
            if (lane.firstSaved || firstSave > lane.firstSaveMicroseconds)
                lane.firstSaveMicroseconds = 0.7 * lane.firstSaveMicroseconds + 0.3 * firstSave;
            lane.child.reset();
            ++kills;
            checkAfterKill(lane, report, cutMidSave);
            if (HasFatalFailure())
                return;
        }
    }
    // The other children are still saving: they are killed and checked too before the files are.
    for (Lane& lane : lanes) {
        if (!lane.child)
            continue;
        lane.child->killAndCollect();
        const ChildReport report = parseReport(lane.child->text());
        lane.child.reset();
        ++kills;
        if (report.started)
            checkAfterKill(lane, report, cutMidSave);
        if (HasFatalFailure())
            return;
    }

    std::int64_t reached = 0;
    int interrupted = 0;
    for (const Lane& lane : lanes) {
        reached += lane.verified;
        // Besides the two files, kills leave only the temporaries of cut-off writes, and erase
        // removes those too.
        for (const auto& entry : fs::directory_iterator(lane.folder)) {
            const std::string name = entry.path().filename().string();
            if (name == "workspace.json" || name == "workspace.backup.json")
                continue;
            EXPECT_TRUE(name.starts_with(".workspace.json.") || name.starts_with(".workspace.backup.json."))
                << "unexpected file " << name;
            ++interrupted;
        }
        // The next start removes those temporaries and nothing else.
        WorkspaceStore(lane.folder).removeInterruptedWrites();
        for (const auto& entry : fs::directory_iterator(lane.folder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "workspace.json" || name == "workspace.backup.json") << "start left " << name;
        }
        WorkspaceStore(lane.folder).erase();
        for (const auto& entry : fs::directory_iterator(lane.folder))
            ADD_FAILURE() << "erase left " << entry.path().filename();
    }
    EXPECT_GT(reached, static_cast<std::int64_t>(lanes.size())) << "too few saves completed to test anything";
    EXPECT_GT(cutMidSave, 0) << "no kill landed during a save";
    std::cout << "[ crash    ] " << kills << " kills, " << cutMidSave << " during a save, " << reached
              << " generations saved in " << lanes.size() << " folders, " << interrupted
              << " temporaries of cut-off writes\n";
}

} // namespace
} // namespace quillbrook
