/*
 * Works out the wizard's route and wording from the page and the kind alone, with no state of its
 * own. The page list made by pages is the base: step finds a place in it, and after and before
 * move from that place. A change to the list therefore moves the step line, the bars and the
 * navigation together.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddPages.h"

#include <algorithm>

#include "Studio/Inputs/SavedInput.h"
#include "Telemetry/Values/TelemetryEventTexts.h"

namespace QovVovividir::SourcesAddPages {

using Page = SourcesAddPage;

std::vector<Page> pages(std::optional<AddKind> kind) {
  if (kind == AddKind::graphics) return {Page::kind, Page::choose};
  // With no kind yet, or a kind that has no saved input, this stays empty and the full route of
  // four pages applies.
  const std::optional<Studio::SavedInput::Kind> input =
      kind ? AddKinds::input(*kind) : std::nullopt;
  if (input && !Studio::hasPicture(*input)) return {Page::kind, Page::choose, Page::name};
  return {Page::kind, Page::choose, Page::scenes, Page::name};
}

int step(Page page, std::optional<AddKind> kind) {
  const std::vector<Page> all = pages(kind);
  const auto found = std::find(all.begin(), all.end(), page);
  return found == all.end() ? 1 : static_cast<int>(found - all.begin()) + 1;
}

std::optional<Page> after(Page page, std::optional<AddKind> kind) {
  const std::vector<Page> all = pages(kind);
  // The 1-based step is also the 0-based index of the following page: scenes is step 3 of four,
  // and index 3 is name.
  const auto at = static_cast<std::size_t>(step(page, kind));
  if (at >= all.size()) return std::nullopt;
  return all[at];
}

// Two less than the 1-based step is the index of the previous page. For a sound kind, name is step
// 3 and index 1 is choose, so going back skips the scenes too.
std::optional<Page> before(Page page, std::optional<AddKind> kind) {
  const std::vector<Page> all = pages(kind);
  const int at = step(page, kind);
  if (at < 2) return std::nullopt;
  return all[static_cast<std::size_t>(at - 2)];
}

QString question(Page page, std::optional<AddKind> kind) {
  switch (page) {
    case Page::kind:
      return QStringLiteral("What do you want to add?");
    case Page::choose:
      return kind ? AddKinds::question(*kind) : QString();
    case Page::scenes:
      return QStringLiteral("Where it goes");
    case Page::name:
      return QStringLiteral("Name it");
  }
  return {};
}

QString stepLine(Page page, std::optional<AddKind> kind) {
  // The question is filled in last, so a percent sign in it is not taken for a placeholder.
  return QStringLiteral("Step %1 of %2 \u00B7 %3")
      .arg(step(page, kind))
      .arg(pages(kind).size())
      .arg(question(page, kind));
}

QString title(std::optional<AddKind> kind, bool layer) {
  if (kind) return AddKinds::words(*kind).title;
  return layer ? QStringLiteral("Add layer") : QStringLiteral("Add source");
}

// For the library kinds the chosen list is ignored, as it is filled only once the library has
// answered.
bool isChosen(std::optional<AddKind> kind, bool chosen, bool picked, bool whole) {
  if (kind && AddKinds::isLibrary(*kind)) return whole || picked;
  return chosen;
}

bool hasForward(Page page, std::optional<AddKind> kind) {
  return page != Page::kind && kind != AddKind::graphics;
}

QString forwardTitle(Page page) {
  return page == Page::name ? QStringLiteral("Add") : QStringLiteral("Next");
}

Telemetry::TelemetryEvent::AddStep reportStep(Page page) {
  using Step = Telemetry::TelemetryEvent::AddStep;
  switch (page) {
    case Page::kind:
      return Step::kind;
    case Page::choose:
      return Step::choose;
    case Page::scenes:
      return Step::scenes;
    case Page::name:
      return Step::name;
  }
  return Step::kind;
}

// Both lists hold the same seventeen names: the report's kind is the one of the same name.
Telemetry::TelemetryEvent::SourceKind reportKind(AddKind kind) {
  using SourceKind = Telemetry::TelemetryEvent::SourceKind;
  // The two enums are matched by their text, not by their order, so a kind added or renamed in one
  // list needs the same text in the other.
  return StreamBase::caseTexts<SourceKind>.value(AddKinds::rawValue(kind)).value();
}

Telemetry::TelemetryEvent report(Telemetry::TelemetryEvent::AddStep step,
                                 std::optional<AddKind> kind) {
  std::optional<Telemetry::TelemetryEvent::SourceKind> reported;
  if (kind) reported = reportKind(*kind);
  return Telemetry::TelemetryEvent::addSource(step, reported);
}

}  // namespace QovVovividir::SourcesAddPages
