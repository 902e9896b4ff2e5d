/*
 * Tries random names until one can be created. Creating the folder is itself the test for a free
 * name, so nobody can take it between a check and the creation.
 */
#include "platform/temp_folder.h"

#include <random>
#include <system_error>

namespace fs = std::filesystem;

fs::path MakeTempFolder(const std::string& prefix) {
  static constexpr char kLetters[] =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::random_device seed;
  std::mt19937 random(seed());
  // The bounds are inclusive and sizeof counts the closing null: 62 characters give sizeof 63 and
  // a top index of 61.
  std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2);
  const fs::path base = fs::temp_directory_path();
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    // False without an error when the name was taken.
    if (fs::create_directory(base / name, error)) return base / name;
    // Only a taken name is worth another try.
    if (error) break;
  }
  if (!error) error = std::make_error_code(std::errc::file_exists);
  throw fs::filesystem_error("cannot create a temporary folder", base, error);
}
