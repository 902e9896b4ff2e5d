// The process's environment variables, changed on every system
// (environment_posix.cpp, environment_windows.cpp). Not while another
// thread reads the environment.
#pragma once

#include <optional>
#include <string>

// Sets name to value, or removes it when there is no value.
void SetVariable(const std::string& name, const std::optional<std::string>& value);
