/*
 * Joins titles in a single pass: shown "A", hidden "B", shown "C" gives "A · C".
 */
#include "QovVovividir/Prepare/FirstRun/ReviewSummary.h"

namespace QovVovividir {

std::string reviewSummary(const Studio::PartSummary& summary) {
  std::string joined;
  // A flag, so an empty first title still counts.
  bool first = true;
  for (const Studio::PartSummary::Line& line : summary.lines) {
    if (!line.shown || line.kind == Studio::PartSummary::Kind::sound) continue;
    if (!first) joined += " \u00B7 ";
    joined += line.title;
    first = false;
  }
  return joined;
}

}  // namespace QovVovividir
