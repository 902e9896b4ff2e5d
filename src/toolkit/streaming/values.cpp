/*
 * Turns tagged bytes into TValue trees and back. Reading recurses through lists and collections,
 * and bytes are consumed through one bounds-checked function that moves the shared position, so a
 * failed read throws without stepping over what it could not get. Writing mirrors the reading
 * switch case by case, so a payload changed in one has to change in the other. Text stays
 * Windows-1251 in memory and is converted only while a UTF-8 or wide value is read or written. The
 * factory functions pick a tag; the writer then follows whatever tag the value carries.
 */
#include "toolkit/streaming/values.h"

#include <bit>
#include <cmath>
#include <limits>

#include "toolkit/streaming/wide_text.h"
#include "toolkit/text.h"

namespace {

// Lists and collections nest; deeper data than this is refused rather than
// followed down the stack.
constexpr int kMaxNesting = 32;
// A list view's stream holds about sixty values. Each decoded value takes
// far more memory than its bytes, so their number is bounded, not only the
// size of the data.
constexpr std::size_t kMaxValues = 4096;

bool IsAscii(std::string_view s) {
  for (char c : s) {
    // Where char is signed, a byte such as 0xC0 is negative and would pass the comparison without
    // the cast.
    if (std::uint8_t(c) >= 0x80) return false;
  }
  return true;
}

// 80-bit extended: sign and 15-bit exponent (bias 16383), then a 64-bit
// mantissa with an explicit integer bit.
double DecodeExtended(std::string_view b) {
  std::uint64_t mantissa = 0;
  // The bytes lie lowest first, so the loop starts at b[7]. The caller must pass all 10 bytes;
  // nothing here checks the size.
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | std::uint8_t(b[std::size_t(i)]);
  const unsigned top = std::uint8_t(b[8]) | (std::uint8_t(b[9]) << 8);
  const bool negative = (top & 0x8000) != 0;
  const int exponent = int(top & 0x7FFF);
  double v;
  if (exponent == 0x7FFF) {
    // The shift drops the integer bit, so the fraction alone decides: 0x8000000000000000 becomes 0
    // and means infinity, 0xC000000000000000 does not and means NaN.
    v = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                             : std::numeric_limits<double>::quiet_NaN();
  } else {
    // The mantissa is taken as a whole number, hence the extra 63. For 1.0 the exponent is 16383
    // and the mantissa 2^63, so ldexp(2^63, -63) gives 1. Converting to double rounds the 64 bits
    // to 53.
    v = std::ldexp(double(mantissa), exponent - 16383 - 63);
  }
  return negative ? -v : v;
}

std::string EncodeExtended(double d) {
  std::uint64_t mantissa = 0;
  // signbit rather than d < 0 keeps the sign of -0.0. Zero takes none of the branches below, so
  // its mantissa and exponent stay 0.
  unsigned top = std::signbit(d) ? 0x8000 : 0;
  if (std::isnan(d)) {
    top |= 0x7FFF;
    mantissa = 0xC000000000000000ULL;
  } else if (std::isinf(d)) {
    top |= 0x7FFF;
    mantissa = 0x8000000000000000ULL;
  } else if (d != 0) {
    int e = 0;
    const double m = std::frexp(std::fabs(d), &e);  // m in [0.5, 1)
    // A double has at most 53 significant bits, so this scaling is exact. The result lies in
    // [2^63, 2^64), which sets the integer bit the format stores explicitly.
    mantissa = std::uint64_t(std::ldexp(m, 64));
    // The format counts from 1.x while frexp gives 0.5 to 1, hence e - 1. For 10, frexp gives
    // 0.625 and e = 4: the mantissa is 0xA000000000000000 and the exponent 3 + 16383 = 16386.
    top |= unsigned(e - 1 + 16383);
  }
  std::string out;
  for (int i = 0; i < 8; ++i) out += char((mantissa >> (8 * i)) & 0xFF);
  out += char(top & 0xFF);
  out += char(top >> 8);
  return out;
}

}  // namespace

bool TValue::IsInteger() const {
  return Type == vaInt8 || Type == vaInt16 || Type == vaInt32 || Type == vaInt64;
}
bool TValue::IsText() const {
  return Type == vaString || Type == vaLString || Type == vaWString || Type == vaUTF8String;
}
bool TValue::IsBoolean() const { return Type == vaFalse || Type == vaTrue; }

std::string TValue::KindName() const {
  switch (Type) {
    case vaNull: return "end of list";
    case vaList: return "list";
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64: return "integer";
    case vaExtended:
    case vaSingle: return "floating-point number";
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String: return "text";
    case vaIdent: return "identifier";
    case vaFalse:
    case vaTrue: return "boolean";
    case vaBinary: return "binary data";
    case vaSet: return "set";
    case vaNil: return "nil";
    case vaCollection: return "collection";
    case vaCurrency: return "currency";
    case vaDate: return "date";
  }
  return "unknown";
}

// Tests the ranges from narrow to wide, so the first fit wins: 127 gets vaInt8, 128 gets vaInt16,
// 40000 gets vaInt32.
TValue TValue::Int(std::int64_t v) {
  TValue r;
  r.Integer = v;
  if (v >= -128 && v <= 127) {
    r.Type = vaInt8;
  } else if (v >= -32768 && v <= 32767) {
    r.Type = vaInt16;
  } else if (v >= std::numeric_limits<std::int32_t>::min() &&
             v <= std::numeric_limits<std::int32_t>::max()) {
    r.Type = vaInt32;
  } else {
    r.Type = vaInt64;
  }
  return r;
}

TValue TValue::Boolean(bool v) {
  TValue r;
  r.Type = v ? vaTrue : vaFalse;
  return r;
}

TValue TValue::Ident(std::string name) {
  TValue r;
  r.Type = vaIdent;
  r.Text = std::move(name);
  return r;
}

TValue TValue::Str(std::string cp1251) {
  TValue r;
  // Text is stored unconverted even under the UTF-8 tag; WriteValue does the conversion.
  if (!IsAscii(cp1251)) {
    r.Type = vaUTF8String;
  } else {
    // A short string has a single length byte, so 255 bytes still fit and 256 need the 32-bit
    // length.
    r.Type = cp1251.size() <= 255 ? vaString : vaLString;
  }
  r.Text = std::move(cp1251);
  return r;
}

TValue TValue::Binary(std::string bytes) {
  TValue r;
  r.Type = vaBinary;
  r.Text = std::move(bytes);
  return r;
}

TValue TValue::Set(std::vector<std::string> members) {
  TValue r;
  r.Type = vaSet;
  r.Members = std::move(members);
  return r;
}

TValue TValue::Collection(std::vector<TCollectionItem> items) {
  TValue r;
  r.Type = vaCollection;
  r.Items = std::move(items);
  return r;
}

// ---- reading ---------------------------------------------------------------

std::string_view TStreamReader::ReadBytes(std::size_t n, std::string_view what) {
  // Comparing with what is left, instead of adding n to the position, cannot overflow for a huge
  // n.
  if (n > Remaining()) {
    throw EReadError("data ends early: " + std::string(what) + " needs " + std::to_string(n) +
                     " bytes, " + std::to_string(Remaining()) + " left");
  }
  // The result is a view into the caller's buffer, valid only as long as that buffer; callers that
  // keep the bytes copy them.
  const std::string_view r = data_.substr(pos_, n);
  pos_ += n;
  return r;
}

std::uint8_t TStreamReader::PeekByte(std::string_view what) const {
  if (AtEnd()) throw EReadError("data ends early: " + std::string(what) + " is missing");
  return std::uint8_t(data_[pos_]);
}

std::uint8_t TStreamReader::ReadByte(std::string_view what) {
  return std::uint8_t(ReadBytes(1, what)[0]);
}

std::int16_t TStreamReader::ReadInt16(std::string_view what) {
  const std::string_view b = ReadBytes(2, what);
  // Assembled unsigned and reinterpreted at the end, so FF FF gives -1.
  return std::int16_t(std::uint16_t(std::uint8_t(b[0]) | (std::uint8_t(b[1]) << 8)));
}

std::int32_t TStreamReader::ReadInt32(std::string_view what) {
  const std::string_view b = ReadBytes(4, what);
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(b[std::size_t(i)]);
  return std::int32_t(v);
}

std::int64_t TStreamReader::ReadInt64(std::string_view what) {
  const std::string_view b = ReadBytes(8, what);
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | std::uint8_t(b[std::size_t(i)]);
  return std::int64_t(v);
}

std::string TStreamReader::ReadShortString(std::string_view what) {
  const std::uint8_t n = ReadByte(what);
  return std::string(ReadBytes(n, what));
}

std::size_t TStreamReader::ReadLength(std::string_view what, std::size_t unitSize) {
  const std::int32_t n = ReadInt32(what);
  if (n < 0) throw EReadError("negative length " + std::to_string(n) + " of " + std::string(what));
  // unitSize is the bytes per counted unit. Dividing avoids an overflowing product: with 9 bytes
  // left, a count of 5 two-byte units is refused because 9 / 2 is 4.
  if (std::size_t(n) > Remaining() / unitSize) {
    throw EReadError("length " + std::to_string(n) + " of " + std::string(what) +
                     " is larger than the data left (" + std::to_string(Remaining()) + " bytes)");
  }
  return std::size_t(n);
}

TValue TStreamReader::ReadValue() { return ReadValueNested(0); }

void TStreamReader::CountValue() {
  // The count belongs to the reader and is not reset between ReadValue calls, so the bound covers
  // the whole stream. The 4096th value passes and the 4097th throws.
  if (++values_ > kMaxValues) {
    throw EReadError("more than " + std::to_string(kMaxValues) + " values");
  }
}

TValue TStreamReader::ReadValueNested(int depth) {
  if (depth > kMaxNesting) throw EReadError("lists nested too deeply");
  CountValue();
  TValue v;
  const std::uint8_t tag = ReadByte("value tag");
  // Checked before the cast, so the switch below sees only declared tags.
  if (tag > kLastValueType) throw EReadError("unknown value tag " + std::to_string(tag));
  v.Type = TValueType(tag);
  switch (v.Type) {
    case vaNull:
    case vaNil:
    case vaFalse:
    case vaTrue: break;
    // Peeking leaves the terminator in place, so it is not decoded as an element; it is consumed
    // once the loop ends. Each element is read one level deeper, which is what the nesting limit
    // counts.
    case vaList:
      while (PeekByte("end of list") != vaNull) v.List.push_back(ReadValueNested(depth + 1));
      ReadByte("end of list");
      break;
    // The int8_t cast extends the sign: byte FF becomes -1, not 255.
    case vaInt8: v.Integer = std::int8_t(ReadByte("8-bit integer")); break;
    case vaInt16: v.Integer = ReadInt16("16-bit integer"); break;
    case vaInt32: v.Integer = ReadInt32("32-bit integer"); break;
    case vaInt64: v.Integer = ReadInt64("64-bit integer"); break;
    case vaCurrency: v.Integer = ReadInt64("currency"); break;
    case vaExtended: v.Number = DecodeExtended(ReadBytes(10, "extended number")); break;
    case vaSingle:
      // The four bytes are the bit pattern of a float, so they are reinterpreted, not converted,
      // and then widened to double.
      v.Number = std::bit_cast<float>(std::uint32_t(ReadInt32("single number")));
      break;
    case vaDate: v.Number = std::bit_cast<double>(ReadInt64("date")); break;
    case vaString: v.Text = ReadShortString("text"); break;
    case vaIdent: v.Text = ReadShortString("identifier"); break;
    case vaLString: v.Text = std::string(ReadBytes(ReadLength("long text"), "long text")); break;
    case vaBinary: v.Text = std::string(ReadBytes(ReadLength("binary data"), "binary data")); break;
    case vaUTF8String: v.Text = Cp1251(ReadBytes(ReadLength("UTF-8 text"), "UTF-8 text")); break;
    case vaWString: {
      // The stored count is in 16-bit units, so ReadLength checks it against half the bytes left
      // and 2 * count below stays within the data.
      const std::size_t count = ReadLength("wide text", 2);
      v.Text = Utf16LeToCp1251(ReadBytes(2 * count, "wide text"));
      break;
    }
    case vaSet:
      for (std::string m = ReadShortString("set member"); !m.empty();
           m = ReadShortString("set member")) {
        // Members do not pass through ReadValueNested, so they are counted here; otherwise a set
        // could grow past the bound.
        CountValue();
        v.Members.push_back(std::move(m));
      }
      break;
    case vaCollection:
      for (std::uint8_t next = PeekByte("end of collection"); next != vaNull;
           next = PeekByte("end of collection")) {
        CountValue();
        TCollectionItem item;
        // An integer tag here can only be the optional index, since an item itself opens with
        // vaList. Anything else falls through to the check below.
        if (next == vaInt8 || next == vaInt16 || next == vaInt32) {
          item.Index = ReadValueNested(depth + 1).Integer;
        }
        if (ReadByte("collection item") != vaList) {
          throw EReadError("collection item does not start with a list");
        }
        // An empty name ends the item. Its zero length byte is the same byte as vaNull, which is
        // what the writer puts there.
        for (std::string name = ReadShortString("property name"); !name.empty();
             name = ReadShortString("property name")) {
          item.Properties.push_back({std::move(name), ReadValueNested(depth + 1)});
        }
        v.Items.push_back(std::move(item));
      }
      ReadByte("end of collection");
      break;
  }
  return v;
}

// ---- writing ---------------------------------------------------------------

void TStreamWriter::WriteInt16(std::int16_t v) {
  const auto u = std::uint16_t(v);
  WriteByte(std::uint8_t(u));
  WriteByte(std::uint8_t(u >> 8));
}

void TStreamWriter::WriteInt32(std::int32_t v) {
  const auto u = std::uint32_t(v);
  for (int i = 0; i < 4; ++i) WriteByte(std::uint8_t(u >> (8 * i)));
}

void TStreamWriter::WriteInt64(std::int64_t v) {
  const auto u = std::uint64_t(v);
  for (int i = 0; i < 8; ++i) WriteByte(std::uint8_t(u >> (8 * i)));
}

void TStreamWriter::WriteShortString(std::string_view s) {
  // Cutting first keeps the length byte equal to the number of bytes that follow.
  s = s.substr(0, 255);
  WriteByte(std::uint8_t(s.size()));
  WriteBytes(s);
}

void TStreamWriter::WriteProperty(std::string_view name, const TValue& v) {
  WriteShortString(name);
  WriteValue(v);
}

// Writes the tag as it stands and narrows Integer to that tag's width, so a value built by hand
// must carry a tag wide enough for it.
void TStreamWriter::WriteValue(const TValue& v) {
  WriteByte(v.Type);
  // The count is passed apart from the bytes because wide text counts 16-bit units, not bytes.
  auto writeLong = [this](std::string_view bytes, std::size_t count) {
    WriteInt32(std::int32_t(count));
    WriteBytes(bytes);
  };
  switch (v.Type) {
    case vaNull:
    case vaNil:
    case vaFalse:
    case vaTrue: break;
    case vaList:
      for (const TValue& item : v.List) WriteValue(item);
      WriteByte(vaNull);
      break;
    case vaInt8: WriteByte(std::uint8_t(v.Integer)); break;
    case vaInt16: WriteInt16(std::int16_t(v.Integer)); break;
    case vaInt32: WriteInt32(std::int32_t(v.Integer)); break;
    case vaInt64:
    case vaCurrency: WriteInt64(v.Integer); break;
    case vaExtended: WriteBytes(EncodeExtended(v.Number)); break;
    case vaSingle: WriteInt32(std::int32_t(std::bit_cast<std::uint32_t>(float(v.Number)))); break;
    case vaDate: WriteInt64(std::bit_cast<std::int64_t>(v.Number)); break;
    case vaString:
    case vaIdent: WriteShortString(v.Text); break;
    case vaLString:
    case vaBinary: writeLong(v.Text, v.Text.size()); break;
    case vaUTF8String: {
      // The length must come from the converted text: a Cyrillic letter is one byte in
      // Windows-1251 but two in UTF-8.
      const std::string utf8 = Utf8(v.Text);
      writeLong(utf8, utf8.size());
      break;
    }
    case vaWString: {
      const std::string wide = Cp1251ToUtf16Le(v.Text);
      writeLong(wide, wide.size() / 2);
      break;
    }
    case vaSet:
      // Member names must not be empty, since the reader takes an empty name as the end of the
      // set.
      for (const std::string& m : v.Members) WriteShortString(m);
      WriteByte(0);
      break;
    case vaCollection:
      for (const TCollectionItem& item : v.Items) {
        if (item.Index) WriteValue(TValue::Int(*item.Index));
        WriteByte(vaList);
        for (const TPropertyEntry& p : item.Properties) WriteProperty(p.Name, p.Value);
        // Ends this item's properties; the vaNull after the loop ends the collection, so a last
        // item is followed by two zero bytes.
        WriteByte(vaNull);
      }
      WriteByte(vaNull);
      break;
  }
}
