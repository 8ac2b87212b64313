#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace LocalServices {

// What the program was asked: `local_services --folder DIR [--port N]`.
struct Arguments {
  std::filesystem::path folder;
  int port = 0;  // a free one

  // The arguments, or the sentence that says what is wrong with them.
  static std::variant<Arguments, std::string> read(int count, const char* const* values);
};

}  // namespace LocalServices
