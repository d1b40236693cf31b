#pragma once

#include "core/notes/RichText.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// The one writer and reader of the formatting blobs stored beside a note's plain text. The plain
// text is authoritative; a blob is used only while it still belongs to that text.
namespace NoteFormatting {

// The blob of the editor's whole text; nothing when it cannot be written (the caller then stores
// the text without formatting, so no text is lost).
std::optional<std::string> encode(const RichText& text);

// The text to show for a stored pair: the blob's own text and styles when the blob reads and its
// text is canonically equivalent to `plain` (composed and decomposed accents are equal; any other
// difference, a line break included, is not); otherwise `plain` with the fallback style. Never
// fails. Blobs of another format, such as those of other platforms' archivers, take the fallback.
RichText decode(const std::optional<std::string>& blob, std::string_view plain);

// A blob's own text and styles, as a copy from a note carries them with no plain text beside
// them; nothing when it does not read.
std::optional<RichText> read(std::string_view blob);

// True when the two texts are the same under canonical equivalence.
bool canonicallyEquivalent(std::string_view a, std::string_view b);

} // namespace NoteFormatting
} // namespace quillbrook
