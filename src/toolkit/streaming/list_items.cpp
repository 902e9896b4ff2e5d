/*
 * Turns list view rows into one binary payload and back. The encoder adds up the size first,
 * because it leads the payload, then writes the records and after them one block of sub-item image
 * indexes. The decoder checks the size and the counts before it builds rows from them, and throws
 * EReadError at the first one that does not fit.
 */
#include "toolkit/streaming/list_items.h"

#include <cstdint>

#include "toolkit/streaming/bounds.h"
#include "toolkit/streaming/values.h"

namespace {

// Image index, state index, overlay index, sub-item count, data word.
constexpr std::size_t kRecordHeader = 20;
// Counted in the size as well, so a payload without rows has size 8.
constexpr std::size_t kPayloadHeader = 8;  // size and count
using stream_bounds::kMaxItems;
using stream_bounds::kMaxSubItems;

// A caption or sub-item, refused when longer than a cell can use.
std::string ReadText(TStreamReader& r, std::string_view what) {
  std::string text = r.ReadShortString(what);
  if (text.size() > stream_bounds::kMaxText) {
    throw EReadError(std::string(what) + " of " + std::to_string(text.size()) +
                     " bytes is longer than " + std::to_string(stream_bounds::kMaxText));
  }
  return text;
}

// The length of a short string is a single byte, so at most 255 bytes of a text count towards the
// size.
std::string_view Short(const std::string& s) { return std::string_view(s).substr(0, 255); }

}  // namespace

std::string EncodeListItems(const std::vector<TListItem>& items) {
  std::size_t size = kPayloadHeader;
  for (const TListItem& item : items) {
    // Caption and sub-items each carry a length byte, and a sub-item also has a 16-bit image index
    // in the last block. A row "abc" with the sub-item "12" takes 20 + 1 + 3 and 2 + 3, which is
    // 29 bytes, or 37 with the payload header.
    size += kRecordHeader + 1 + Short(item.Caption).size();
    for (const std::string& sub : item.SubItems) size += Short(sub).size() + 3;
  }
  TStreamWriter w;
  w.WriteInt32(std::int32_t(size));
  w.WriteInt32(std::int32_t(items.size()));
  for (const TListItem& item : items) {
    w.WriteInt32(item.ImageIndex);
    w.WriteInt32(item.StateIndex);
    w.WriteInt32(item.OverlayIndex);
    w.WriteInt32(std::int32_t(item.SubItems.size()));
    w.WriteInt32(item.Data);
    w.WriteShortString(item.Caption);
    for (const std::string& sub : item.SubItems) w.WriteShortString(sub);
  }
  for (const TListItem& item : items) {
    // Goes by the sub-items, not by SubItemImages: a missing index is written as -1 and a surplus
    // one is left out, so the block matches the size added up above.
    for (std::size_t i = 0; i < item.SubItems.size(); ++i) {
      w.WriteInt16(std::int16_t(i < item.SubItemImages.size() ? item.SubItemImages[i] : -1));
    }
  }
  return w.Bytes();
}

std::vector<TListItem> DecodeListItems(std::string_view payload) {
  TStreamReader header(payload);
  const std::int32_t size = header.ReadInt32("item data size");
  // Catches negative sizes too, which would become huge in the conversion to std::size_t below.
  if (size < std::int32_t(kPayloadHeader)) {
    throw EReadError("item data size " + std::to_string(size) + " is smaller than its header");
  }
  if (std::size_t(size) > payload.size()) {
    throw EReadError("item data size " + std::to_string(size) +
                     " is larger than the binary data (" + std::to_string(payload.size()) +
                     " bytes)");
  }
  // The records lie within Size; bytes after it belong to no row.
  TStreamReader r(payload.substr(0, std::size_t(size)));
  // This reader starts at the front again, so the size is read a second time to get past it.
  r.ReadInt32("item data size");
  const std::int32_t count = r.ReadInt32("item count");
  if (count < 0) throw EReadError("negative item count " + std::to_string(count));
  if (count > kMaxItems) {
    throw EReadError("item count " + std::to_string(count) + " is more than " +
                     std::to_string(kMaxItems));
  }
  // A record takes at least 21 bytes, as an empty caption still has its length byte. With 100
  // bytes left, 4 rows are possible and a count of 5 fails here, before the vector is sized by it.
  if (std::size_t(count) > r.Remaining() / (kRecordHeader + 1)) {
    throw EReadError("item count " + std::to_string(count) + " is larger than the data holds");
  }
  std::vector<TListItem> items(std::size_t(count), TListItem{});
  for (TListItem& item : items) {
    item.ImageIndex = r.ReadInt32("item image index");
    item.StateIndex = r.ReadInt32("item state index");
    item.OverlayIndex = r.ReadInt32("item overlay index");
    const std::int32_t subCount = r.ReadInt32("sub-item count");
    item.Data = r.ReadInt32("item data word");
    item.Caption = ReadText(r, "item caption");
    if (subCount < 0) throw EReadError("negative sub-item count " + std::to_string(subCount));
    if (subCount > kMaxSubItems) {
      throw EReadError("sub-item count " + std::to_string(subCount) + " is more than " +
                       std::to_string(kMaxSubItems));
    }
    if (std::size_t(subCount) > r.Remaining()) {
      throw EReadError("sub-item count " + std::to_string(subCount) +
                       " is larger than the data holds");
    }
    for (std::int32_t i = 0; i < subCount; ++i) {
      item.SubItems.push_back(ReadText(r, "sub-item"));
    }
    item.SubItemImages.assign(item.SubItems.size(), -1);
  }
  // Bytes left over mean the index block is there; it is read row by row, in the order the encoder
  // writes it.
  if (!r.AtEnd()) {
    for (TListItem& item : items) {
      for (int& image : item.SubItemImages) image = r.ReadInt16("sub-item image index");
    }
  }
  return items;
}
