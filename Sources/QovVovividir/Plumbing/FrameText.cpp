#include "QovVovividir/Plumbing/FrameText.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace QovVovividir::FrameText {

namespace {

// Far longer than any frame's text; a longer one is not read at all.
constexpr std::size_t longestText = 200;

// Reads the text left to right; every step either takes what it expects or fails the reading.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool take(char wanted) {
    skipSpaces();
    if (at_ == text_.size() || text_[at_] != wanted) return false;
    ++at_;
    return true;
  }

  // A decimal number: an optional sign, digits, and an optional fraction of digits.
  std::optional<int> number() {
    skipSpaces();
    bool negative = false;
    if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) {
      negative = text_[at_] == '-';
      ++at_;
    }
    double value = 0;
    const std::size_t digitsFrom = at_;
    while (at_ < text_.size() && isDigit(text_[at_])) {
      value = value * 10 + (text_[at_] - '0');
      ++at_;
      // Bounded as it grows, so that a long row of digits never gets near overflow.
      if (value > largest) return std::nullopt;
    }
    if (at_ == digitsFrom) return std::nullopt;
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      double scale = 0.1;
      const std::size_t fractionFrom = at_;
      while (at_ < text_.size() && isDigit(text_[at_])) {
        value += scale * (text_[at_] - '0');
        scale /= 10;
        ++at_;
      }
      if (at_ == fractionFrom) return std::nullopt;
    }
    const double rounded = std::round(negative ? -value : value);
    if (std::abs(rounded) > largest) return std::nullopt;
    return static_cast<int>(rounded);
  }

  bool atEnd() {
    skipSpaces();
    return at_ == text_.size();
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  void skipSpaces() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// "{a, b}"
std::optional<std::pair<int, int>> pair(Scanner& scanner) {
  if (!scanner.take('{')) return std::nullopt;
  const std::optional<int> first = scanner.number();
  if (!first || !scanner.take(',')) return std::nullopt;
  const std::optional<int> second = scanner.number();
  if (!second || !scanner.take('}')) return std::nullopt;
  return std::pair(*first, *second);
}

}  // namespace

std::string write(const QRect& frame) {
  return "{{" + std::to_string(frame.x()) + ", " + std::to_string(frame.y()) + "}, {" +
         std::to_string(frame.width()) + ", " + std::to_string(frame.height()) + "}}";
}

std::optional<QRect> read(std::string_view text) {
  if (text.size() > longestText) return std::nullopt;
  Scanner scanner(text);
  if (!scanner.take('{')) return std::nullopt;
  const auto origin = pair(scanner);
  if (!origin || !scanner.take(',')) return std::nullopt;
  const auto size = pair(scanner);
  if (!size || !scanner.take('}') || !scanner.atEnd()) return std::nullopt;
  if (size->first < 0 || size->second < 0) return std::nullopt;
  return QRect(origin->first, origin->second, size->first, size->second);
}

}  // namespace QovVovividir::FrameText
