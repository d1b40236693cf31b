#include "app/platform/FileSizeLimit.h"
#include "support/ModelHarness.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

namespace quillbrook {
namespace {

using test::ModelHarness;

// Under a file-size limit smaller than the workspace (`ulimit -f`), the save fails as on a full
// disk: "could not be saved" is told, the edit stays in the model and the file on disk stays whole.
// Run in a process of its own (the limit and the signal's handling are the process's), which must
// end by itself, not by SIGXFSZ.
TEST(FileSizeLimitTest, ASaveOverTheFileSizeLimitFailsAndKeepsTheEdit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ignoreFileSizeLimitSignal();
            ModelHarness harness;
            ModelCore& model = harness.build();
            model.saveWorkspace(false);
            harness.deliver();
            const std::string before = test::readFile(harness.store->file());
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 16 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &limit);

            const std::string note(64 * 1024, 'n');
            model.setNote(note);
            harness.scheduler.advance(1);
            harness.deliver();
            const bool told = model.storageError() == std::string(ModelCore::kSaveFailedError);
            const bool kept = model.workspace().selected().note == note;
            const bool whole = !before.empty() && test::readFile(harness.store->file()) == before;
            std::exit(told && kept && whole ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace quillbrook
