#include "Platform/Update/BoundedJson.h"

#include <string>

namespace Platform {

namespace {

// Reads the document event by event and stops at the first container past the bound.
class DepthCheck final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit DepthCheck(std::size_t deepest) : deepest_(deepest) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool enter() { return ++depth_ <= deepest_; }
  bool leave() {
    --depth_;
    return true;
  }

  const std::size_t deepest_;
  std::size_t depth_ = 0;
};

}  // namespace

std::optional<nlohmann::json> boundedJson(std::string_view bytes, std::size_t deepestNesting) {
  DepthCheck check(deepestNesting);
  if (!nlohmann::json::sax_parse(bytes, &check)) return std::nullopt;
  auto document = nlohmann::json::parse(bytes, nullptr, false);
  if (document.is_discarded()) return std::nullopt;
  return document;
}

}  // namespace Platform
