// Files as the results tests look at them: whole, written as given, and the
// message of a failure.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "results/file_access.h"

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Put(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// What EResultsFileError f threw, or "(no error)".
inline std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const EResultsFileError& e) {
    return e.what();
  }
  return "(no error)";
}
