#pragma once

#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Studio {

// The verdict on an NDI input whose source is missing: where its source might be now.
struct NDIMatch {
  // Its source is now known under this name.
  struct MovedCase {
    std::string name;
    bool operator==(const MovedCase&) const = default;
  };
  // These names could be it, sorted.
  struct ChooseCase {
    std::vector<std::string> names;
    bool operator==(const ChooseCase&) const = default;
  };
  // Its own name is among the names seen.
  struct HereCase {
    bool operator==(const HereCase&) const = default;
  };
  // Nothing could be it.
  struct GoneCase {
    bool operator==(const GoneCase&) const = default;
  };

  std::variant<MovedCase, ChooseCase, HereCase, GoneCase> value;

  // The verdict for an input saved under `name`, given the names seen on the network now,
  // the names other NDI inputs are saved under (`used`), those of the other missing NDI
  // inputs (`rivals`) and the names once seen beside the input's own source (`neighbours`).
  // Only a single candidate with the same source part, which is neither a neighbour nor
  // wanted by a rival of the same source part, counts as the source moved; otherwise the
  // candidates of the same source, or else of the same machine, are offered.
  static NDIMatch of(std::string_view name, const std::vector<std::string>& seen,
                     const std::set<std::string>& used, const std::vector<std::string>& rivals,
                     const std::set<std::string>& neighbours);

  bool operator==(const NDIMatch&) const = default;
};

}  // namespace Studio
