// The author's addresses shown on the about panel and opened by its links.
// Placeholders in a domain reserved for examples.
#pragma once

namespace settings {
inline constexpr const char* kAuthorEmail = "author@example.org";
inline constexpr const char* kAuthorWeb = "http://www.example.org/vantrel2";
}  // namespace settings
