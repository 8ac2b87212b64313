// The Prepare screen's pages: their names, titles and symbols from one table, in the sidebar's
// order, read back from exactly their names, and each with the usage reports' page of its name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "QovVovividir/Prepare/Page/PreparePage.h"
#include "StreamBase/Coding/CaseTexts.h"
#include "Telemetry/Values/TelemetryEventTexts.h"

namespace {

using QovVovividir::PreparePage;

TEST(PreparePage, EachPageHasItsNameTitleSymbolAndReportInTheSidebarsOrder) {
  const struct {
    PreparePage page;
    const char* name;
    const char* title;
    const char* symbol;
  } table[] = {
      {PreparePage::thisSunday, "thisSunday", "This Sunday", "calendar"},
      {PreparePage::setup, "setup", "How you stream", "questionmark.bubble"},
      {PreparePage::scenes, "scenes", "Scenes", "rectangle.stack"},
      {PreparePage::holdingSlide, "holdingSlide", "Holding slide", "pause.rectangle"},
      {PreparePage::sound, "sound", "Sound", "slider.vertical.3"},
      {PreparePage::sources, "sources", "Sources and destinations", "video.badge.plus"},
      {PreparePage::library, "library", "Library", "books.vertical"},
  };
  // Checked before the loop, as the loop uses one index for both lists. A page added to the
  // program without a row here stops the test at this line.
  ASSERT_EQ(std::size(table), QovVovividir::preparePages.size());
  for (std::size_t index = 0; index < std::size(table); ++index) {
    const auto& row = table[index];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QovVovividir::preparePages[index], row.page);
    EXPECT_EQ(QovVovividir::name(row.page), row.name);
    EXPECT_EQ(QovVovividir::title(row.page), row.title);
    EXPECT_EQ(QovVovividir::symbol(row.page), row.symbol);
    EXPECT_EQ(QovVovividir::preparePageFrom(row.name), row.page);
    // The sidebar's entry takes the symbol before the title, the other way round from the table's
    // columns.
    EXPECT_EQ(QovVovividir::sidebarPage(row.page),
              (QovVovividir::SidebarPage{row.name, row.symbol, row.title}));
    using Report = Telemetry::TelemetryEvent::PreparePage;
    // The report's text must equal the page's own name, so renaming a page on one side only fails
    // here.
    EXPECT_EQ(StreamBase::caseTexts<Report>.text(QovVovividir::report(row.page)), row.name);
  }
}

TEST(PreparePage, OnlyAPagesExactNameGivesThePage) {
  // Near misses: titles in place of names, a space after or before, the wrong case, a word that
  // names no page, a trailing line break. Nothing is trimmed or folded before the comparison.
  for (std::string_view text :
       {"", "Sound", "This Sunday", "sound ", " setup", "thissunday", "settings", "library\n"}) {
    EXPECT_EQ(QovVovividir::preparePageFrom(text), std::nullopt) << '"' << text << '"';
  }
  // 10,240 letters that begin as "setup", "scenes" and "sound" do; a shared first letter is not
  // enough, and the length does no harm.
  EXPECT_EQ(QovVovividir::preparePageFrom(std::string(10 * 1024, 's')), std::nullopt);
}

}  // namespace
