/*
 * Answers the pages' questions from the flow's present state, keeping no copy between calls. A
 * still is found by taking the service's part and halving its length, and picture hands that
 * straight to a new FramePicture. Files given from outside are matched through keyOf, while a
 * service's own parts are looked up in the board's lengths by their paths as they stand.
 */
#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"

namespace QovVovividir::ClipsFlowViews {

namespace {

constexpr double unknownLengthSeconds = 1;

}  // namespace

Still still(const Studio::ClipsFlow& flow, const Studio::RecordedService& service) {
  Still at{flow.part(service), unknownLengthSeconds};
  if (at.file) {
    const auto& lengths = flow.board()->lengths.get();
    const auto found = lengths.find(*at.file);
    // A part of 3600 s gives its frame at 1800 s; one not yet measured stays at 1 s.
    if (found != lengths.end()) at.seconds = found->second / 2;
  }
  return at;
}

FramePicture* picture(const Studio::ClipsFlow& flow, const Studio::RecordedService& service,
                      double radius, QWidget* parent) {
  const Still at = still(flow, service);
  return new FramePicture(at.file, at.seconds, radius, parent);
}

std::optional<Studio::RecordedService> service(const Studio::ClipsFlow& flow,
                                               const std::optional<std::filesystem::path>& file) {
  if (!file) return std::nullopt;
  const std::string wanted = Studio::ClipsFlow::keyOf(*file);
  for (const auto& each : flow.board()->services.get()) {
    for (const auto& part : each.parts) {
      if (Studio::ClipsFlow::keyOf(part.url) == wanted) return each;
    }
  }
  return std::nullopt;
}

std::optional<int> stepNumber(const Studio::ClipsFlow& flow) {
  if (const auto current = flow.currentStep()) return static_cast<int>(*current);
  return std::nullopt;
}

std::string churchName(const Studio::ClipsFlow& flow) {
  if (const auto& answer = flow.precheck.get()) return answer->churchName;
  // A chosen id that is not among the churches falls through to the general words below.
  if (const auto& chosen = flow.sender()->churchID.get()) {
    for (const auto& church : flow.sender()->churches()) {
      if (church.id == *chosen) return church.name;
    }
  }
  return "your church";
}

std::optional<double> length(const Studio::ClipsFlow& flow, const std::filesystem::path& file) {
  const std::string key = Studio::ClipsFlow::keyOf(file);
  // Walks the entries one by one, since the map is keyed by plain paths, not by keyOf.
  for (const auto& [scanned, seconds] : flow.board()->lengths.get()) {
    if (Studio::ClipsFlow::keyOf(scanned) == key) return seconds;
  }
  return std::nullopt;
}

std::optional<double> length(const Studio::ClipsFlow& flow,
                             const Studio::RecordedService& service) {
  const auto& lengths = flow.board()->lengths.get();
  // A service without parts totals 0, which is not the same as an unknown length.
  double total = 0;
  for (const auto& part : service.parts) {
    const auto found = lengths.find(part.url);
    if (found == lengths.end()) return std::nullopt;
    total += found->second;
  }
  return total;
}

}  // namespace QovVovividir::ClipsFlowViews
