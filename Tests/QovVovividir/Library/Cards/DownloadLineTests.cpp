/*
 * Checks how a group of items is summed up in one line of words, symbol and colour, with the first
 * refusal carried beside it. The states helper builds a group from bare download states, and
 * downloadingSecond marks one of its items as in progress. One test fixes which state wins when
 * several hold; the other fixes which refusal is shown and that it leaves the line alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Cards/DownloadLine.h"

namespace {

using BrevaneLibrary::DownloadState;
using BrevaneWeb::Problem;
using QovVovividir::downloadLine;
using QovVovividir::ItemDownload;
namespace Theme = QovVovividir::Theme;

constexpr DownloadState ready = DownloadState::ready;
constexpr DownloadState missing = DownloadState::notDownloaded;
constexpr DownloadState newer = DownloadState::updateAvailable;

// Items start idle and without a refusal, so a row built from this differs from another only in
// its states and their order.
std::vector<ItemDownload> states(std::initializer_list<DownloadState> each) {
  std::vector<ItemDownload> items;
  for (const DownloadState state : each) items.push_back({state, false, std::nullopt});
  return items;
}

// Works on its own copy of the list. The at() call throws for a group of fewer than two items, so
// a row must pass at least two.
std::vector<ItemDownload> downloadingSecond(std::vector<ItemDownload> items) {
  items.at(1).downloading = true;
  return items;
}

// The first rule that holds chooses the line: downloading, all ready (an empty group too), an
// update, offline, some ready, none.
TEST(DownloadLine, TheFirstRuleThatHoldsChoosesWordsSymbolAndColour) {
  // Rows where two rules hold at once pin their order. For example {newer, missing} while offline
  // is neither downloading nor all ready, so the update is named before the lost connection;
  // {ready, missing} offline has no update and falls to "Needs internet" instead of "1 of 2".
  const struct {
    const char* name;
    std::vector<ItemDownload> items;
    bool offline;
    const char* words;
    const char* symbol;
    QColor colour;
  } cases[] = {
      {"empty group", {}, false, "On this computer", "checkmark.circle", Theme::green()},
      {"empty group offline", {}, true, "On this computer", "checkmark.circle", Theme::green()},
      {"all ready", states({ready, ready, ready}), true, "On this computer", "checkmark.circle",
       Theme::green()},
      {"1 of 5", states({missing, ready, missing, missing, missing}), false,
       "1 of 5 on this computer", "circle.dashed", Theme::secondaryText()},
      {"2 of 5", states({ready, missing, missing, missing, ready}), false,
       "2 of 5 on this computer", "circle.dashed", Theme::secondaryText()},
      {"an update beside missing items", states({missing, newer, ready}), false,
       "Newer version ready", "arrow.triangle.2.circlepath", Theme::amber()},
      {"an update while offline", states({newer, missing}), true, "Newer version ready",
       "arrow.triangle.2.circlepath", Theme::amber()},
      {"offline with some ready", states({ready, missing}), true, "Needs internet", "wifi.slash",
       Theme::secondaryText()},
      {"offline with none ready", states({missing}), true, "Needs internet", "wifi.slash",
       Theme::secondaryText()},
      {"none ready", states({missing, missing}), false, "Not on this computer", "circle.dashed",
       Theme::secondaryText()},
      {"downloading", downloadingSecond(states({ready, missing})), false, "Downloading\u2026",
       "arrow.down.circle", Theme::secondaryText()},
      {"downloading an update offline", downloadingSecond(states({newer, newer})), true,
       "Downloading\u2026", "arrow.down.circle", Theme::secondaryText()},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const auto made = downloadLine(each.items, each.offline);
    EXPECT_EQ(made.line.text, each.words);
    EXPECT_EQ(made.line.symbol, each.symbol);
    EXPECT_EQ(made.line.colour, each.colour);
    // No item in the table carries a problem, so a refusal here could only have been made up from
    // the state or the connection.
    EXPECT_EQ(made.refusal, std::nullopt);
  }
}

TEST(DownloadLine, ShowsTheFirstRefusalInTheOrderOfTheItems) {
  const Problem forbidden{Problem::Kind::refused, "Your plan doesn't include this background."};
  const std::vector<ItemDownload> items = {
      {ready, false, std::nullopt},
      {missing, false, Problem::expired},
      {missing, false, forbidden},
  };
  const auto made = downloadLine(items, false);
  EXPECT_EQ(made.refusal, Problem::expired.message);
  EXPECT_EQ(made.line.text, "1 of 3 on this computer") << "the line stays the state's";
  // The same two refusals in reverse order, offline this time: the forbidden one now comes first
  // and is the one shown, so position decides, not the kind of problem.
  EXPECT_EQ(downloadLine({items[2], items[1]}, true).refusal, forbidden.message);
}

}  // namespace
