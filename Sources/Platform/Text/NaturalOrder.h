#pragma once

#include <memory>
#include <string_view>

namespace Platform {

// The order in which a person expects names in a list: by the locale's collation, numbers
// within names compared by their value, so "Speaker 2" comes before "Speaker 10".
class NaturalOrder {
 public:
  NaturalOrder();
  ~NaturalOrder();
  NaturalOrder(const NaturalOrder&) = delete;
  NaturalOrder& operator=(const NaturalOrder&) = delete;

  // Whether `a` comes before `b` (UTF-8 texts).
  bool before(std::string_view a, std::string_view b) const;

 private:
  struct Collator;
  std::unique_ptr<Collator> collator_;
};

}  // namespace Platform
