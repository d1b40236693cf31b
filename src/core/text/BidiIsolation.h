#pragma once

#include <string>
#include <string_view>

namespace quillbrook {

// A text from outside placed beside text of ours (a provider's name in one of our sentences, a
// branch beside a date) must not change the direction of what surrounds it: a right-to-left
// override left open would turn the rest of our sentence around, and a Hebrew or Arabic name
// pulls the punctuation beside it to its side.
//
// The text with its explicit directional formatting balanced (an embedding, override or isolate
// left open is closed at its end, a closer that closes nothing of the text is dropped) and, when
// its direction can reach the text around it (a right-to-left letter or mark, an Arabic number,
// or an embedding or override outside a closed isolate), wrapped in U+2068 FIRST STRONG ISOLATE
// … U+2069 POP DIRECTIONAL ISOLATE, so the text is laid out in its own direction and counts as
// one neutral character to its neighbours. Text without any of these (every Latin text, digits,
// punctuation, emoji) is returned as it is, byte for byte; a text already so isolated is too.
// A paragraph break inside the text (U+000A, U+2029, …) ends every scope, so each paragraph is
// treated alone. Malformed bytes are kept as they are.
std::string bidiIsolated(std::string_view utf8);

} // namespace quillbrook
