// The value codec of the component stream, on plain byte buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "bytes.h"
#include "toolkit/streaming/values.h"
#include "toolkit/text.h"

using namespace testbytes;

namespace {

// Writes one value with a fresh writer, so the result is that value's tag and payload and nothing
// before them.
std::string Encode(const TValue& v) {
  TStreamWriter w;
  w.WriteValue(v);
  return w.Bytes();
}

// Reads one value from the front of the bytes. Bytes after it raise no error here; a caller that
// cares passes `consumed` and compares it with the size.
TValue Decode(std::string_view bytes, std::size_t* consumed = nullptr) {
  TStreamReader r(bytes);
  TValue v = r.ReadValue();
  if (consumed) *consumed = r.Position();
  return v;
}

// Turns a refusal into its message so that tables can search it. Another kind of exception is not
// caught and fails the test.
std::string ReadError(std::string_view bytes) {
  try {
    Decode(bytes);
  } catch (const EReadError& e) {
    return e.what();
  }
  // This text contains none of the causes searched for, so damaged bytes that decode after all
  // fail the search.
  return "(no error)";
}

}  // namespace

// The cases sit on both sides of each signed width: 127 still fits the one byte of tag 2, while
// 128 needs the two of tag 3. Payloads are little-endian, so 552, which is 0x0228, goes out as 28
// 02.
TEST(StreamValues, WriterPicksTheSmallestIntegerTag) {
  const struct {
    std::int64_t value;
    std::string bytes;
  } cases[] = {
      {0, Hex({2, 0})},
      {127, Hex({2, 0x7F})},
      {-128, Hex({2, 0x80})},
      {128, Hex({3, 0x80, 0})},
      {-129, Hex({3, 0x7F, 0xFF})},
      {552, Hex({3, 0x28, 0x02})},
      {32767, Hex({3, 0xFF, 0x7F})},
      {-32768, Hex({3, 0x00, 0x80})},
      {32768, Hex({4, 0, 0x80, 0, 0})},
      {13160660, Hex({4, 0xD4, 0xD0, 0xC8, 0})},
      {std::numeric_limits<std::int32_t>::min(), Hex({4, 0, 0, 0, 0x80})},
      {std::int64_t(1) << 32, Hex({19, 0, 0, 0, 0, 1, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Dump(Encode(TValue::Int(c.value))), Dump(c.bytes));
    // Decodes the expected bytes, not the writer's output, so a mistake shared by writer and
    // reader cannot cancel out.
    const TValue back = Decode(c.bytes);
    EXPECT_TRUE(back.IsInteger());
    EXPECT_EQ(back.Integer, c.value);
  }
}

TEST(StreamValues, WriterPicksTheTextTag) {
  const std::string cyrillic = Cp1251("Кое-кто");
  // 300 characters do not fit the one-byte length of tag 6, so the text moves to tag 12 with its
  // four-byte length.
  const std::string longAscii(300, 'a');
  EXPECT_EQ(Dump(Encode(TValue::Str("N"))), Dump(Hex({6, 1, 'N'})));
  EXPECT_EQ(Encode(TValue::Str(longAscii)), Hex({12}) + Le32(300) + longAscii);
  // Non-ASCII text goes out as UTF-8 and comes back as Windows-1251.
  const std::string utf8 = "Кое-кто";
  // The length counts UTF-8 bytes, not characters: six Cyrillic letters of two bytes and a hyphen
  // make 13, though the Windows-1251 text has 7.
  EXPECT_EQ(Encode(TValue::Str(cyrillic)), Hex({20}) + Le32(std::int64_t(utf8.size())) + utf8);
  EXPECT_EQ(Decode(Encode(TValue::Str(cyrillic))).Text, cyrillic);
}

TEST(StreamValues, EveryTagSurvivesARoundTrip) {
  // Sets the tag alone and leaves the other fields at their defaults, which is all that the tags
  // given no payload below are tested with.
  auto make = [](TValueType t) {
    TValue v;
    v.Type = t;
    return v;
  };
  std::vector<TValue> values;
  // Pushed in tag order, so a value's index equals its tag and the lines below can pick one by its
  // name. A tag added up to kLastValueType is covered without a change here.
  for (int t = 0; t <= kLastValueType; ++t) values.push_back(make(TValueType(t)));
  values[vaList].List = {TValue::Int(5), TValue::Str("x"), TValue::Boolean(true)};
  // Each integer needs the width of its own tag: -300 is too small for one byte and 70000 too
  // large for two.
  values[vaInt8].Integer = -7;
  values[vaInt16].Integer = -300;
  values[vaInt32].Integer = 70000;
  values[vaExtended].Number = -1234.5;
  values[vaString].Text = "Times New Roman";
  values[vaIdent].Text = "vsReport";
  // The explicit length is needed because the first byte is zero; taken as a C string, the literal
  // would be empty.
  values[vaBinary].Text = std::string("\0\1\2\xFF", 4);
  values[vaSet].Members = {"fsBold", "fsItalic"};
  values[vaLString].Text = std::string(400, 'z');
  // One item without an index and one with index 7, so both forms pass through the codec.
  values[vaCollection].Items = {{std::nullopt, {{"Caption", TValue::Str("N")}}},
                                {7, {{"Width", TValue::Int(105)}}}};
  // 0.25 is exact in single precision, so the plain equality below holds after narrowing to four
  // bytes.
  values[vaSingle].Number = 0.25;
  values[vaCurrency].Integer = 123456789;
  values[vaDate].Number = 36526.5;
  values[vaWString].Text = Cp1251("Ёлка ok");
  values[vaInt64].Integer = std::numeric_limits<std::int64_t>::min();
  values[vaUTF8String].Text = Cp1251("Привет");

  for (const TValue& v : values) {
    SCOPED_TRACE(int(v.Type));
    const std::string bytes = Encode(v);
    std::size_t consumed = 0;
    const TValue back = Decode(bytes, &consumed);
    // A reader that stopped short could still return the right value; in a longer stream the next
    // read would then start in the wrong place.
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(back.Type, v.Type);
    EXPECT_EQ(back.Integer, v.Integer);
    EXPECT_EQ(back.Number, v.Number);
    EXPECT_EQ(back.Text, v.Text);
    EXPECT_EQ(back.Members, v.Members);
    // Stops the test on a mismatch, since the loop indexes both lists by the size of one.
    ASSERT_EQ(back.List.size(), v.List.size());
    for (std::size_t i = 0; i < v.List.size(); ++i) {
      EXPECT_EQ(back.List[i].Type, v.List[i].Type);
    }
    ASSERT_EQ(back.Items.size(), v.Items.size());
    for (std::size_t i = 0; i < v.Items.size(); ++i) {
      EXPECT_EQ(back.Items[i].Index, v.Items[i].Index);
      ASSERT_EQ(back.Items[i].Properties.size(), v.Items[i].Properties.size());
      EXPECT_EQ(back.Items[i].Properties[0].Name, v.Items[i].Properties[0].Name);
    }
  }
}

TEST(StreamValues, ForeignEncodingsDecode) {
  // Extended numbers hold eight mantissa bytes, low byte first, then sign and exponent. For -2.5
  // the mantissa A000...0 is 1.25 and C000 is the sign bit with exponent 4000, one above the bias
  // 3FFF: -1.25 times 2. The wide length counts 16-bit units, so 3 covers six bytes; the lone
  // surrogate D83D is dropped.
  const struct {
    const char* what;
    std::string bytes;
    TValueType type;
    double number;
    std::string text;
  } cases[] = {
      // 1.0 as 80-bit extended: mantissa 8000...0, exponent 3FFF.
      {"extended 1.0", Hex({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), vaExtended, 1.0, ""},
      {"extended -2.5", Hex({5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}), vaExtended, -2.5, ""},
      {"extended zero", Hex({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), vaExtended, 0.0, ""},
      {"single 1.5", Hex({15, 0, 0, 0xC0, 0x3F}), vaSingle, 1.5, ""},
      {"wide text", Hex({18, 3, 0, 0, 0, 0x1A, 0x04, 0x3E, 0x04, 0x51, 0x04}), vaWString, 0,
       Cp1251("Коё")},
      {"wide text with a character outside the code page",
       Hex({18, 2, 0, 0, 0, 'a', 0, 0x3D, 0xD8}), vaWString, 0, "a"},
      {"UTF-8 text", Hex({20, 4, 0, 0, 0, 0xD0, 0xAF, 'z', '!'}), vaUTF8String, 0, Cp1251("Яz!")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TValue v = Decode(c.bytes);
    EXPECT_EQ(v.Type, c.type);
    EXPECT_EQ(v.Number, c.number);
    EXPECT_EQ(v.Text, c.text);
  }
  // An exponent of all ones over the mantissa 8000...0 is infinity, which has to survive the
  // conversion.
  EXPECT_TRUE(std::isinf(Decode(Hex({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})).Number));
}

TEST(StreamValues, CollectionItemMayCarryAnIndex) {
  // index 3 (tag 2), item start, "Width" = 20, item end, collection end
  const std::string bytes = Hex({14, 2, 3, 1}) + Short("Width") + Hex({2, 20, 0}) + Hex({1, 0, 0});
  const TValue v = Decode(bytes);
  // The second item is just a start and an end, so it has neither index nor properties; the last
  // zero closes the collection.
  ASSERT_EQ(v.Items.size(), 2u);
  EXPECT_EQ(v.Items[0].Index, 3);
  EXPECT_EQ(v.Items[0].Properties[0].Value.Integer, 20);
  EXPECT_FALSE(v.Items[1].Index.has_value());
  EXPECT_TRUE(v.Items[1].Properties.empty());
}

TEST(StreamValues, DamagedValuesAreRefusedWithTheirCause) {
  // A hundred lists, each opened inside the one before and none closed. The depth limit has to
  // stop the reader before the data runs out, or the cause would be a different one.
  std::string deep(100, char(vaList));
  // Lengths are checked against the bytes that remain. 0x40000000 wide characters would be 2^31
  // bytes, past a signed 32-bit count, and two wide characters need four bytes where three are
  // given.
  const struct {
    const char* what;
    std::string bytes;
    const char* cause;
  } cases[] = {
      {"nothing", "", "value tag"},
      {"tag beyond the table", Hex({21}), "unknown value tag 21"},
      {"short text cut off", Hex({6, 5, 'a', 'b'}), "data ends early"},
      {"16-bit integer cut off", Hex({3, 1}), "data ends early"},
      {"extended cut off", Hex({5, 0, 0, 0}), "data ends early"},
      {"negative long text", Hex({12}) + Le32(-1), "negative length"},
      {"long text beyond the data", Hex({12}) + Le32(0x7FFFFFFF) + "abc", "larger than the data"},
      {"binary beyond the data", Hex({10}) + Le32(1000) + "x", "larger than the data"},
      {"wide text beyond the data", Hex({18}) + Le32(0x40000000) + "ab", "larger than the data"},
      {"wide text of an odd byte short", Hex({18}) + Le32(2) + "abc", "larger than the data"},
      {"UTF-8 text negative", Hex({20}) + Le32(-5), "negative length"},
      {"list without its end", Hex({1, 2, 1, 2, 2}), "end of list"},
      {"set without its end", Hex({11}) + Short("fsBold"), "set member"},
      {"collection item without its start", Hex({14, 6, 1, 'x'}), "does not start with a list"},
      {"collection without its end", Hex({14, 1, 0}), "end of collection"},
      {"lists nested without limit", deep, "nested too deeply"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(ReadError(c.bytes).find(c.cause), std::string::npos) << ReadError(c.bytes);
  }
}

// Each value decoded takes far more memory than its bytes: a stream of many
// small values is refused, not followed.
TEST(StreamValues, ManySmallValuesAreRefused) {
  // The sizes lie on both sides of the limit of 4096. Set members and collection items carry no
  // value tag of their own, yet are held to the same limit as list values.
  const struct {
    const char* what;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"a list of 4000 values", Hex({1}) + std::string(4000, char(vaTrue)) + Hex({0}), true},
      {"a list of 5000 values", Hex({1}) + std::string(5000, char(vaTrue)) + Hex({0}), false},
      {"a set of 5000 members",
       Hex({11}) +
           [] {
             std::string members;
             for (int i = 0; i < 5000; ++i) members += Short("fsBold");
             return members;
           }() +
           Hex({0}),
       false},
      {"a collection of 5000 items",
       Hex({14}) +
           [] {
             std::string items;
             // The smallest item there is: a start and an end, with no property between them.
             for (int i = 0; i < 5000; ++i) items += Hex({1, 0});
             return items;
           }() +
           Hex({0}),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = ReadError(c.bytes);
    if (c.accepted) {
      EXPECT_EQ(error, "(no error)");
    } else {
      EXPECT_NE(error.find("more than 4096 values"), std::string::npos) << error;
    }
  }
}

TEST(StreamValues, ShortStringsAreCutTo255Bytes) {
  TStreamWriter w;
  // The length is a single byte, so 255 is the most it can state; the remaining 45 characters are
  // dropped, not refused.
  w.WriteShortString(std::string(300, 'q'));
  EXPECT_EQ(w.Bytes(), Hex({255}) + std::string(255, 'q'));
}
