/*
 * Passes formatting blobs to and from RichTextCodec and decides whether a stored blob may still be
 * shown. decode() falls back to the plain text when the blob is absent, does not read or holds
 * other text, while read() has no text to compare with.
 */
#include "core/notes/NoteFormatting.h"

#include "core/notes/RichTextCodec.h"
#include "core/text/CanonicalOrder.h"
#include "core/text/Utf8.h"

namespace quillbrook::NoteFormatting {

std::optional<std::string> encode(const RichText& text) {
    return RichTextCodec::encode(text);
}

bool canonicallyEquivalent(std::string_view a, std::string_view b) {
    // Malformed texts can match only here, by identical bytes.
    if (a == b)
        return true;
    // The canonical form replaces malformed bytes, which must not make two different texts equal.
    if (!isValidUtf8(a) || !isValidUtf8(b))
        return false;
    return canonicalForm(a) == canonicalForm(b);
}

RichText decode(const std::optional<std::string>& blob, std::string_view plain) {
    if (blob) {
        if (auto stored = RichTextCodec::decode(*blob); stored && canonicallyEquivalent(stored->text, plain))
            return std::move(*stored);
    }
    return RichText::plain(plain);
}

std::optional<RichText> read(std::string_view blob) {
    return RichTextCodec::decode(blob);
}

} // namespace quillbrook::NoteFormatting
