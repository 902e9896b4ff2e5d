// A folder of the caller's own for scratch files, on every system.
#pragma once

#include <filesystem>
#include <string>

// Makes a new folder named prefix followed by six random letters and digits
// in the system's temporary folder (one that did not exist before, so no
// other process holds it). Throws std::filesystem::filesystem_error when it
// cannot be made.
std::filesystem::path MakeTempFolder(const std::string& prefix);
