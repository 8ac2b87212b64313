#pragma once

#include <string>

namespace LocalServices {

// The prefix, "-" and 32 random hexadecimal digits: a token or code no one guesses.
std::string randomName(const std::string& prefix);

}  // namespace LocalServices
