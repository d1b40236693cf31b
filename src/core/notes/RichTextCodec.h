#pragma once

#include "core/notes/RichText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// The stored form of rich text: one UTF-8 JSON object
//   {"format":"quillbrook.rich-text","version":1,"text":"…","styles":[…],"runs":[length,style,…]}
// holding the exact text, a table of styles and the runs as a flat list of pairs (UTF-16 length,
// style index). A style is
//   {"font":"system"|"monospaced"|"family","family":"…" (with "family" only),"size":13,
//    "weight":400,"italic":false,"underline":false,"strikethrough":false,
//    "foreground":colour (optional),"background":colour (optional)}
// and a colour is {"name":"red","alpha":0.35} or {"rgba":[r,g,b,a]}, components 0…1.
namespace RichTextCodec {

inline constexpr std::string_view kFormat = "quillbrook.rich-text";
inline constexpr int kVersion = 1;
// The largest blob any store keeps (a project's scratchpad); larger blobs are refused unread.
inline constexpr std::size_t kMaximumBlobBytes = 4'000'000;
inline constexpr std::size_t kMaximumStyles = 10'000;

// The blob of the text in its normalised shape; nothing when the value is not well formed or holds
// more than kMaximumStyles distinct styles (the reader refuses such a blob).
std::optional<std::string> encode(const RichText& value);

// Reads a blob as untrusted input: nothing unless it is exactly this format (known keys only, each
// once, with the right types and ranges) and the result is well formed. Never throws.
std::optional<RichText> decode(std::string_view blob);

} // namespace RichTextCodec
} // namespace quillbrook
