#include "QovVovividir/Prepare/PreparePage.h"

#include "Telemetry/Values/TelemetryEventTexts.h"

namespace QovVovividir {

std::string_view name(PreparePage page) {
  switch (page) {
    case PreparePage::thisSunday: return "thisSunday";
    case PreparePage::setup: return "setup";
    case PreparePage::scenes: return "scenes";
    case PreparePage::holdingSlide: return "holdingSlide";
    case PreparePage::sound: return "sound";
    case PreparePage::sources: return "sources";
    case PreparePage::library: return "library";
  }
  return "thisSunday";
}

Telemetry::TelemetryEvent::PreparePage report(PreparePage page) {
  using Report = Telemetry::TelemetryEvent::PreparePage;
  // Matched by the case name, so that a page the reports do not know is reported as the first.
  return StreamBase::caseTexts<Report>.value(name(page)).value_or(Report::thisSunday);
}

}  // namespace QovVovividir
