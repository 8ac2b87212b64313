#include "CountdownDesigns/CatalogLimits.h"

#include <string>
#include <vector>

#include "StreamBase/Coding/Json.h"

namespace CountdownDesigns::CatalogLimits {

namespace {

// Counts as the parser reads, and stops it at the first limit passed.
class Counter {
 public:
  using number_integer_t = StreamBase::Json::number_integer_t;
  using number_unsigned_t = StreamBase::Json::number_unsigned_t;
  using number_float_t = StreamBase::Json::number_float_t;
  using string_t = StreamBase::Json::string_t;
  using binary_t = StreamBase::Json::binary_t;

  bool passed() const { return passed_; }

  bool null() { return value(); }
  bool boolean(bool) { return value(); }
  bool number_integer(number_integer_t) { return value(); }
  bool number_unsigned(number_unsigned_t) { return value(); }
  bool number_float(number_float_t, const string_t&) { return value(); }
  bool string(string_t& text) { return text.size() <= longestString ? value() : stop(); }
  bool binary(binary_t&) { return value(); }
  bool key(string_t& text) { return text.size() <= longestString || stop(); }  // its value counts
  bool start_object(std::size_t) { return open(mostMembers); }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(mostElements); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;  // not JSON: the parser's to refuse
  }

 private:
  struct Open {
    std::size_t held;
    std::size_t most;
  };

  bool stop() {
    passed_ = true;
    return false;
  }
  // One more value, counted in the document and in the array or object that holds it (an
  // object's members are counted by their values).
  bool value() {
    if (++values_ > mostValues) return stop();
    if (!open_.empty() && ++open_.back().held > open_.back().most) return stop();
    return true;
  }
  bool open(std::size_t most) {
    if (!value()) return false;
    if (open_.size() >= deepestNesting) return stop();
    open_.push_back({0, most});
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  std::vector<Open> open_;
  std::size_t values_ = 0;
  bool passed_ = false;
};

}  // namespace

bool within(std::string_view text) {
  if (text.size() > largestDocument) return false;
  Counter counter;
  StreamBase::Json::sax_parse(text, &counter);
  return !counter.passed();
}

}  // namespace CountdownDesigns::CatalogLimits
