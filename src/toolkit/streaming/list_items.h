// The rows of a list view as the binary data its items write for themselves
// ("Items.Data"): a 32-bit size and count, one record per row, then the
// sub-items' 16-bit image indexes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls.h"

std::string EncodeListItems(const std::vector<TListItem>& items);
// Throws EReadError naming the cause; the image indexes at the end are
// optional and stay -1 when the payload stops after the last record.
std::vector<TListItem> DecodeListItems(std::string_view payload);
