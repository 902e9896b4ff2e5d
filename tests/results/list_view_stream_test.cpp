// The results table written as a component stream and read back.
#include "toolkit/streaming/list_view_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bytes.h"
#include "results_fixture.h"
#include "toolkit/streaming/values.h"
#include "toolkit/text.h"

using namespace testbytes;

namespace {

// The payload of one row "1", "PRETENDER", "0".
const std::string kOneRowData = Le32(46) + Le32(1) + Le32(0) + Le32(-1) + Le32(-1) + Le32(2) +
                                Le32(0) + Short("1") + Short("PRETENDER") + Short("0") + Le16(-1) +
                                Le16(-1);

// Two controls for each test: one laid out as the results table to write from, and one left bare
// under another name, so that whatever it shows after a read came from the stream.
struct ListViewStream : testing::Test {
  TListView table{nullptr, "LV1", nullptr};
  TListView target{nullptr, "other", nullptr};
  void SetUp() override { LayOutResultsTable(table); }
};

// The control is passed by reference because a failed read keeps the properties applied before the
// error, and callers look at them afterwards.
std::string ReadError(std::string_view bytes, TListView& into) {
  try {
    ReadListViewStream(bytes, into);
  } catch (const EReadError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST_F(ListViewStream, FirstStartTableIsThe479ByteFile) {
  const std::string bytes = WriteListViewStream(table);
  EXPECT_EQ(bytes.size(), 479u);
  EXPECT_EQ(Dump(bytes), Dump(ExpectedResultsFile(25, 105, 71, "")));
}

TEST_F(ListViewStream, OneRowIsThe541ByteFileWithItsPayloadAt362) {
  // These widths replace the 25, 105 and 71 of the layout; both sets add up to the table's width
  // of 201.
  table.Columns[0].Width = 20;
  table.Columns[1].Width = 111;
  table.Columns[2].Width = 70;
  table.Items = {ResultRow("1", {"PRETENDER", "0"})};
  const std::string bytes = WriteListViewStream(table);
  ASSERT_EQ(bytes.size(), 541u);
  // The slice is the whole property: 11 bytes of name with its length byte, 1 type byte, 4 of
  // binary length and 46 of payload. These 62 bytes are exactly what the file gains over the 479
  // of an empty table. The 46 appears twice, first as the length of the binary and then as the
  // payload's own size field.
  EXPECT_EQ(Dump(bytes.substr(362, 11 + 1 + 4 + 46)),
            Dump(Short("Items.Data") + Hex({10}) + Le32(46) + kOneRowData));
  EXPECT_EQ(Dump(bytes), Dump(ExpectedResultsFile(20, 111, 70, kOneRowData)));
}

TEST_F(ListViewStream, ReadingAppliesEveryStoredProperty) {
  // The second row has no score, so rows with different sub-item counts pass through one payload.
  table.Items = {ResultRow("1", {Cp1251("Иван"), "900"}), ResultRow("2", {"PRETENDER"})};
  ReadListViewStream(WriteListViewStream(table), target);
  EXPECT_EQ(target.Name, "LV1");
  EXPECT_EQ(target.Left(), 552);
  EXPECT_EQ(target.Top(), 88);
  EXPECT_EQ(target.Width(), 201);
  EXPECT_EQ(target.Height(), 424);
  EXPECT_EQ(target.Color(), RGB(212, 208, 200));
  EXPECT_EQ(target.Font(), table.Font());
  EXPECT_FALSE(target.Enabled());
  EXPECT_FALSE(target.ColumnClick);
  EXPECT_FALSE(target.Ctl3D);
  EXPECT_FALSE(target.HideSelection);
  EXPECT_FALSE(target.ShowColumnHeaders);
  EXPECT_TRUE(target.RowSelect);
  EXPECT_EQ(target.ViewStyle, "vsReport");
  ASSERT_EQ(target.Columns.size(), 3u);
  EXPECT_EQ(target.Columns[1].Caption, "Name");
  EXPECT_EQ(target.Columns[1].Width, 105);
  EXPECT_EQ(target.Columns[2].Alignment, taCenter);
  ASSERT_EQ(target.Items.size(), 2u);
  EXPECT_EQ(target.Items[0].SubItems, (std::vector<std::string>{Cp1251("Иван"), "900"}));
  EXPECT_EQ(target.Items[1].SubItems, (std::vector<std::string>{"PRETENDER"}));
  // Writing the copy again must give the same bytes, which also covers stored values not checked
  // one by one above.
  EXPECT_EQ(WriteListViewStream(target), WriteListViewStream(table));
}

TEST_F(ListViewStream, ReadingAcceptsWhatOtherWritersProduce) {
  // Inline-component prefix with a child position, names in other cases, a
  // collection item index, wider integer tags, a named colour, an integer
  // charset and the font name as wide text.
  const std::string wideName = Hex({18}) + Le32(5) + Hex({'A', 0, 'r', 0, 'i', 0, 'a', 0, 'l', 0});
  // After the signature come the prefix byte and its position, written as a typed integer, then
  // the class and the name. The column item carries index 0 before its opening 1; the two zeros
  // after its caption close the item and the collection. A set of styles ends with an empty name,
  // and the last two zeros close the property list and the list of owned components.
  const std::string bytes =
      "TPF0" + Hex({0xF2, 2, 4}) + Short("TListView") + Short("LV1") + Short("LEFT") + Hex({4}) +
      Le32(7) + Short("color") + Hex({7}) + Short("clnavy") + Short("columns") +
      Hex({14, 2, 0, 1}) + Short("caption") + Hex({6}) + Short("N") + Hex({0, 0}) +
      Short("Font.Charset") + Hex({2, 0}) + Short("font.name") + wideName + Short("Font.Style") +
      Hex({11}) + Short("fsItalic") + Short("fsUnderline") + Hex({0}) + Hex({0, 0});
  ReadListViewStream(bytes, target);
  EXPECT_EQ(target.Left(), 7);
  EXPECT_EQ(target.Color(), clNavy);
  ASSERT_EQ(target.Columns.size(), 1u);
  // The stream gives this column only a caption, so 50 is the width a column has when none is
  // stored.
  EXPECT_EQ(target.Columns[0].Width, 50);
  EXPECT_EQ(target.Font().Charset, TFontCharset(0));
  EXPECT_EQ(target.Font().Name, "Arial");
  EXPECT_EQ(target.Font().Style, fsItalic | fsUnderline);
}

TEST_F(ListViewStream, DamagedStreamsAreRefusedKeepingWhatWasApplied) {
  const std::string good = WriteListViewStream(table);
  // Searching with the length byte finds only whole names: plain "Height" could also match inside
  // "Font.Height", whose length byte is different.
  const std::size_t topEnd = good.find(Short("Width"));
  const std::size_t widthEnd = good.find(Short("Height"));
  const std::string head = good.substr(0, topEnd);  // up to Left and Top
  // Most cases put one bad entry after a sound beginning and stop there, so the reader must fail
  // at that entry. The integer beyond int is 2^32, written as a low half of 0 and a high half of
  // 1. The binary longer than the file claims 2^30 bytes and supplies none. The case with owned
  // components changes only the last byte, by which time every property has been applied.
  const struct {
    const char* what;
    std::string bytes;
    const char* cause;
    int applied;  // 0: nothing, 1: Left and Top, 2: everything
  } cases[] = {
      {"another signature", "TPF1" + good.substr(4), "signature", 0},
      {"unknown property", head + Short("Bogus") + Hex({2, 1}) + good.substr(topEnd),
       "unknown property \"Bogus\"", 1},
      {"text for an integer", head + Short("Width") + Hex({6}) + Short("201"),
       "property \"Width\": expected an integer, found text", 1},
      {"integer for a boolean", head + Short("Enabled") + Hex({2, 0}),
       "expected a boolean, found integer", 1},
      {"identifier outside the enumeration",
       head + Short("ViewStyle") + Hex({7}) + Short("vsTiles"), "unknown identifier \"vsTiles\"",
       1},
      {"unknown font style", head + Short("Font.Style") + Hex({11}) + Short("fsShadow") + Hex({0}),
       "fsShadow", 1},
      {"integer beyond int", head + Short("Height") + Hex({19}) + Le32(0) + Le32(1), "out of range",
       1},
      {"unknown column property",
       head + Short("Columns") + Hex({14, 1}) + Short("Tag") + Hex({2, 1, 0, 0}),
       "column property \"Tag\"", 1},
      {"rows with Size beyond the binary",
       head + Short("Items.Data") + Hex({10}) + Le32(46) + Le32(47) + kOneRowData.substr(4),
       "larger than the binary data", 1},
      {"rows with a huge count",
       head + Short("Items.Data") + Hex({10}) + Le32(8) + Le32(8) + Le32(0x7FFFFFFF), "item count",
       1},
      {"binary length beyond the file", head + Short("Items.Data") + Hex({10}) + Le32(1 << 30),
       "larger than the data", 1},
      {"owned components listed", good.substr(0, good.size() - 1) + Hex({1}), "owns no components",
       2},
      {"prefix with a text position", "TPF0" + Hex({0xF2, 6, 0}) + good.substr(4), "child position",
       0},
      {"cut inside Width", good.substr(0, widthEnd - 1), "data ends early", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TListView into{nullptr, "other", nullptr};
    // A marker the file never holds: 1 afterwards means Width was not applied, 201 means it was.
    // Left needs none, because it starts at 0 and the file says 552.
    into.SetWidth(1);
    const std::string error = ReadError(c.bytes, into);
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    EXPECT_EQ(into.Left(), c.applied >= 1 ? 552 : 0);
    EXPECT_EQ(into.Width(), c.applied == 2 ? 201 : 1);
  }
}

// Values no control of the window can use are refused, so that no file
// overflows the arithmetic of positions, stops the font renderer or takes
// much memory; the edges of what is accepted are read.
TEST_F(ListViewStream, ValuesBeyondWhatTheWindowCanUseAreRefused) {
  const std::string good = WriteListViewStream(table);
  // The entry goes last, so that nothing after it sets the property again.
  auto with = [&](const char* name, const std::string& value) {
    // Takes off the two closing zeros, adds the entry and closes the stream again. The property is
    // then present twice, which the reader allows, and the later value counts: Left is first 552
    // and then, for example, 800.
    return good.substr(0, good.size() - 2) + Short(name) + value + Hex({0, 0});
  };
  // Each item is an opening 1, a Width as a 32-bit integer and a closing 0; one more 0 ends the
  // collection.
  auto columns = [](int count, int width) {
    std::string items;
    for (int i = 0; i < count; ++i)
      items += Hex({1}) + Short("Width") + Hex({4}) + Le32(width) + Hex({0});
    return Hex({14}) + items + Hex({0});
  };
  // Most limits are tried at the edge and one step beyond. Negative values are in two's complement
  // of their width, so the single byte 0xE0 is -32 and 0xFF is -1. Eight columns of 800 are
  // accepted although together they are far wider than the window, because each width is checked
  // by itself.
  const struct {
    const char* what;
    std::string bytes;
    const char* cause;  // nullptr: read
  } cases[] = {
      {"Left 800", with("Left", Hex({3}) + Le16(800)), nullptr},
      {"Left 801", with("Left", Hex({3}) + Le16(801)), "out of range (-800 to 800)"},
      {"Left -800", with("Left", Hex({3}) + Le16(-800)), nullptr},
      {"Top 600", with("Top", Hex({3}) + Le16(600)), nullptr},
      {"Top -601", with("Top", Hex({3}) + Le16(-601)), "out of range (-600 to 600)"},
      {"Left of the smallest integer", with("Left", Hex({4}) + Le32(INT32_MIN)), "out of range"},
      {"Width 800", with("Width", Hex({3}) + Le16(800)), nullptr},
      {"Width -1", with("Width", Hex({2, 0xFF})), "out of range (0 to 800)"},
      {"Height 601", with("Height", Hex({3}) + Le16(601)), "out of range (0 to 600)"},
      {"font height 32", with("Font.Height", Hex({2, 32})), nullptr},
      {"font height -32", with("Font.Height", Hex({2, 0xE0})), nullptr},
      {"font height 33", with("Font.Height", Hex({2, 33})), "out of range (-32 to 32)"},
      {"font height 100 000", with("Font.Height", Hex({4}) + Le32(100000)), "out of range"},
      {"font height of the smallest integer", with("Font.Height", Hex({4}) + Le32(INT32_MIN)),
       "out of range"},
      {"font name of 64 bytes", with("Font.Name", Hex({6}) + Short(std::string(64, 'F'))), nullptr},
      {"font name of 65 bytes", with("Font.Name", Hex({6}) + Short(std::string(65, 'F'))),
       "text of 65 bytes is longer than 64"},
      {"column caption of a megabyte",
       with("Columns", Hex({14, 1}) + Short("Caption") + Hex({12}) + Le32(1 << 20) +
                           std::string(1 << 20, 'c') + Hex({0, 0})),
       "longer than 64"},
      {"8 columns", with("Columns", columns(8, 800)), nullptr},
      {"9 columns", with("Columns", columns(9, 10)), "9 columns, more than 8"},
      {"a column 801 wide", with("Columns", columns(3, 801)), "out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TListView into{nullptr, "other", nullptr};
    const std::string error = ReadError(c.bytes, into);
    // A case without a cause looks for the text ReadError returns on success, so an unexpected
    // refusal fails here and shows its message.
    EXPECT_NE(error.find(c.cause ? c.cause : "(no error)"), std::string::npos) << error;
  }
}

TEST_F(ListViewStream, EveryTruncationIsRefused) {
  // Rows are added so that cuts also fall inside the binary payload, not only between or within
  // plain properties.
  table.Items = {ResultRow("1", {"PRETENDER", "0"}), ResultRow("2", {"x"})};
  const std::string good = WriteListViewStream(table);
  // Nothing at the front of the stream states its total length, so the reader can notice a cut
  // only by running out of bytes. Even the longest piece, which lacks just the final zero, has to
  // be refused.
  for (std::size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    // A new control for every length, as a failed read can leave the last one partly filled.
    TListView into{nullptr, "other", nullptr};
    EXPECT_THROW(ReadListViewStream(good.substr(0, n), into), EReadError);
  }
}
