// Between the shared part of the file access (file_access.cpp) and the one
// that speaks to the system (file_access_posix.cpp, file_access_windows.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Unfinished files are named after the file, this, and six letters or digits.
constexpr std::string_view kTempSuffix = ".tmp";

std::filesystem::path FolderOf(const std::filesystem::path& file);
// Why a file of this type and size is no results file, or "".
std::string Unacceptable(std::filesystem::file_type type, std::uintmax_t size, std::size_t limit);
// Why a file that grew past the limit while it was read is refused.
std::string GrewTooLarge(std::size_t limit);

// Implemented for each system:
// Renames `from` to `to` unless `to` exists (false then); throws
// EResultsFileError on other failures.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Whether this user made the file (and so may remove it).
bool IsOwnFile(const std::filesystem::path& file);
