/*
 * Answers questions about a Prepare page from one constant table, so that its case name, title and
 * symbol are kept together. The lookups by page go through wordsOf, preparePageFrom goes the other
 * way by case name, and report crosses to the telemetry enum by that same name.
 */
#include "QovVovividir/Prepare/Page/PreparePage.h"

#include <string>

#include "Telemetry/Values/TelemetryEventTexts.h"

namespace QovVovividir {

namespace {

// The views refer to string literals, so what name, title and symbol return stays valid for the
// whole run.
struct Words {
  PreparePage page;
  std::string_view name;
  std::string_view title;
  std::string_view symbol;
};

// Every page's words, in the sidebar's order.
constexpr std::array<Words, 7> words{{
    {PreparePage::thisSunday, "thisSunday", "This Sunday", "calendar"},
    {PreparePage::setup, "setup", "How you stream", "questionmark.bubble"},
    {PreparePage::scenes, "scenes", "Scenes", "rectangle.stack"},
    {PreparePage::holdingSlide, "holdingSlide", "Holding slide", "pause.rectangle"},
    {PreparePage::sound, "sound", "Sound", "slider.vertical.3"},
    {PreparePage::sources, "sources", "Sources and destinations", "video.badge.plus"},
    {PreparePage::library, "library", "Library", "books.vertical"},
}};

const Words& wordsOf(PreparePage page) {
  for (const Words& each : words) {
    if (each.page == page) return each;
  }
  // Reached only by a value that is no enumerator, which gets the words of the first page.
  return words.front();
}

}  // namespace

std::string_view name(PreparePage page) { return wordsOf(page).name; }

std::optional<PreparePage> preparePageFrom(std::string_view text) {
  // The match is exact: "sound" finds its page, "Sound" gives none.
  for (const Words& each : words) {
    if (each.name == text) return each.page;
  }
  return std::nullopt;
}

std::string_view title(PreparePage page) { return wordsOf(page).title; }

std::string_view symbol(PreparePage page) { return wordsOf(page).symbol; }

SidebarPage sidebarPage(PreparePage page) {
  const Words& of = wordsOf(page);
  return {std::string(of.name), std::string(of.symbol), std::string(of.title)};
}

Telemetry::TelemetryEvent::PreparePage report(PreparePage page) {
  using Report = Telemetry::TelemetryEvent::PreparePage;
  // Matched by the case name, so that a page the reports do not know is reported as the first.
  return StreamBase::caseTexts<Report>.value(name(page)).value_or(Report::thisSunday);
}

}  // namespace QovVovividir
