// A list view as a component stream: "TPF0", class name, component name, the
// stored properties in declaration order, and an empty list of children.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/controls.h"

std::string WriteListViewStream(const TListView& view);
// Applies each property as it is read; on a failure (EReadError, naming the
// cause) the view keeps what was applied before it.
void ReadListViewStream(std::string_view data, TListView& view);
