// A reader for the trace's lines: one flat JSON object whose values are
// strings, integers, booleans or arrays of integers. Anything else, and any
// stray byte, makes the line unreadable.
#pragma once

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using TJsonValue = std::variant<std::string, std::int64_t, bool, std::vector<std::int64_t>>;
using TJsonObject = std::vector<std::pair<std::string, TJsonValue>>;  // in the line's order

// Reads the line in one forward pass. pos_ marks the next unread byte, and a helper that returns
// nullopt may already have moved it, so a failure ends the parse instead of trying another
// reading. Blanks are not skipped: a space after a comma or colon makes the line unreadable.
class TFlatJsonReader {
 public:
  // At least one member is required, so {} yields nullopt. Repeated keys are all kept.
  static std::optional<TJsonObject> Parse(std::string_view line) {
    TFlatJsonReader r{line};
    TJsonObject object;
    if (!r.Eat('{')) return std::nullopt;
    do {
      auto key = r.String();
      if (!key || !r.Eat(':')) return std::nullopt;
      auto value = r.Value();
      if (!value) return std::nullopt;
      object.emplace_back(std::move(*key), std::move(*value));
    } while (r.Eat(','));
    if (!r.Eat('}') || r.pos_ != line.size()) return std::nullopt;
    return object;
  }

 private:
  explicit TFlatJsonReader(std::string_view s) : s_(s) {}

  bool Eat(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // The trace's strings hold no escapes.
  std::optional<std::string> String() {
    if (!Eat('"')) return std::nullopt;
    // Stops at the closing quote or a backslash, whichever comes first; a backslash fails the
    // string.
    const std::size_t end = s_.find_first_of("\"\\", pos_);
    if (end == std::string_view::npos || s_[end] != '"') return std::nullopt;
    std::string out(s_.substr(pos_, end - pos_));
    pos_ = end + 1;
    return out;
  }

  std::optional<std::int64_t> Integer() {
    const std::size_t start = pos_;
    Eat('-');
    const std::size_t digits = pos_;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    // A lone minus has no digits and fails. Up to 18 digits are taken, leading zeros included;
    // such a number always fits in 64 bits, so std::stoll cannot go out of range.
    if (pos_ == digits || pos_ - digits > 18) return std::nullopt;
    return std::stoll(std::string(s_.substr(start, pos_ - start)));
  }

  std::optional<TJsonValue> Value() {
    if (pos_ >= s_.size()) return std::nullopt;
    if (s_[pos_] == '"') {
      auto s = String();
      return s ? std::optional<TJsonValue>(std::move(*s)) : std::nullopt;
    }
    if (s_.substr(pos_, 4) == "true") {
      pos_ += 4;
      return TJsonValue{true};
    }
    if (s_.substr(pos_, 5) == "false") {
      pos_ += 5;
      return TJsonValue{false};
    }
    if (Eat('[')) {
      std::vector<std::int64_t> items;
      // The loop below needs an integer first, so the empty array is settled here.
      if (Eat(']')) return TJsonValue{items};
      do {
        auto n = Integer();
        if (!n) return std::nullopt;
        items.push_back(*n);
      } while (Eat(','));
      if (!Eat(']')) return std::nullopt;
      return TJsonValue{std::move(items)};
    }
    auto n = Integer();
    return n ? std::optional<TJsonValue>(*n) : std::nullopt;
  }

  // Views the caller's text, which must outlive the parse; strings in the result are copies.
  std::string_view s_;
  std::size_t pos_ = 0;
};
