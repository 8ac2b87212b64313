// The desk page read from the studio: the catalogue's inputs, the session's destinations, the
// content of the order of service and the plan, at the moment of the call.
#include "Studio/Setup/SundayActions.h"

namespace Studio {

SundayGlance SundayActions::glance(const std::string& church, Platform::Date now) const {
  SundayGlance::Sources sources;
  sources.church = church;
  sources.when = plan_->when(now, calendar_, writing_);
  for (const SavedInput& input : inputs_.pictures()) sources.pictureInputs.push_back(input.name);
  for (const SavedInput& input : inputs_.sounds()) sources.soundInputs.push_back(input.name);
  for (const SessionDestination& destination : sessionDestinations()) {
    sources.destinations.push_back({destination.name, destination.hasKey});
  }
  if (const std::optional<std::vector<Platform::Url>> pictures = slides()) {
    sources.slides = static_cast<std::int64_t>(pictures->size());
  }
  if (const std::optional<SceneCore::CountdownEnd> end = countdown()) {
    sources.countdown = PartSummary::countdown(end);
  }
  for (const Name& name : names()) sources.names.push_back({name.partName, name.name});
  for (const SceneCore::Scene& part : parts()) {
    SundayGlance::Sources::Shown shown{part.name, part.type, {}, note(part.id)};
    // Only the parts the page lists need their pictures.
    if (sources.parts.size() < SundayGlance::shownParts) {
      for (const PartSummary::Line& line : summary(part).lines) {
        if (line.kind == PartSummary::Kind::picture) shown.pictures.push_back(line.title);
      }
    }
    sources.parts.push_back(std::move(shown));
  }
  sources.whoToCall = plan_->whoToCall;
  sources.day = writing_.longDate(now);
  return SundayGlance::make(sources);
}

}  // namespace Studio
