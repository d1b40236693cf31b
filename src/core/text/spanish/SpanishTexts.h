#pragma once

#include <span>

namespace quillbrook {

// One English key and its Spanish text.
struct TextPair {
    const char* english;
    const char* spanish;
};

// The Spanish table, split by the area of the application whose texts it holds. Every area's
// texts are merged into the one "es" table; a key may stand in one area only (a test checks it).
// Texts mentioning the platform say "the computer" and "the system keyring" ("el ordenador", "el
// llavero del sistema"); shortcuts say Ctrl. Texts are UTF-8.
std::span<const TextPair> spanishShellTexts();
std::span<const TextPair> spanishProjectPagesTexts();
std::span<const TextPair> spanishIntegrationPagesTexts();
std::span<const TextPair> spanishFocusNotesToolsTexts();
std::span<const TextPair> spanishSettingsTexts();
std::span<const TextPair> spanishSetupTexts();

// Every area, in a fixed order.
inline constexpr std::span<const TextPair> (*kSpanishTextAreas[])() = {
    spanishShellTexts,           spanishProjectPagesTexts, spanishIntegrationPagesTexts,
    spanishFocusNotesToolsTexts, spanishSettingsTexts,     spanishSetupTexts,
};

} // namespace quillbrook
