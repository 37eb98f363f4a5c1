// The main of a build-time generator: one argument, the output folder, made
// if missing; every error printed with the program's name.
#pragma once

#include <filesystem>
#include <functional>

namespace assets {

// Returns 0, 2 for a wrong call, or 1 when write throws.
int GeneratorMain(int argc, char** argv, const std::function<void(const std::filesystem::path& dir)>& write);

}  // namespace assets
