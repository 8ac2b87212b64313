/*
 * Checks the order in which alarms reach the operator: higher level first, then the rank of the
 * alarm's kind, then the position in which they were made. Each case gives its alarms short
 * sentences as tags, sorts them in place with sortForOperator and compares the tags read back in
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HealthWatch/Watch/AlarmOrder.h"

namespace {

using HealthWatch::Alarm;
using HealthWatch::AlarmID;
using HealthWatch::AlarmLevel;
using StreamBase::SourceID;

Alarm alarm(AlarmID id, AlarmLevel level, std::string sentence = "") {
  return Alarm(std::move(id), level, std::move(sentence), std::nullopt, std::nullopt);
}

std::vector<std::string> sentences(const std::vector<Alarm>& alarms) {
  std::vector<std::string> texts;
  for (const Alarm& each : alarms) texts.push_back(each.sentence());
  return texts;
}

TEST(AlarmOrder, SortsByLevelThenRankThenPosition) {
  struct Case {
    std::string name;
    std::vector<Alarm> made;
    std::vector<std::string> sorted;
  };
  const auto fix = AlarmLevel::fix;
  const auto look = AlarmLevel::look;
  // The case of equals gives B, C, A: noPicture and frozen share a rank, and a tie broken by
  // source would put A first. In the last case all are looks, made from 6 down to 1, while 0 and
  // 0b must stay as they were made.
  const std::vector<Case> cases = {
      {"level first",
       {alarm(AlarmID::late(SourceID("A"), HealthWatch::AlarmMedia::picture), look, "late"),
        alarm(AlarmID::hot(), look, "hot"), alarm(AlarmID::noPicture(SourceID("A")), fix, "none")},
       {"none", "hot", "late"}},
      {"rank within a level",
       {alarm(AlarmID::struggling(), fix, "struggling"),
        alarm(AlarmID::recordingStopped(), fix, "stopped")},
       {"stopped", "struggling"}},
      {"position among equals",
       {alarm(AlarmID::noPicture(SourceID("B")), fix, "B"),
        alarm(AlarmID::frozen(SourceID("C")), fix, "C"),
        alarm(AlarmID::noPicture(SourceID("A")), fix, "A")},
       {"B", "C", "A"}},
      {"every rank",
       {alarm(AlarmID::encoder(), look, "6"), alarm(AlarmID::slowDisk(), look, "5"),
        alarm(AlarmID::battery(), look, "4"), alarm(AlarmID::frozen(SourceID("A")), look, "3"),
        alarm(AlarmID::silence(), look, "2"), alarm(AlarmID::recordingStopped(), look, "1"),
        alarm(AlarmID::streamFailed("d"), look, "0"),
        alarm(AlarmID::platformEnded("d"), look, "0b")},
       {"0", "0b", "1", "2", "3", "4", "5", "6"}},
  };
  // Taken by copy, because the sort changes the vector and the table is const.
  for (Case each : cases) {
    HealthWatch::sortForOperator(each.made);
    EXPECT_EQ(sentences(each.made), each.sorted) << each.name;
  }
}

}  // namespace
