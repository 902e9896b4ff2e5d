// The rows' binary data ("Items.Data"), encoded and decoded.
#include "toolkit/streaming/list_items.h"

#include <gtest/gtest.h>

#include <string>

#include "bytes.h"
#include "toolkit/controls.h"
#include "toolkit/streaming/values.h"
#include "toolkit/text.h"

using namespace testbytes;

namespace {

TListItem Row(std::string caption, std::vector<std::string> subItems) {
  TListItem item;
  item.Caption = std::move(caption);
  item.SubItems = std::move(subItems);
  // Takes the size from the item, since the parameter has been moved from. One index per sub-item
  // is needed for a decoded row to compare equal.
  item.SubItemImages.assign(item.SubItems.size(), -1);
  return item;
}

// The record header this program writes: image 0, state -1, overlay -1,
// the sub-item count, data 0.
std::string Header(int subItems) {
  return Le32(0) + Le32(-1) + Le32(-1) + Le32(subItems) + Le32(0);
}

// Only EReadError becomes text; an exception of another type escapes and fails the test that
// called this.
std::string DecodeError(std::string_view payload) {
  try {
    DecodeListItems(payload);
  } catch (const EReadError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(ListItems, OneScoredRowIsTheKnown46Bytes) {
  const std::string expected =
      Hex({0x2E, 0,    0,    0,    0x01, 0,    0,    0,    0,    0,    0,    0,
           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0,    0,    0,
           0,    0,    0,    0,    0x01, 0x31, 0x09, 0x50, 0x52, 0x45, 0x54, 0x45,
           0x4E, 0x44, 0x45, 0x52, 0x01, 0x30, 0xFF, 0xFF, 0xFF, 0xFF});
  ASSERT_EQ(expected.size(), 46u);
  EXPECT_EQ(Dump(EncodeListItems({Row("1", {"PRETENDER", "0"})})), Dump(expected));
}

TEST(ListItems, RowWithoutScoreHasOneSubItemAndOneImageIndex) {
  // The size adds up as 8 bytes of size and count, 20 of record header plus the caption's length
  // byte, 1 of caption, 9 of name, and 3 for the name's length byte and its 16-bit image index: 42
  // in all.
  const std::string expected =
      Le32(8 + 21 + 1 + 9 + 3) + Le32(1) + Header(1) + Short("1") + Short("PRETENDER") + Le16(-1);
  EXPECT_EQ(Dump(EncodeListItems({Row("1", {"PRETENDER"})})), Dump(expected));
}

TEST(ListItems, CyrillicNameOf14CharactersTakes14Bytes) {
  // The literal holds more than one byte per Cyrillic letter; the conversion leaves one each, so
  // 13 letters and a digit make 14 bytes.
  const std::string name = Cp1251("Александрович1");
  ASSERT_EQ(name.size(), 14u);
  const std::string data = EncodeListItems({Row("1", {name, "150"})});
  EXPECT_EQ(data.size(), std::size_t(8 + 21 + 1 + (14 + 3) + (3 + 3)));
  // The name starts at 30: 8 bytes of size and count, 20 of record header, and 2 for the caption
  // "1" with its length byte.
  EXPECT_EQ(data.substr(8 + 20 + 2, 15), Short(name));
  EXPECT_EQ(DecodeListItems(data)[0].SubItems[0], name);
}

TEST(ListItems, LongTextsAreCutTo255BytesAndSizeFollows) {
  // A length byte holds at most 255, so 256 written uncut would wrap to 0 and shift everything
  // after it. Only the bytes are examined here, because the decoder refuses texts longer than 64.
  const std::string data = EncodeListItems({Row(std::string(300, 'c'), {std::string(256, 'n')})});
  EXPECT_EQ(data.size(), std::size_t(8 + 21 + 255 + 255 + 3));
  // The size field counts itself and must be taken after the cut: 8 + 21 + 255 + 255 + 3 = 542,
  // not the length of the original texts.
  EXPECT_EQ(data.substr(0, 4), Le32(std::int64_t(data.size())));
  EXPECT_EQ(data.substr(8 + 20, 256), Short(std::string(255, 'c')));
  EXPECT_EQ(data.substr(8 + 20 + 256, 256), Short(std::string(255, 'n')));
}

TEST(ListItems, RowsComeBackAsStoredInOrder) {
  // Unsorted, more than thirty, odd captions: nothing is checked or renumbered.
  std::vector<TListItem> rows;
  // Captions run down from 35 while the scores jump about: i = 1 gives "34", "n1", "7" and i = 2
  // gives "33", "n2", "3". A decoder that sorted or renumbered rows would be caught.
  for (int i = 0; i < 35; ++i) {
    rows.push_back(
        Row(std::to_string(35 - i), {"n" + std::to_string(i), std::to_string(i * 7 % 11)}));
  }
  // The smallest row possible: an empty caption and no sub-items, so it adds nothing to the
  // trailing image indexes.
  rows.push_back(Row("", {}));
  rows.push_back(Row("x", {"only a name"}));
  const std::vector<TListItem> back = DecodeListItems(EncodeListItems(rows));
  ASSERT_EQ(back.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(back[i].Caption, rows[i].Caption);
    EXPECT_EQ(back[i].SubItems, rows[i].SubItems);
    EXPECT_EQ(back[i].SubItemImages, rows[i].SubItemImages);
  }
}

TEST(ListItems, RecordFieldsAndTrailingImageIndexesAreRead) {
  // Two records with different sub-item counts, built by hand because the encoder's usual header
  // would not show whether the image, state, overlay and data fields are read each into its own
  // member.
  const std::string records = Le32(2) + Le32(3) + Le32(4) + Le32(2) + Le32(99) + Short("7") +
                              Short("a") + Short("b") + Header(1) + Short("8") + Short("c");
  // The image indexes follow all the records, not each one. They are dealt out by sub-item count:
  // 5 and -1 go to the first row, 12 to the second. The 6 in the size is these three 16-bit
  // values.
  const std::string withImages = Le32(8 + std::int64_t(records.size()) + 6) + Le32(2) + records +
                                 Le16(5) + Le16(-1) + Le16(12);
  std::vector<TListItem> rows = DecodeListItems(withImages);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ImageIndex, 2);
  EXPECT_EQ(rows[0].StateIndex, 3);
  EXPECT_EQ(rows[0].OverlayIndex, 4);
  EXPECT_EQ(rows[0].Data, 99);
  EXPECT_EQ(rows[0].SubItemImages, (std::vector<int>{5, -1}));
  EXPECT_EQ(rows[1].SubItemImages, (std::vector<int>{12}));

  // Without the trailing list every sub-item keeps -1.
  const std::string without = Le32(8 + std::int64_t(records.size())) + Le32(2) + records;
  // Here the size ends exactly at the last record, which is how the decoder can tell that no index
  // list follows.
  rows = DecodeListItems(without);
  EXPECT_EQ(rows[0].SubItemImages, (std::vector<int>{-1, -1}));
  EXPECT_EQ(rows[1].SubItems, (std::vector<std::string>{"c"}));
}

TEST(ListItems, BytesAfterSizeBelongToNoRow) {
  // The extra text is added after encoding, so the size field does not cover it.
  const std::string data = EncodeListItems({Row("1", {"a", "2"})}) + "junk";
  EXPECT_EQ(DecodeListItems(data).size(), 1u);
}

TEST(ListItems, DamagedDataIsRefusedWithItsCause) {
  const std::string good = EncodeListItems({Row("1", {"PRETENDER", "0"})});
  // The records and image indexes without the leading size and count, so that cases can put their
  // own in front. It is 38 bytes long, 34 of records and 4 of indexes: the first 30 end inside
  // "PRETENDER", and the first 37 lack just the last index byte.
  const std::string body = good.substr(8);
  const struct {
    const char* what;
    std::string payload;
    const char* cause;
  } cases[] = {
      {"empty", "", "item data size"},
      {"size smaller than its header", Le32(4) + Le32(0), "smaller than its header"},
      {"size larger than the binary", Le32(47) + good.substr(4), "larger than the binary data"},
      {"negative count", Le32(8) + Le32(-1), "negative item count"},
      {"huge count", Le32(8 + 21) + Le32(0x7FFFFFFF) + std::string(21, '\0'), "item count"},
      {"negative sub-item count",
       Le32(8 + 21) + Le32(1) + Le32(0) + Le32(-1) + Le32(-1) + Le32(-3) + Le32(0) + Short(""),
       "negative sub-item count"},
      {"huge sub-item count",
       Le32(8 + 21) + Le32(1) + Le32(0) + Le32(-1) + Le32(-1) + Le32(1000000) + Le32(0) + Short(""),
       "sub-item count"},
      {"sub-item cut off", Le32(8 + 30) + Le32(1) + body.substr(0, 30), "data ends early"},
      {"caption longer than the rest", Le32(8 + 21) + Le32(1) + Header(0) + Hex({9}),
       "data ends early"},
      {"image indexes cut off", Le32(45) + Le32(1) + body.substr(0, 37), "image index"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = DecodeError(c.payload);
    // Only a part of the message is compared, enough to show that the refusal came from the
    // intended check and not from an earlier one.
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
  }
}

// Rows and cells far beyond what a list shows are refused, whatever the
// payload holds: the rows never take more than about a megabyte.
TEST(ListItems, RowAndCellCountsAreBounded) {
  // Builds payloads through the encoder, which does not apply these limits itself; the refusals
  // below are therefore the decoder's.
  auto rows = [](int count, int subItems, std::size_t length = 1) {
    std::vector<TListItem> items(
        std::size_t(count),
        Row("1", std::vector<std::string>(std::size_t(subItems), std::string(length, 'W'))));
    return EncodeListItems(items);
  };
  // Limits are tried in pairs, the largest accepted value and the next one: 1000 and 1001 rows, 8
  // and 9 sub-items, 64 and 65 bytes of text.
  const struct {
    const char* what;
    std::string payload;
    const char* error;  // nullptr: read
  } cases[] = {
      {"1000 rows", rows(1000, 2), nullptr},
      {"1001 rows", rows(1001, 2), "item count 1001 is more than 1000"},
      {"8 sub-items", rows(1, 8), nullptr},
      {"9 sub-items", rows(1, 9), "sub-item count 9 is more than 8"},
      {"sub-items of 64 bytes", rows(2, 2, 64), nullptr},
      {"a sub-item of 65 bytes", rows(1, 1, 65), "sub-item of 65 bytes is longer than 64"},
      {"a caption of 65 bytes", EncodeListItems({Row(std::string(65, '9'), {"a", "1"})}),
       "item caption of 65 bytes is longer than 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = DecodeError(c.payload);
    EXPECT_EQ(error, c.error ? c.error : "(no error)");
  }
}

TEST(ListItems, EveryTruncationIsRefusedOrReadWithinBounds) {
  const std::string good = EncodeListItems(
      {Row("1", {"PRETENDER", "0"}), Row("2", {Cp1251("Кое-кто"), "15"}), Row("3", {"x"})});
  // The size field keeps stating the full length, so a shorter piece contradicts it even where the
  // cut falls neatly between two rows. The complete data is left out of the loop, as it would be
  // read.
  for (std::size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_THROW(DecodeListItems(good.substr(0, n)), EReadError);
  }
}
