#pragma once

#include "core/state/IntegrationKind.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// What the connection form and the integrations model check before any request. Problems are
// English texts for the text lookup; none means the form is acceptable. Neither rule throws.

// What is wrong with a key for the kind: white space and line breaks at the ends are trimmed
// first; an empty key, or one holding white space or a control character, is an invalid key;
// then the kind's own form check (prefix and least length) applies.
std::optional<std::string> integrationKeyProblem(IntegrationKind kind, std::string_view key);
// What is wrong with a scope for the kind, after trimming its ends.
std::optional<std::string> integrationScopeProblem(IntegrationKind kind, std::string_view scope);

// The display form of a stored key: a known key prefix of up to 8 characters (else the first 3
// characters), four bullets and the last 4 characters — or the bullets alone when that would
// show more than a third of the key. None for no key or an empty one. Characters are
// user-perceived characters.
std::optional<std::string> maskedKey(const std::optional<std::string>& key);

} // namespace quillbrook
