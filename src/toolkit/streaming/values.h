// Values of the component stream ("TPF0"): a tag byte, then its payload.
// The reader takes every tag; the writer makes the choices the toolkit makes
// (the smallest integer tag, short text for short ASCII).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum TValueType : std::uint8_t {
  vaNull = 0,  // end of a list
  vaList = 1,  // start of a list, or of a collection item
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,  // 80-bit floating point
  vaString = 6,    // length byte, then the bytes
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,   // 32-bit length, then the bytes
  vaSet = 11,      // member names, then an empty name
  vaLString = 12,  // 32-bit length, then the bytes
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,    // 32-bit floating point
  vaCurrency = 16,  // 64-bit integer of ten-thousandths
  vaDate = 17,      // 64-bit floating point, days
  vaWString = 18,   // 32-bit character count, then UTF-16LE
  vaInt64 = 19,
  vaUTF8String = 20  // 32-bit byte count, then UTF-8
};
constexpr int kLastValueType = vaUTF8String;

// Data that does not follow the format. The message names the cause.
class EReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TValue;
struct TPropertyEntry;

// One item of a collection: its property entries.
struct TCollectionItem {
  std::optional<std::int64_t> Index;  // an index stored before the item
  std::vector<TPropertyEntry> Properties;
};

// A decoded value. Which fields hold it depends on Type.
struct TValue {
  TValueType Type = vaNull;
  std::int64_t Integer = 0;            // integer tags; currency in ten-thousandths
  double Number = 0;                   // extended, single, date
  std::string Text;                    // texts (Windows-1251), identifiers, binary bytes
  std::vector<std::string> Members;    // set
  std::vector<TValue> List;            // list
  std::vector<TCollectionItem> Items;  // collection

  bool IsInteger() const;  // tags 2, 3, 4, 19
  bool IsText() const;     // tags 6, 12, 18, 20
  bool IsBoolean() const;  // tags 8, 9
  // Human-readable kind, for error messages ("integer", "identifier", ...).
  std::string KindName() const;

  // The writer's choices.
  static TValue Int(std::int64_t v);
  static TValue Boolean(bool v);
  static TValue Ident(std::string name);
  static TValue Str(std::string cp1251);
  static TValue Binary(std::string bytes);
  static TValue Set(std::vector<std::string> members);
  static TValue Collection(std::vector<TCollectionItem> items);
};

struct TPropertyEntry {
  std::string Name;
  TValue Value;
};

// Reads little-endian numbers, short strings and values from a buffer. It
// never reads past the end, never allocates for a length before checking
// that the data holds it, and refuses more values than a small stream holds;
// every failure is an EReadError.
class TStreamReader {
 public:
  explicit TStreamReader(std::string_view data) : data_(data) {}

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }

  // `what` names the field in the error message when the data ends early.
  std::uint8_t ReadByte(std::string_view what);
  std::int16_t ReadInt16(std::string_view what);
  std::int32_t ReadInt32(std::string_view what);
  std::int64_t ReadInt64(std::string_view what);
  std::string_view ReadBytes(std::size_t n, std::string_view what);
  // A length byte, then that many bytes.
  std::string ReadShortString(std::string_view what);
  // A 32-bit length that must be neither negative nor beyond the data.
  std::size_t ReadLength(std::string_view what, std::size_t unitSize = 1);
  std::uint8_t PeekByte(std::string_view what) const;

  TValue ReadValue();

 private:
  TValue ReadValueNested(int depth);
  // Counts one more value, set member or collection item against the bound.
  void CountValue();
  std::string_view data_;
  std::size_t pos_ = 0;
  std::size_t values_ = 0;
};

// Appends little-endian numbers, short strings and values to a buffer.
class TStreamWriter {
 public:
  void WriteByte(std::uint8_t v) { out_ += char(v); }
  void WriteInt16(std::int16_t v);
  void WriteInt32(std::int32_t v);
  void WriteInt64(std::int64_t v);
  void WriteBytes(std::string_view bytes) { out_ += bytes; }
  // Cut to its first 255 bytes.
  void WriteShortString(std::string_view s);
  void WriteValue(const TValue& v);
  void WriteProperty(std::string_view name, const TValue& v);

  const std::string& Bytes() const { return out_; }

 private:
  std::string out_;
};
