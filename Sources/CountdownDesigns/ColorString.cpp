/*
 * Reads a colour string by its form: a leading "#" goes to the hexadecimal reader, an opening
 * parenthesis to the list reader, and the rest is opaque black. Both readers replace what they
 * cannot read with defaults instead of failing, so each string yields a colour.
 */
#include "CountdownDesigns/ColorString.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CountdownDesigns {

namespace {

// The characters of a UTF-8 text, each kept as its bytes.
std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> result;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 1;
    // Bytes of the form 10xxxxxx continue a character, so they stay with the byte before them.
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0U) == 0x80U) {
      ++length;
    }
    result.push_back(text.substr(at, length));
    at += length;
  }
  return result;
}

// The whole text as one unsigned 64-bit hexadecimal number, with an optional sign as the
// number reader of the original format allows ("-0" is 0); nothing when it does not read.
std::optional<std::uint64_t> hexadecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // The whole text must be used up: "12g" is refused, and so is a value beyond 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative && value != 0) return std::nullopt;
  return value;
}

std::optional<double> decimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Short forms are doubled by character, not by byte: "f80" becomes "ff8800", giving 1, 0.533, 0
// and alpha 1, while "f80c" becomes "ff8800cc" with alpha 0.8. Digits that do not read count as 0,
// which is transparent black at length 8 and opaque black otherwise.
Platform::Color fromHexadecimal(std::string_view digits) {
  const auto each = characters(digits);
  std::string written;
  for (std::string_view character : each) {
    written += character;
    if (each.size() <= 5) written += character;
  }
  const std::size_t length = each.size() <= 5 ? each.size() * 2 : each.size();
  const std::uint64_t value = hexadecimal(written).value_or(0);
  const auto byte = [&](int shift) { return static_cast<double>((value >> shift) & 0xFFU) / 255; };
  if (length == 8) return {byte(24), byte(16), byte(8), byte(0)};
  // Takes the lowest 24 bits at every length but 8, so "12345", doubled to "1122334455", gives
  // 0x33, 0x44 and 0x55.
  return {byte(16), byte(8), byte(0), 1};
}

// Needs an opening parenthesis in `text`, which `colorFromString` has checked; `open + 1` and
// `size() - 1` rely on it. "rgb(255, 51, 0, 0.5)" gives 1, 0.2, 0 and alpha 0.5.
Platform::Color fromList(std::string_view text) {
  const std::size_t open = text.find('(');
  const std::size_t first = open + 1;
  const std::size_t last = text.size() - 1;  // the closing parenthesis, normally
  const std::string_view inside =
      first < last ? text.substr(first, last - first) : std::string_view();
  std::vector<double> numbers;
  std::size_t at = 0;
  while (at <= inside.size()) {
    std::size_t comma = inside.find(',', at);
    if (comma == std::string_view::npos) comma = inside.size();
    std::string_view piece = inside.substr(at, comma - at);
    if (!piece.empty()) {
      while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
        piece.remove_prefix(1);
      while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t'))
        piece.remove_suffix(1);
      // A piece that does not read is skipped and holds no place: in "(10, x, 30)" the 30 becomes
      // green.
      if (const auto number = decimal(piece)) numbers.push_back(*number);
    }
    at = comma + 1;
  }
  // Components the list does not reach keep these defaults.
  Platform::Color color{0, 0, 0, 1};
  if (numbers.size() > 0) color.red = numbers[0] / 255;
  if (numbers.size() > 1) color.green = numbers[1] / 255;
  if (numbers.size() > 2) color.blue = numbers[2] / 255;
  if (numbers.size() > 3) color.alpha = numbers[3];
  return color;
}

}  // namespace

Platform::Color colorFromString(std::string_view text) {
  if (!text.empty() && text.front() == '#') return fromHexadecimal(text.substr(1));
  if (text.find('(') != std::string_view::npos) return fromList(text);
  return {0, 0, 0, 1};
}

}  // namespace CountdownDesigns
