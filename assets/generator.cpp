/*
 * Runs a caller's write callback behind shared argument checking, folder creation and conversion
 * of exceptions to exit codes.
 */
#include "assets/generator.h"

#include <exception>
#include <iostream>

namespace assets {

int GeneratorMain(int argc, char** argv, const std::function<void(const std::filesystem::path& dir)>& write) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    // An existing folder is accepted; failure throws, so write is skipped and 1 returned.
    std::filesystem::create_directories(dir);
    write(dir);
  } catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace assets
