#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Sets (a value) or unsets (none) environment variables of this process while it lives, then
// gives each back what it held.
class ScopedVariables {
 public:
  using Setting = std::pair<std::string, std::optional<std::string>>;

  explicit ScopedVariables(const std::vector<Setting>& settings) {
    for (const auto& [name, value] : settings) {
      const char* before = std::getenv(name.c_str());
      before_.emplace_back(name, before == nullptr ? std::nullopt : std::optional(before));
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  ~ScopedVariables() {
    for (auto each = before_.rbegin(); each != before_.rend(); ++each) {
      if (each->second) {
        ::setenv(each->first.c_str(), each->second->c_str(), 1);
      } else {
        ::unsetenv(each->first.c_str());
      }
    }
  }
  ScopedVariables(const ScopedVariables&) = delete;
  ScopedVariables& operator=(const ScopedVariables&) = delete;

 private:
  std::vector<Setting> before_;
};

}  // namespace TestSupport
