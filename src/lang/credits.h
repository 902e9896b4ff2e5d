// The people the credit lines and the about text name. Invented placeholders:
// the only place these names are written.
#pragma once

namespace credits {
// UTF-8; the tables convert them to Windows-1251.
inline constexpr const char* kAuthorRussian = "Ян Вымыслов";
inline constexpr const char* kAuthorEnglish = "Yan Vymyslov";
inline constexpr const char* kIdeaAuthorRussian = "Фома Придумкин";
inline constexpr const char* kIdeaAuthorEnglish = "Foma Pridumkin";
}  // namespace credits
