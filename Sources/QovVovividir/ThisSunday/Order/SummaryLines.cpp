/*
 * Joins a summary's lines into one string, writing the separator only once there are words before
 * it, so none leads.
 */
#include "QovVovividir/ThisSunday/Order/SummaryLines.h"

namespace QovVovividir::SummaryLines {

std::string inShort(const Studio::PartSummary& summary) {
  std::string words;
  for (const Studio::PartSummary::Line& line : summary.lines) {
    if (!words.empty()) words += " \u00b7 ";
    words += line.title + ": " + line.detail;
  }
  return words;
}

}  // namespace QovVovividir::SummaryLines
