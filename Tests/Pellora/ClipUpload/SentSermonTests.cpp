/*
 * Checks when SentSermon::covers takes a time range as already sent, and that the status texts and
 * statusOf undo each other. A sermon whose own range is unknown or empty counts as covering
 * everything.
 */
#include <gtest/gtest.h>

#include "Pellora/SentSermon.h"

namespace Pellora {
namespace {

TEST(SentSermon, CoversARangeWhenMoreThanHalfTheShorterSpanLiesInBoth) {
  const SentSermon sent{"f", "v", "s", {}, 600.0, 1800.0, SentSermon::Status::ready};
  struct Case {
    double lower, upper;
    bool covered;
  };
  // The sermon is 1200 long, from 600 to 1800. The range 0 to 1201 shares 601 with it, just over
  // half of 1200. The range 1200 to 1400 is shorter, so its own 200 is the measure, and all of it
  // is shared.
  for (const Case& each : std::initializer_list<Case>{{0, 1200, false},  // exactly half
                                                      {0, 1201, true},
                                                      {500, 1900, true},
                                                      {1200, 1400, true},
                                                      {1800, 2400, false},
                                                      {2000, 2400, false},
                                                      {0, 100, false}}) {
    EXPECT_EQ(sent.covers(each.lower, each.upper), each.covered) << each.lower << "…" << each.upper;
  }
  auto unknown = sent;
  unknown.start.reset();
  EXPECT_TRUE(unknown.covers(5000, 6000));
  auto empty = sent;
  // Start and end are equal, so there is no length to take half of.
  empty.start = 900.0;
  empty.end = 900.0;
  EXPECT_TRUE(empty.covers(5000, 6000));
}

TEST(SentSermon, StatusTextsAreExactlyTheThreeCases) {
  for (const auto status :
       {SentSermon::Status::processing, SentSermon::Status::ready, SentSermon::Status::failed}) {
    EXPECT_EQ(SentSermon::statusOf(SentSermon::text(status)), status);
  }
  EXPECT_EQ(SentSermon::statusOf("Ready"), std::nullopt);
  EXPECT_EQ(SentSermon::statusOf(""), std::nullopt);
}

}  // namespace
}  // namespace Pellora
