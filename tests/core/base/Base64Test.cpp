#include "core/base/Base64.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(Base64Test, RoundTripsTheStandardVectors) {
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\x00\xFE", 4), "+/8A/g=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(c.bytes), c.text);
        EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
        EXPECT_EQ(base64DecodedSize(c.text), c.bytes.size()) << c.text;
    }
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(Base64Test, RefusesAnythingButTheStrictForm) {
    const char* const cases[] = {
        "Zg",         // padding missing
        "Zg=",        // length not a multiple of four
        "Zm9v\nYmFy", // line break
        "Zm9v YmFy",  // space
        " Zm9v",      // leading white space
        "Zm9v-_Fy",   // URL-safe alphabet
        "Zg==Zm9v",   // padding before the end
        "Z===",       // too much padding
        "=Zm9",       // padding first
        "Zh==",       // unused bits set
        "Zm9=",       // unused bits set
        "Zm=v",       // padding inside the last group
    };
    for (const char* text : cases)
        EXPECT_FALSE(base64Decode(text)) << '"' << text << '"';
}

} // namespace
} // namespace quillbrook
