#pragma once

#include <string>

#include "Studio/Setup/PartSummary.h"

namespace QovVovividir::SummaryLines {

// What a part shows and plays on one line: each line's title, ": " and its detail, shown or
// not, joined by " · ". The sound line comes last in every summary, so the words end with what
// is heard; a summary without lines gives nothing.
std::string inShort(const Studio::PartSummary& summary);

}  // namespace QovVovividir::SummaryLines
