#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform {

// A version of the program as the update feed and the build name it: one to four whole numbers
// (each 0 to 999999) joined by dots, "1.4" or "1.4.2". Versions compare number by number, a
// missing number counting as 0, so "1.4" and "1.4.0" are the same version and "1.10" is above
// "1.9".
class UpdateVersion {
 public:
  // Nothing for any other text: "", "1.x", "1..2", "-1", "v1", "1.4 ", five numbers, a number
  // above 999999.
  static std::optional<UpdateVersion> parse(std::string_view text);

  const std::vector<std::uint32_t>& numbers() const { return numbers_; }

  friend std::strong_ordering operator<=>(const UpdateVersion& a, const UpdateVersion& b);
  friend bool operator==(const UpdateVersion& a, const UpdateVersion& b) {
    return (a <=> b) == std::strong_ordering::equal;
  }

 private:
  explicit UpdateVersion(std::vector<std::uint32_t> numbers) : numbers_(std::move(numbers)) {}

  std::vector<std::uint32_t> numbers_;
};

}  // namespace Platform
