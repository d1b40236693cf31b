/*
 * Checks that a newly made placeholder window has some text and shows it literally, never as
 * markup.
 */
#include "gui/shell/PlaceholderWindow.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(PlaceholderWindowTest, ShowsItsTextAsPlainText) {
    PlaceholderWindow window;
    EXPECT_EQ(window.textFormat(), Qt::PlainText);
    EXPECT_FALSE(window.text().isEmpty());
}

} // namespace
} // namespace quillbrook
