/*
 * Pins the value types of the health watch: how a list of alarms becomes one state, how levels and
 * states convert to and from raw values, and what equality and hashing mean for identities, alarms
 * and proposals. The cases stand in tables that a loop walks, and everyIdentity supplies the set
 * that the identity test compares. An alarm compares over its fields while its identity compares
 * by case and payload, so an alarm whose sentence changes keeps its identity.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "HealthWatch/Alarms/Alarm.h"
#include "HealthWatch/Alarms/HealthState.h"

namespace {

using HealthWatch::Alarm;
using HealthWatch::AlarmLevel;
using HealthWatch::HealthState;
using HealthWatch::Proposal;
using StreamBase::SourceID;

// The two texts differ in their last digit alone, so a comparison must read to the end to tell
// them apart.
const SourceID camera("5E0C2D3A-0000-4000-8000-000000000001");
const SourceID microphone("5E0C2D3A-0000-4000-8000-000000000002");

// Identity and sentence are fixed, so alarms made here differ in level alone and the state can
// only follow from that.
Alarm alarm(AlarmLevel level) {
  return Alarm(Alarm::ID::battery(), level, "This computer runs on its battery.", std::nullopt,
               std::nullopt);
}

TEST(HealthState, IsGoodWithoutAlarmsAndOtherwiseTheHighestLevelInAnyOrder) {
  struct Case {
    std::vector<AlarmLevel> levels;
    HealthState state;
  };
  // The empty list is good, and three looks stay a look: the count does not raise the state. Fix
  // stands first, between and last, so a state taken from only the first or only the last alarm
  // would fail a case.
  for (const Case& each : std::vector<Case>{
           {{}, HealthState::good},
           {{AlarmLevel::look}, HealthState::look},
           {{AlarmLevel::look, AlarmLevel::look, AlarmLevel::look}, HealthState::look},
           {{AlarmLevel::look, AlarmLevel::fix, AlarmLevel::look}, HealthState::fix},
           {{AlarmLevel::fix, AlarmLevel::look}, HealthState::fix},
           {{AlarmLevel::look, AlarmLevel::fix}, HealthState::fix},
       }) {
    std::vector<Alarm> alarms;
    for (const AlarmLevel level : each.levels) alarms.push_back(alarm(level));
    EXPECT_EQ(HealthWatch::healthState(alarms), each.state) << each.levels.size();
  }
}

TEST(HealthState, IsMadeOnlyFromItsExactWords) {
  struct Case {
    std::string word;
    std::optional<HealthState> state;
  };
  for (const Case& each : std::vector<Case>{{"Fix", HealthState::fix},
                                            {"Look", HealthState::look},
                                            {"Good", HealthState::good},
                                            {"fix", std::nullopt},
                                            {"GOOD", std::nullopt},
                                            {"Good ", std::nullopt},
                                            {"", std::nullopt}}) {
    EXPECT_EQ(HealthWatch::healthStateFromRawValue(each.word), each.state) << each.word;
    // For the accepted words the way back must give the same text; the refused ones, such as a
    // changed case or a trailing space, have no state to convert.
    if (each.state) {
      EXPECT_EQ(HealthWatch::rawValue(*each.state), each.word);
    }
  }
}

TEST(AlarmLevel, IsMadeOnlyFromZeroAndOneAndFixIsAboveLook) {
  EXPECT_EQ(HealthWatch::alarmLevelFromRawValue(0), AlarmLevel::look);
  EXPECT_EQ(HealthWatch::alarmLevelFromRawValue(1), AlarmLevel::fix);
  // One past either end of the range gives nullopt rather than the nearest level.
  EXPECT_EQ(HealthWatch::alarmLevelFromRawValue(2), std::nullopt);
  EXPECT_EQ(HealthWatch::alarmLevelFromRawValue(-1), std::nullopt);
  EXPECT_EQ(HealthWatch::rawValue(AlarmLevel::fix), 1);
  EXPECT_LT(AlarmLevel::look, AlarmLevel::fix);
  EXPECT_GE(AlarmLevel::fix, AlarmLevel::fix);
  EXPECT_FALSE(AlarmLevel::fix <= AlarmLevel::look);
}

// Every identity the watch can raise, for two sources and two destinations: no two of them
// are equal, and equal ones made afresh hash alike.
std::vector<Alarm::ID> everyIdentity() {
  using ID = Alarm::ID;
  std::vector<ID> ids;
  for (const SourceID& source : {camera, microphone}) {
    // These makers all take just a source, so one list can hold them side by side; late takes a
    // medium as well and is added separately below.
    for (const auto& make : {ID::noPicture, ID::frozen, ID::black, ID::notHeard,
                             ID::offWhileSpeaking, ID::rateChanged, ID::unheard}) {
      ids.push_back(make(source));
    }
    ids.push_back(ID::late(source, Alarm::Media::picture));
    ids.push_back(ID::late(source, Alarm::Media::sound));
  }
  for (const auto& make :
       {ID::tooQuiet, ID::tooLoud, ID::silence, ID::hot, ID::struggling, ID::battery, ID::diskRoom,
        ID::slowDisk, ID::recordingStopped, ID::internet, ID::encoder, ID::carryOn}) {
    ids.push_back(make());
  }
  for (const std::string destination : {"youtube", "facebook"}) {
    ids.push_back(ID::platformEnded(destination));
    ids.push_back(ID::streamFailed(destination));
  }
  return ids;
}

TEST(AlarmID, IsEqualOnlyForTheSameCaseWithEqualPayloads) {
  const std::vector<Alarm::ID> ids = everyIdentity();
  // Nine per source (seven from the list and late twice), twelve without a payload and two per
  // destination: 18 + 12 + 4 = 34. An identity added to everyIdentity needs this sum changed too,
  // or the test stops here.
  ASSERT_EQ(ids.size(), 2u * 9 + 12 + 2 * 2);
  const std::unordered_set<Alarm::ID> distinct(ids.begin(), ids.end());
  EXPECT_EQ(distinct.size(), ids.size()) << "late picture and sound, ended and failed differ";
  // The set looks by hash before it compares, so an identity whose fresh copy hashed differently
  // could be missed even though the two are equal.
  for (const Alarm::ID& id : everyIdentity()) {
    EXPECT_TRUE(distinct.contains(id)) << "made afresh, an identity is found again";
  }
  EXPECT_NE(Alarm::ID::late(camera, Alarm::Media::picture),
            Alarm::ID::late(camera, Alarm::Media::sound));
  EXPECT_NE(Alarm::ID::platformEnded("youtube"), Alarm::ID::streamFailed("youtube"));
  EXPECT_NE(Alarm::ID::frozen(SourceID("abc")), Alarm::ID::frozen(SourceID("ABC")))
      << "sources compare as their exact texts";
}

TEST(Alarm, IsEqualOverEveryFieldWhileItsIdentityIsTheIDAlone) {
  const Alarm::ID id = Alarm::ID::unheard(microphone);
  const Alarm shown(id, AlarmLevel::look, "Pulpit plays sound that viewers cannot hear.",
                    Proposal::turnOn(microphone), Proposal::leaveOff(microphone));
  // Each of these departs from shown in one field: sentence, level, first proposal, second
  // proposal. An equality that skipped one of those fields would make one of them equal.
  const std::vector<Alarm> others = {
      Alarm(id, AlarmLevel::look, "Pulpit is not heard.", Proposal::turnOn(microphone),
            Proposal::leaveOff(microphone)),
      Alarm(id, AlarmLevel::fix, shown.sentence(), Proposal::turnOn(microphone),
            Proposal::leaveOff(microphone)),
      Alarm(id, AlarmLevel::look, shown.sentence(), Proposal::soundOn(microphone),
            Proposal::leaveOff(microphone)),
      Alarm(id, AlarmLevel::look, shown.sentence(), Proposal::turnOn(microphone), std::nullopt),
  };
  for (const Alarm& other : others) {
    EXPECT_NE(other, shown) << other.sentence();
    EXPECT_EQ(other.id(), shown.id());
  }
  const Alarm again(id, AlarmLevel::look, shown.sentence(), Proposal::turnOn(microphone),
                    Proposal::leaveOff(microphone));
  EXPECT_EQ(again, shown);
  EXPECT_EQ(std::hash<Alarm>{}(again), std::hash<Alarm>{}(shown));
}

TEST(Proposal, EachCaseHasItsButtonLabelAndComparesByItsPayload) {
  struct Case {
    Proposal proposal;
    std::string label;
  };
  for (const Case& each : std::vector<Case>{
           {Proposal::turnOn(camera), "Turn it on"},
           {Proposal::soundOn(camera), "Turn its sound on"},
           {Proposal::leaveOff(camera), "Leave it off"},
           {Proposal::measureWithClap(camera), "Measure with a clap"},
           {Proposal::startNewStream("youtube"), "Start a new stream"},
           {Proposal::reconnect(camera), "Reconnect"},
           {Proposal::isSwitcher(camera), "This is a switcher's output"},
           {Proposal::meantToBe(camera), "Meant to be"},
       }) {
    EXPECT_EQ(each.proposal.label(), each.label);
  }
  // Both halves count: the same case with another source differs, and so does another case with
  // the same source.
  EXPECT_EQ(Proposal::meantToBe(camera), Proposal::meantToBe(camera));
  EXPECT_NE(Proposal::meantToBe(camera), Proposal::meantToBe(microphone));
  EXPECT_NE(Proposal::turnOn(camera), Proposal::soundOn(camera));
  EXPECT_NE(Proposal::startNewStream("youtube"), Proposal::startNewStream("facebook"));
  EXPECT_EQ(Proposal::startNewStream("youtube").destination(), "youtube");
  EXPECT_EQ(Proposal::reconnect(camera).source(), camera);
}

}  // namespace
