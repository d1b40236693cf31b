#include "core/tools/JsonTree.h"

#include "core/json/JsonText.h"
#include "core/json/StrictJson.h"
#include "core/tools/JsonTextError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

namespace quillbrook {

namespace json_tree_detail {

using Problem = JsonTextError::Problem;

bool isNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The byte where the container that goes deeper than `depth` opens: brackets are counted
// outside strings, in a text the reader has accepted up to that point.
std::size_t tooDeepAt(std::string_view text, std::size_t depth) {
    std::size_t open = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++open > depth)
                return i;
        } else if ((c == ']' || c == '}') && open > 0) {
            --open;
        }
    }
    return text.size();
}

// What the reader's failure means, and the byte it stopped at. The reader counts the bytes it
// has read, the failing one included; past the end means the text ended early. Its own words
// are read only to tell the kinds apart, never shown.
std::pair<Problem, std::size_t> readerProblem(std::string_view text, std::size_t bytesRead,
                                              const nlohmann::detail::exception& error) {
    const std::size_t at = bytesRead == 0 ? 0 : bytesRead - 1;
    if (error.id == 406) {
        // A number beyond a double: named where it starts.
        std::size_t start = std::min(at, text.size());
        while (start > 0 && isNumberByte(text[start - 1]))
            --start;
        return {Problem::numberTooLarge, start};
    }
    if (at >= text.size())
        return {Problem::endedEarly, text.size()};
    const std::string_view words = error.what();
    if (words.find("invalid string") != std::string_view::npos)
        return {Problem::invalidString, at};
    if (words.find("expected end of input") != std::string_view::npos)
        return {Problem::textAfterValue, at};
    return {Problem::unexpectedCharacter, at};
}

} // namespace json_tree_detail

// Receives the reader's events and appends the nodes of the tree.
class JsonTreeBuilder {
public:
    using Json = nlohmann::json;

    JsonTreeBuilder(JsonTree& tree, std::string_view input) : m_tree(tree), m_input(input) {}

    bool null() { return leaf(JsonTree::Kind::null); }
    bool boolean(bool value) { return leaf(value ? JsonTree::Kind::boolTrue : JsonTree::Kind::boolFalse); }
    // Only a text starting with a minus sign reads as a signed integer, so a zero here was "-0".
    bool number_integer(Json::number_integer_t value) {
        return value == 0 ? textLeaf(JsonTree::Kind::number, "-0") : integer(value);
    }
    bool number_unsigned(Json::number_unsigned_t value) { return integer(value); }
    bool number_float(Json::number_float_t, const Json::string_t& text) {
        return textLeaf(JsonTree::Kind::number, text);
    }
    bool string(Json::string_t& value) { return textLeaf(JsonTree::Kind::string, value); }
    bool key(Json::string_t& value) { return textLeaf(JsonTree::Kind::string, value); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(JsonTree::Kind::object); }
    bool start_array(std::size_t) { return open(JsonTree::Kind::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t bytesRead, const std::string&, const nlohmann::detail::exception& error) {
        m_error = json_tree_detail::readerProblem(m_input, bytesRead, error);
        return false;
    }

    // Why reading stopped and at which byte; nothing when the reader stopped without a word.
    const std::optional<std::pair<JsonTextError::Problem, std::size_t>>& error() const { return m_error; }

private:
    bool leaf(JsonTree::Kind kind) {
        m_tree.m_nodes.push_back({kind});
        return true;
    }

    bool textLeaf(JsonTree::Kind kind, std::string_view text) {
        JsonTree::Node node{kind};
        node.offset = static_cast<std::uint32_t>(m_tree.m_text.size());
        node.length = static_cast<std::uint32_t>(text.size());
        m_tree.m_text.append(text);
        m_tree.m_nodes.push_back(node);
        return true;
    }

    template <class Integer> bool integer(Integer value) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return textLeaf(JsonTree::Kind::number,
                        std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    }

    bool open(JsonTree::Kind kind) {
        if (m_open.size() >= JsonTree::kMaximumDepth) {
            m_error = {JsonTextError::Problem::nestedTooDeep,
                       json_tree_detail::tooDeepAt(m_input, JsonTree::kMaximumDepth)};
            return false;
        }
        m_open.push_back(m_tree.m_nodes.size());
        m_tree.m_nodes.push_back({kind});
        return true;
    }

    bool close() {
        const std::size_t index = m_open.back();
        m_open.pop_back();
        m_tree.m_nodes[index].extent = static_cast<std::uint32_t>(m_tree.m_nodes.size() - index);
        return true;
    }

    JsonTree& m_tree;
    std::string_view m_input;
    std::vector<std::size_t> m_open;
    std::optional<std::pair<JsonTextError::Problem, std::size_t>> m_error;
};

JsonTree JsonTree::parse(std::string_view utf8, TopLevel topLevel) {
    using Problem = JsonTextError::Problem;
    // Offsets are 32-bit; the tools read at most a megabyte, so this only guards other callers.
    if (utf8.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        throw JsonTextError(Problem::tooLarge, utf8, 0);
    // The reader takes a NUL byte for the end of the text and would ignore whatever follows it;
    // JSON has no place for one outside an escape.
    if (const auto nul = utf8.find('\0'); nul != std::string_view::npos)
        throw JsonTextError(Problem::nulCharacter, utf8, nul);
    JsonTree tree;
    // Decoded strings and number texts are never longer than the input; most values take several
    // bytes of it.
    tree.m_text.reserve(utf8.size());
    tree.m_nodes.reserve(utf8.size() / 8 + 1);
    JsonTreeBuilder builder(tree, utf8);
    const bool parsed = nlohmann::json::sax_parse(utf8.begin(), utf8.end(), &builder,
                                                  nlohmann::json::input_format_t::json, true, false);
    if (!parsed || tree.m_nodes.empty()) {
        const auto [problem, offset] = builder.error().value_or(std::pair{Problem::endedEarly, utf8.size()});
        throw JsonTextError(problem, utf8, offset);
    }
    const Kind top = tree.m_nodes.front().kind;
    if (topLevel == TopLevel::containerOnly && top != Kind::array && top != Kind::object)
        throw JsonTextError(Problem::notContainer, utf8, 0);
    return tree;
}

std::string_view JsonTree::text(const Node& node) const {
    return std::string_view(m_text).substr(node.offset, node.length);
}

std::string JsonTree::write(Layout layout, std::size_t stopPast) const {
    std::string out;
    out.reserve(std::min(m_text.size() + m_nodes.size() * 4, stopPast));
    if (!m_nodes.empty())
        writeNode(out, 0, layout, 0, stopPast);
    return out;
}

void JsonTree::writeNode(std::string& out, std::size_t index, Layout layout, std::size_t depth,
                         std::size_t stopPast) const {
    const Node& node = m_nodes[index];
    switch (node.kind) {
    case Kind::null:
        out += "null";
        return;
    case Kind::boolTrue:
        out += "true";
        return;
    case Kind::boolFalse:
        out += "false";
        return;
    case Kind::number:
        out += text(node);
        return;
    case Kind::string:
        json::appendString(out, text(node));
        return;
    case Kind::array:
    case Kind::object:
        break;
    }

    // Children of this container: (key node, value node) for objects, (none, value node) for arrays.
    constexpr std::size_t kNoKey = std::numeric_limits<std::size_t>::max();
    std::vector<std::pair<std::size_t, std::size_t>> children;
    const std::size_t end = index + node.extent;
    for (std::size_t child = index + 1; child < end;) {
        std::size_t key = kNoKey;
        if (node.kind == Kind::object) {
            key = child;
            child += m_nodes[child].extent;
        }
        children.emplace_back(key, child);
        child += m_nodes[child].extent;
    }
    if (node.kind == Kind::object) {
        std::stable_sort(children.begin(), children.end(), [this](const auto& a, const auto& b) {
            return text(m_nodes[a.first]) < text(m_nodes[b.first]);
        });
        // Of equal keys, the last one read wins.
        std::vector<std::pair<std::size_t, std::size_t>> unique;
        unique.reserve(children.size());
        for (const auto& child : children) {
            if (!unique.empty() && text(m_nodes[unique.back().first]) == text(m_nodes[child.first]))
                unique.back() = child;
            else
                unique.push_back(child);
        }
        children.swap(unique);
    }

    const char open = node.kind == Kind::object ? '{' : '[';
    const char close = node.kind == Kind::object ? '}' : ']';
    out.push_back(open);
    if (children.empty()) {
        out.push_back(close);
        return;
    }
    const bool pretty = layout == Layout::pretty;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Past the length asked, no more, and no closing: every container on the way up stops too.
        if (out.size() > stopPast)
            return;
        if (i > 0)
            out.push_back(',');
        if (pretty) {
            out.push_back('\n');
            out.append(2 * (depth + 1), ' ');
        }
        const auto [key, value] = children[i];
        if (key != kNoKey) {
            json::appendString(out, text(m_nodes[key]));
            out += pretty ? " : " : ":";
        }
        writeNode(out, value, layout, depth + 1, stopPast);
    }
    if (out.size() > stopPast)
        return;
    if (pretty) {
        out.push_back('\n');
        out.append(2 * depth, ' ');
    }
    out.push_back(close);
}

} // namespace quillbrook
