/*
 * Checks the rules by which the wizard walks its pages, without opening a sheet. Each test runs a
 * table of cases through the Pages functions, which take the kind and the page as arguments, so no
 * case depends on the one before it. An empty kind stands for a wizard where nothing has been
 * picked yet; it follows the full path of four pages.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddPages.h"
#include "StreamBase/Coding/CaseTexts.h"
#include "Telemetry/Values/TelemetryEventTexts.h"

namespace {

using QovVovividir::AddKind;
using QovVovividir::AddKinds;
using Page = QovVovividir::SourcesAddPage;
namespace Pages = QovVovividir::SourcesAddPages;

TEST(SourcesAddSheetPages, EachKindGoesThroughItsPagesWithItsStepLine) {
  // The full path. Sound and app sound leave out the scenes page, and graphics ends at choosing,
  // so both the number and the total in the line depend on the kind: the name page is "Step 4 of
  // 4" for a video but "Step 3 of 3" for an app's sound.
  const std::vector<Page> all{Page::kind, Page::choose, Page::scenes, Page::name};
  const struct Case {
    std::optional<AddKind> kind;
    Page page;
    std::vector<Page> pages;
    const char* line;
  } cases[] = {
      {std::nullopt, Page::kind, all, "Step 1 of 4 \u00B7 What do you want to add?"},
      {std::nullopt, Page::choose, all, "Step 2 of 4 \u00B7 "},
      {AddKind::camera, Page::choose, all, "Step 2 of 4 \u00B7 Which camera?"},
      {AddKind::camera, Page::scenes, all, "Step 3 of 4 \u00B7 Where it goes"},
      {AddKind::video, Page::name, all, "Step 4 of 4 \u00B7 Name it"},
      {AddKind::backgrounds, Page::choose, all, "Step 2 of 4 \u00B7 Choose a background"},
      {AddKind::sound,
       Page::choose,
       {Page::kind, Page::choose, Page::name},
       "Step 2 of 3 \u00B7 Which microphone or sound desk?"},
      {AddKind::appSound,
       Page::name,
       {Page::kind, Page::choose, Page::name},
       "Step 3 of 3 \u00B7 Name it"},
      {AddKind::graphics,
       Page::choose,
       {Page::kind, Page::choose},
       "Step 2 of 2 \u00B7 Which graphic?"},
      // A page the kind does not go through counts as the first.
      {AddKind::sound,
       Page::scenes,
       {Page::kind, Page::choose, Page::name},
       "Step 1 of 3 \u00B7 Where it goes"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.line);
    EXPECT_EQ(Pages::pages(each.kind), each.pages);
    // For a page outside the kind's path only the number falls back to 1. The words still come
    // from the page asked for, so sound on the scenes page reads "Step 1 of 3" with "Where it
    // goes".
    EXPECT_EQ(Pages::stepLine(each.page, each.kind).toStdString(), each.line);
  }
}

TEST(SourcesAddSheetPages, ForwardAndBackwardFollowTheKindsPages) {
  const struct Case {
    std::optional<AddKind> kind;
    Page page;
    // Empty at the end of the kind's path, as before is at its start. Sound goes from choose
    // straight to name and back again, because both directions step over the page it lacks.
    std::optional<Page> after;
    std::optional<Page> before;
  } cases[] = {
      {std::nullopt, Page::kind, Page::choose, std::nullopt},
      {AddKind::camera, Page::choose, Page::scenes, Page::kind},
      {AddKind::camera, Page::scenes, Page::name, Page::choose},
      {AddKind::camera, Page::name, std::nullopt, Page::scenes},
      {AddKind::sound, Page::choose, Page::name, Page::kind},
      {AddKind::sound, Page::name, std::nullopt, Page::choose},
      {AddKind::graphics, Page::choose, std::nullopt, Page::kind},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(Pages::stepLine(each.page, each.kind).toStdString());
    EXPECT_EQ(Pages::after(each.page, each.kind), each.after);
    EXPECT_EQ(Pages::before(each.page, each.kind), each.before);
  }
}

TEST(SourcesAddSheetPages, TheForwardButtonShowsAfterTheFirstPageExceptForGraphics) {
  const struct Case {
    std::optional<AddKind> kind;
    Page page;
    bool shown;
    // The title depends on the page alone, so graphics on its last page still gives "Next"; the
    // button is hidden there, so hasForward has to be asked as well.
    const char* title;
  } cases[] = {
      {std::nullopt, Page::kind, false, "Next"},
      {AddKind::camera, Page::choose, true, "Next"},
      {AddKind::camera, Page::scenes, true, "Next"},
      {AddKind::camera, Page::name, true, "Add"},
      {AddKind::graphics, Page::choose, false, "Next"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(Pages::stepLine(each.page, each.kind).toStdString());
    EXPECT_EQ(Pages::hasForward(each.page, each.kind), each.shown);
    EXPECT_EQ(Pages::forwardTitle(each.page).toStdString(), each.title);
  }
}

TEST(SourcesAddSheetPages, LibraryKindsGoOnWithPicturesOrTheWholeAlbumOthersWithAChoice) {
  const struct Case {
    std::optional<AddKind> kind;
    // Library kinds go on with picked or whole and ignore chosen, which is why slides with only
    // chosen set stays put. Other kinds, and no kind at all, look at chosen alone: a camera with
    // picked and whole both set does not go on.
    bool chosen, picked, whole, goesOn;
  } cases[] = {
      {AddKind::backgrounds, false, false, false, false},
      {AddKind::packs, false, false, true, true},
      {AddKind::designs, false, true, false, true},
      {AddKind::slides, true, false, false, false},
      {AddKind::camera, false, true, true, false},
      {AddKind::camera, true, false, false, true},
      {std::nullopt, true, false, false, true},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(Pages::isChosen(each.kind, each.chosen, each.picked, each.whole), each.goesOn)
        << (each.kind ? AddKinds::rawValue(*each.kind) : "none") << each.chosen << each.picked
        << each.whole;
  }
}

TEST(SourcesAddSheetPages, TheTitleIsTheKindsOrWhatTheSheetAdds) {
  EXPECT_EQ(Pages::title(std::nullopt, false).toStdString(), "Add source");
  EXPECT_EQ(Pages::title(std::nullopt, true).toStdString(), "Add layer");
  // The flag for a layer matters only while no kind is set; once there is one, its own title wins.
  EXPECT_EQ(Pages::title(AddKind::ndi, true).toStdString(), "NDI\u00AE source");
}

TEST(SourcesAddSheetPages, EveryKindIsReportedUnderItsOwnName) {
  using SourceKind = Telemetry::TelemetryEvent::SourceKind;
  for (const AddKind kind : AddKinds::all()) {
    // Comparing the texts ties the two enums together: a kind mapped to the wrong case, or renamed
    // on one side only, fails here.
    EXPECT_EQ(StreamBase::caseTexts<SourceKind>.text(Pages::reportKind(kind)),
              AddKinds::rawValue(kind));
  }
  EXPECT_EQ(Pages::report(Telemetry::TelemetryEvent::AddStep::opened, std::nullopt),
            Telemetry::TelemetryEvent::addSource(Telemetry::TelemetryEvent::AddStep::opened));
}

}  // namespace
