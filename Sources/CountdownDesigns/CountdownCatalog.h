#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CountdownDesigns/CountdownDesign.h"

namespace CountdownDesigns {

// The catalogue of countdown designs, as the content library offers it: {"version", "schema",
// "designs"}. A design that cannot be read is left out and the others stay usable.
struct CountdownCatalog {
  // The one format number this reader understands.
  static constexpr std::int64_t schema = 1;

  std::string version;
  std::vector<CountdownDesign> designs;

  // The catalogue in a document, or nothing when the document as a whole cannot be used (not
  // JSON, past one of the `CatalogLimits`, a top-level key missing or of the wrong type, another
  // schema). Never says why.
  static std::optional<CountdownCatalog> fromData(std::string_view bytes);
};

}  // namespace CountdownDesigns
