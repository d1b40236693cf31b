#pragma once

#include <unicode/locid.h>

#include <string_view>

namespace quillbrook {

// The one way from a locale identifier (the language setting, a locale variable, a caller's
// argument) to an ICU locale: every ICU call that takes a locale takes it from here. ICU accepts
// identifiers it then cannot use, and some crash it: twelve or more letters ("Spanish (Mexico)")
// make a bogus locale, which its date pattern generator dereferences.
//
// A well-formed identifier is a language tag or an ICU identifier, its subtags joined by "-" or
// "_": a language of two or three letters, then a script (four letters), a region (two letters or
// three digits) and variants (five to eight letters or digits, or a digit and three more), each
// optional, at most 64 bytes in all: "es", "es-MX", "es_MX", "sr-Latn-RS", "es-419",
// "en_US_POSIX". Anything else (empty, a word, "@" keywords, extensions, a charset suffix, NUL,
// bytes outside ASCII) is United States English, as is what ICU itself cannot use.
icu::Locale icuLocale(std::string_view identifier);

// The process's default locale (ICU reads it from LC_ALL, LC_MESSAGES or LANG), by the same rule:
// its language, script and region.
icu::Locale defaultIcuLocale();

} // namespace quillbrook
