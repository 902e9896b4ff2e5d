#!/usr/bin/env python3
"""Writes to OUT the results file of a table of rows (caption, name, score
triples after it), encoded field by field as the game must write it after
its start (column widths 20, 111, 70). The end-to-end tests compare the
game's file with it byte for byte.  usage: results_file.py OUT [C N S]..."""
import struct
import sys


def short(text):
    data = text.encode("cp1251")[:255]
    return bytes([len(data)]) + data


def entry(name, value):
    return short(name) + value


def column(pre, caption, width):
    return b"\x01" + pre + entry("Caption", b"\x06" + short(caption)) + \
        entry("Width", b"\x02" + bytes([width])) + b"\x00"


def items(rows):
    records = b""
    images = b""
    for caption, *subs in rows:
        records += struct.pack("<iiiii", 0, -1, -1, len(subs), 0) + short(caption)
        records += b"".join(short(s) for s in subs)
        images += b"\xff\xff" * len(subs)
    body = struct.pack("<i", len(rows)) + records + images
    return struct.pack("<i", len(body) + 4) + body


def results_file(rows):
    s = b"TPF0" + short("TListView") + short("LV1")
    s += entry("Left", b"\x03" + struct.pack("<h", 552))
    s += entry("Top", b"\x02" + bytes([88]))
    s += entry("Width", b"\x03" + struct.pack("<h", 201))
    s += entry("Height", b"\x03" + struct.pack("<h", 424))
    s += entry("BiDiMode", b"\x07" + short("bdLeftToRight"))
    s += entry("Color", b"\x04" + struct.pack("<i", 13160660))
    s += entry("Columns", b"\x0e" + column(b"", "N", 20) + column(b"", "Name", 111) +
               column(entry("Alignment", b"\x07" + short("taCenter")), "Score", 70) + b"\x00")
    for name in ("ColumnClick", "Ctl3D", "Enabled"):
        s += entry(name, b"\x08")
    s += entry("Font.Charset", b"\x07" + short("RUSSIAN_CHARSET"))
    s += entry("Font.Color", b"\x07" + short("clNavy"))
    s += entry("Font.Height", b"\x02\xf5")
    s += entry("Font.Name", b"\x06" + short("Times New Roman"))
    s += entry("Font.Style", b"\x0b" + short("fsBold") + b"\x00")
    s += entry("HideSelection", b"\x08")
    s += entry("IconOptions.WrapText", b"\x08")
    if rows:
        data = items(rows)
        s += entry("Items.Data", b"\x0a" + struct.pack("<i", len(data)) + data)
    s += entry("RowSelect", b"\x09")
    for name in ("ParentBiDiMode", "ParentFont", "ParentShowHint", "ShowColumnHeaders",
                 "ShowHint"):
        s += entry(name, b"\x08")
    s += entry("TabOrder", b"\x02\x00")
    s += entry("ViewStyle", b"\x07" + short("vsReport"))
    return s + b"\x00\x00"


out, args = sys.argv[1], sys.argv[2:]
with open(out, "wb") as f:
    f.write(results_file([args[i:i + 3] for i in range(0, len(args), 3)]))
