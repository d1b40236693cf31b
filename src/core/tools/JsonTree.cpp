#include "core/tools/JsonTree.h"

#include "core/json/JsonText.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

namespace quillbrook {

namespace json_tree_detail {

constexpr std::string_view kNotJson = "The text is not valid JSON: ";

// The reader's sentence without the library's bracketed error id and without the echo of the
// bytes it had read (they can be any part of the input, malformed UTF-8 included).
std::string readerSentence(const std::string& libraryMessage) {
    std::string message = libraryMessage;
    if (!message.empty() && message.front() == '[') {
        const auto close = message.find("] ");
        if (close != std::string::npos)
            message.erase(0, close + 2);
    }
    // A number too large for a double is named by its whole text, which can be most of the input.
    if (message.starts_with("number overflow parsing"))
        return std::string(kNotJson) + "a number is too large.";
    const auto lastRead = message.find("; last read: '");
    if (lastRead != std::string::npos) {
        const auto expected = message.rfind("'; expected ");
        if (expected != std::string::npos && expected >= lastRead + 14)
            message.erase(lastRead, expected + 1 - lastRead);
        else
            message.erase(lastRead);
    }
    return std::string(kNotJson) + message;
}

} // namespace json_tree_detail

// Receives the reader's events and appends the nodes of the tree.
class JsonTreeBuilder {
public:
    using Json = nlohmann::json;

    explicit JsonTreeBuilder(JsonTree& tree) : m_tree(tree) {}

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
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        m_error = json_tree_detail::readerSentence(error.what());
        return false;
    }

    const std::string& error() const { return m_error; }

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
            m_error = std::string(json_tree_detail::kNotJson) + "arrays and objects are nested more than " +
                      std::to_string(JsonTree::kMaximumDepth) + " levels deep.";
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
    std::vector<std::size_t> m_open;
    std::string m_error;
};

JsonTree JsonTree::parse(std::string_view utf8, TopLevel topLevel) {
    using namespace json_tree_detail;
    // Offsets are 32-bit; the tools read at most a megabyte, so this only guards other callers.
    if (utf8.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        throw DecodingError(std::string(kNotJson) + "the text is too large.");
    // The reader takes a NUL byte for the end of the text and would ignore whatever follows it;
    // JSON has no place for one outside an escape.
    if (utf8.find('\0') != std::string_view::npos)
        throw DecodingError(std::string(kNotJson) + "it holds a NUL character.");
    JsonTree tree;
    // Decoded strings and number texts are never longer than the input; most values take several
    // bytes of it.
    tree.m_text.reserve(utf8.size());
    tree.m_nodes.reserve(utf8.size() / 8 + 1);
    JsonTreeBuilder builder(tree);
    const bool parsed = nlohmann::json::sax_parse(utf8.begin(), utf8.end(), &builder,
                                                  nlohmann::json::input_format_t::json, true, false);
    if (!parsed || tree.m_nodes.empty())
        throw DecodingError(builder.error().empty() ? std::string(kNotJson) + "the text ended early."
                                                    : builder.error());
    const Kind top = tree.m_nodes.front().kind;
    if (topLevel == TopLevel::containerOnly && top != Kind::array && top != Kind::object)
        throw DecodingError(std::string(kNotJson) + "the top level must be an object or an array.");
    return tree;
}

std::string_view JsonTree::text(const Node& node) const {
    return std::string_view(m_text).substr(node.offset, node.length);
}

std::string JsonTree::write(Layout layout) const {
    std::string out;
    out.reserve(m_text.size() + m_nodes.size() * 4);
    if (!m_nodes.empty())
        writeNode(out, 0, layout, 0);
    return out;
}

void JsonTree::writeNode(std::string& out, std::size_t index, Layout layout, std::size_t depth) const {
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
        writeNode(out, value, layout, depth + 1);
    }
    if (pretty) {
        out.push_back('\n');
        out.append(2 * depth, ' ');
    }
    out.push_back(close);
}

} // namespace quillbrook
