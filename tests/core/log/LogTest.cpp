#include "core/log/Log.h"
#include "core/text/MarkLimit.h"
#include "core/text/Whitespace.h"
#include "support/HostileTexts.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbrook {
namespace {

// Whatever a message quotes (a provider's answer, a damaged file), the line a sink receives is
// one line of bounded bytes with every character within the marks limit, and keeps its start.
TEST(LogTest, EveryMessageReachesTheSinkAsOneBoundedLine) {
    test::LogCapture capture;
    for (const test::HostileText& text : test::hostileTexts())
        logWarning(LogArea::transport, "The answer could not be read: " + text.text + " (end)");
    const std::vector<LogMessage> messages = capture.messages();
    ASSERT_EQ(messages.size(), test::hostileTexts().size());
    for (std::size_t index = 0; index < messages.size(); ++index) {
        const std::string& line = messages[index].text;
        SCOPED_TRACE(test::hostileTexts()[index].name);
        EXPECT_LE(line.size(), kLogLineBytes);
        EXPECT_TRUE(isOneLine(line));
        EXPECT_FALSE(MarkLimit::exceeded(line));
        EXPECT_EQ(line.rfind("The answer could not be read: ", 0), 0u);
        EXPECT_EQ(line.find('\0'), std::string::npos);
    }
}

TEST(LogTest, AShortLineIsKeptAsWritten) {
    test::LogCapture capture;
    logWarning(LogArea::storage, "The workspace could not be saved: disk full");
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages().front().text, "The workspace could not be saved: disk full");
    EXPECT_EQ(boundedLogLine("tab\tkept, \u00e9 kept"), "tab\tkept, \u00e9 kept");
    EXPECT_EQ(boundedLogLine(std::string("two\nlines\r\nand a NUL\0", 21)), "two lines and a NUL\uFFFD");
}

} // namespace
} // namespace quillbrook
