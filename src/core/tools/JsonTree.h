#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// A JSON text read for writing it again, as the JSON developer tools do. Strings are decoded;
// numbers keep the text they were read with, so an integer beyond 64 bits or a long fraction is
// written back digit for digit. Nesting is capped, so the writer's recursion is bounded.
class JsonTree {
public:
    // Arrays and objects nested deeper than this are refused by the reader.
    static constexpr std::size_t kMaximumDepth = 512;

    enum class TopLevel {
        anyValue,      // a bare string, number, true, false or null is accepted too
        containerOnly, // the text must be an object or an array
    };

    enum class Layout {
        pretty,  // two spaces per level, " : " between key and value, one value per line
        compact, // one line, no spaces
    };

    // Reads strict JSON (no comments, nothing after the value; white space around it is fine).
    // Throws JsonTextError (what is wrong and where) when the text is not such JSON, when a number
    // is beyond the range of a double, or when it nests deeper than kMaximumDepth.
    static JsonTree parse(std::string_view utf8, TopLevel topLevel);

    // The value again, keys of every object in the byte order of their UTF-8 text (a key that
    // appears twice keeps its last value, as a JSON object holds one value per key), "/" not
    // escaped, non-ASCII text unescaped.
    //
    // Writing stops within the entry (a number, a string, a key, a line's indentation) that takes
    // the text past `stopPast` bytes: what comes back then is only the text's opening, longer than
    // `stopPast`, for a caller that refuses a text of that length. So the work stays bounded by
    // `stopPast` and the size of the tree, where a pretty layout of deep nesting would grow with
    // the depth times the number of values.
    std::string write(Layout layout, std::size_t stopPast = std::numeric_limits<std::size_t>::max()) const;

private:
    enum class Kind : std::uint8_t { null, boolTrue, boolFalse, number, string, array, object };

    // Nodes in document order. A string or number is the text at `offset`, `length` bytes long, in
    // `m_text`; an array or object counts the nodes of its subtree, itself included, in `extent`.
    // An object's children alternate key (a string node) and value.
    struct Node {
        Kind kind;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        std::uint32_t extent = 1;
    };

    friend class JsonTreeBuilder;

    std::string_view text(const Node& node) const;
    void writeNode(std::string& out, std::size_t index, Layout layout, std::size_t depth,
                   std::size_t stopPast) const;

    std::vector<Node> m_nodes;
    std::string m_text;
};

} // namespace quillbrook
