#pragma once

#include <string>
#include <variant>
#include <vector>

namespace Studio {

// What the views show of an NDI input whose source is not where it was.
struct NDIAway {
  // The operator should pick one of these names.
  struct ChooseCase {
    std::vector<std::string> names;
    bool operator==(const ChooseCase&) const = default;
  };
  // The source is there again; `looks` counts the looks since it came back.
  struct BackCase {
    int looks = 0;
    bool operator==(const BackCase&) const = default;
  };
  // Nothing on the network could be it.
  struct MissingCase {
    bool operator==(const MissingCase&) const = default;
  };

  std::variant<ChooseCase, BackCase, MissingCase> value;

  // "Missing: choose its new source", "Reconnected" or "Missing".
  std::string words() const;
  bool isBack() const { return std::holds_alternative<BackCase>(value); }

  bool operator==(const NDIAway&) const = default;
};

}  // namespace Studio
