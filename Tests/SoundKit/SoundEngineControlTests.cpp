/*
 * Checks how the sound engine turns control calls into the setup that its mix works from, and what
 * its readings say before and after blocks are rendered. Most tests call the engine's control
 * methods, then fetch the setup and compare its entries, sinks, listened source or judged sources.
 * Only the read-ahead test renders blocks, because its figures come from how late sound arrives.
 * The last tests check the wording of warnings and the equality and hashing of listen choices,
 * without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MixPlans.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "Support/Hashing.h"
#include "SyntheticInput.h"

namespace {

using SoundKit::AudioFormat;
using SoundKit::ListenChoice;
using SoundKit::NotHeard;
using SoundKit::SoundEngine;
using SoundKit::SoundSettings;
using SoundKitTests::hostTime;
using SoundKitTests::key;
using SoundKitTests::plan;
using SoundKitTests::SyntheticInput;
using StreamBase::Gain;
using StreamBase::InputKey;
using StreamBase::MixPlan;
using StreamBase::SourceID;

constexpr auto host = AudioFormat::Clock::host;
constexpr auto device = AudioFormat::Clock::device;

// Without arguments this gives a master gain of 1 and no source settings, so each source gets the
// neutral ones.
SoundSettings settings(std::map<SourceID, SoundSettings::Source> sources = {}, float master = 1) {
  return SoundSettings{Gain(master), std::move(sources)};
}

// A positive delay plays the source later, a negative one asks to bring it forward. The three
// flags stay off.
SoundSettings::Source delayed(int delayMs) {
  return SoundSettings::Source(delayMs, false, false, false);
}
SoundSettings::Source mustBeHeard() { return SoundSettings::Source(0, false, false, true); }

// Keeps the order of the setup's entries, since the tests check that order as well as the keys.
std::vector<InputKey> entryKeys(const SoundEngine& engine) {
  std::vector<InputKey> keys;
  for (const auto& entry : engine.setup()->entries) keys.push_back(entry.source->key);
  return keys;
}

class CountingSink final : public StreamBase::AudioSink {
 public:
  void audio(const StreamBase::AudioBlock&) override { ++blocks; }
  int blocks = 0;
};

// A ring is reused only while both key and format are equal. A changed format replaces the source
// under the same key, and the replacement goes to the end of the entries.
TEST(SoundEngineControl, KeepsARingForAnEqualFormatAndMakesANewSourceForAnother) {
  SoundEngine engine(settings());
  const auto first = engine.ring(key("mic"), AudioFormat(48000, 2, host));
  engine.ring(key("music"), AudioFormat(44100, 2, device));
  EXPECT_EQ(engine.ring(key("mic"), AudioFormat(48000, 2, host)), first);
  EXPECT_EQ(entryKeys(engine), (std::vector<InputKey>{key("mic"), key("music")}));

  // Only the channel count differs here, which is enough for a new ring. The old mic entry goes,
  // so the music moves up to first place.
  const auto second = engine.ring(key("mic"), AudioFormat(48000, 1, host));
  EXPECT_NE(second, first);
  EXPECT_EQ(second->format.channels, 1);
  EXPECT_EQ(entryKeys(engine), (std::vector<InputKey>{key("music"), key("mic")}));
  EXPECT_EQ(engine.setup()->entries[1].source->reader.ring(), second);

  // A new revision of the same source gets a source of its own; the plan names one of them.
  engine.ring(key("mic", 1), AudioFormat(48000, 1, host));
  // The entries are now music, mic and mic revision 1. The plan's gain goes to the exact key, so
  // the older mic revision gets 0 although it shares the source's id.
  engine.setPlan(plan({{key("mic", 1), 0.7f}}));
  const auto setup = engine.setup();
  ASSERT_EQ(setup->entries.size(), 3u);
  EXPECT_EQ(setup->entries[1].want, 0);
  EXPECT_EQ(setup->entries[2].want, 0.7f);

  // Removal also goes by the whole key: revision 1 of the mic stays. Removing an unknown key
  // changes nothing.
  engine.remove(key("mic"));
  EXPECT_EQ(entryKeys(engine), (std::vector<InputKey>{key("music"), key("mic", 1)}));
  engine.remove(key("nothing"));
  EXPECT_EQ(entryKeys(engine), (std::vector<InputKey>{key("music"), key("mic", 1)}));
}

// Settings belong to a source id, not to a key, so revision 3 of the mic finds those stored for
// "mic". A source without settings gets no delay and all flags off.
TEST(SoundEngineControl, GivesEachSourceItsSettingsOrTheNeutralOnes) {
  SoundEngine engine(
      settings({{SourceID("mic"), SoundSettings::Source(120, true, false, true)}}, 0.5f));
  engine.ring(key("mic", 3), AudioFormat(48000, 2, host));
  engine.ring(key("music"), AudioFormat(48000, 2, host));
  auto setup = engine.setup();
  EXPECT_EQ(setup->master, 0.5f);
  EXPECT_EQ(setup->entries[0].own, SoundSettings::Source(120, true, false, true));
  EXPECT_EQ(setup->entries[1].own, SoundSettings::Source(0, false, false, false));

  // Settings for a source without a ring wait in the control state for its first ring.
  engine.setSettings(settings({{SourceID("late"), delayed(40)}}));
  engine.ring(key("late"), AudioFormat(48000, 2, host));
  setup = engine.setup();
  EXPECT_EQ(setup->master, 1.0f);
  // New settings replace the old ones as a whole: the mic is not named in them, so it falls back
  // to the neutral values, and the master returns to 1.
  EXPECT_EQ(setup->entries[0].own, SoundSettings::Source(0, false, false, false));
  EXPECT_EQ(setup->entries[2].own, delayed(40));
}

// Program, listen and source attachments share one run of ids, so a token alone tells which
// attachment to end.
TEST(SoundEngineControl, NumbersAttachmentsOfEveryKindFromOneAndDetachesByToken) {
  SoundEngine engine(settings());
  auto sink = std::make_shared<CountingSink>();
  auto output = std::make_shared<SoundKit::ListenOutput>(48000, 0.06);
  auto tap = std::make_shared<SoundKit::SourceTap>();
  const SoundEngine::Token a = engine.attachProgram(sink);
  const SoundEngine::Token b = engine.attachListen(output);
  const SoundEngine::Token c = engine.attachSource(key("mic"), tap);
  EXPECT_EQ(a.id, 1);
  EXPECT_EQ(b.id, 2);
  EXPECT_EQ(c.id, 3);

  engine.detach(b);
  auto setup = engine.setup();
  EXPECT_EQ(setup->programSinks.size(), 1u);
  EXPECT_TRUE(setup->listenSinks.empty());
  ASSERT_EQ(setup->sourceSinks.size(), 1u);
  EXPECT_EQ(setup->sourceSinks[0].key, key("mic"));
  EXPECT_EQ(setup->sourceSinks[0].tap, tap);

  // Unknown and spent tokens change nothing; a new attachment never reuses an id.
  engine.detach(b);
  engine.detach(SoundEngine::Token{99});
  // The id is 4 although 2 is free again. Reusing 2 would let the spent token end somebody else's
  // attachment.
  EXPECT_EQ(engine.attachProgram(sink).id, 4);
  setup = engine.setup();
  // The same sink is attached twice and counts twice; detaching the first token below ends just
  // one of the two.
  EXPECT_EQ(setup->programSinks.size(), 2u);
  EXPECT_EQ(setup->sourceSinks.size(), 1u);
  engine.detach(a);
  EXPECT_EQ(engine.setup()->programSinks.size(), 1u);
}

// Finite volumes are clamped to 0 ... 4, so -0.5 becomes 0 and 10 becomes 4. NaN and infinity
// become 1 instead, so infinity does not end up at the loudest.
TEST(SoundEngineControl, KeepsTheListenVolumeANumberFromZeroToTheLoudest) {
  struct Case {
    float asked;
    float kept;
  };
  for (const Case& c :
       {Case{std::numeric_limits<float>::quiet_NaN(), 1}, Case{-0.5f, 0}, Case{3, 3},
        Case{0.25f, 0.25f}, Case{10, 4}, Case{std::numeric_limits<float>::infinity(), 1}}) {
    SoundEngine engine(settings());
    engine.listen(ListenChoice::program(), c.asked);
    EXPECT_EQ(engine.setup()->listenVolume, c.kept) << c.asked;
  }
  EXPECT_EQ(SoundEngine::loudestListenVolume, 4);
}

// A listen choice may come before its ring. It matches the whole key, so the ring of revision 0
// does not stand in for revision 1.
TEST(SoundEngineControl, NamesTheListenedSourceOnceItHasARing) {
  SoundEngine engine(settings());
  engine.ring(key("mic", 0), AudioFormat(48000, 2, host));
  engine.listen(ListenChoice::input(key("mic", 1)), 1);
  EXPECT_EQ(engine.setup()->listened, nullptr);
  // Making the ring is enough to resolve the earlier choice; listen is not called again.
  engine.ring(key("mic", 1), AudioFormat(48000, 2, host));
  const auto setup = engine.setup();
  ASSERT_NE(setup->listened, nullptr);
  EXPECT_EQ(setup->listened->key, key("mic", 1));
  // A program without some sources is a mix, so no single source is listened to.
  engine.listen(ListenChoice::programWithout({SourceID("mic")}), 1);
  EXPECT_EQ(engine.setup()->listened, nullptr);
}

// A source is judged when its settings demand it and the plan gives it a gain above 0. Without a
// ring it is still listed, but as missing.
TEST(SoundEngineControl, JudgesOnlyTheMustBeHeardSourcesOnAir) {
  SoundEngine engine(settings({{SourceID("pastor"), mustBeHeard()},
                               {SourceID("choir"), mustBeHeard()},
                               {SourceID("band"), mustBeHeard()},
                               {SourceID("music"), delayed(0)}}));
  engine.ring(key("choir", 1), AudioFormat(48000, 2, host));
  engine.ring(key("music"), AudioFormat(48000, 2, host));
  engine.ring(key("choir", 2), AudioFormat(48000, 2, host));
  engine.setPlan(plan({{key("pastor"), 1},
                       {key("choir", 1), 0.5f},
                       {key("choir", 2), 1},
                       {key("band"), 0},
                       {key("music"), 1}}));
  const auto setup = engine.setup();
  // The band is not on air, the music need not be heard; the rest come by id.
  ASSERT_EQ(setup->mustBeHeard.size(), 2u);
  // The choir comes before the pastor although the plan names the pastor first. Its two revisions
  // share one judgement that holds both sources.
  EXPECT_EQ(setup->mustBeHeard[0].id, SourceID("choir"));
  EXPECT_FALSE(setup->mustBeHeard[0].isMissing);
  ASSERT_EQ(setup->mustBeHeard[0].sources.size(), 2u);
  EXPECT_EQ(setup->mustBeHeard[0].sources[0]->key, key("choir", 1));
  EXPECT_EQ(setup->mustBeHeard[0].sources[1]->key, key("choir", 2));
  EXPECT_EQ(setup->mustBeHeard[1].id, SourceID("pastor"));
  EXPECT_TRUE(setup->mustBeHeard[1].isMissing);
  EXPECT_TRUE(setup->mustBeHeard[1].sources.empty());
}

// The service number starts at 0 and rises by one with each start; setting a plan leaves it alone.
TEST(SoundEngineControl, NewServicesAndChangesReachTheSetupInOrder) {
  SoundEngine engine(settings());
  EXPECT_EQ(engine.setup()->service, 0);
  engine.startService();
  engine.startService();
  EXPECT_EQ(engine.setup()->service, 2);
  MixPlan ramped = plan({{key("mic"), 1}});
  ramped.ramp = MixPlan::Ramp{hostTime(3), 1.5};
  engine.setPlan(ramped);
  EXPECT_EQ(engine.setup()->plan, ramped);
  EXPECT_EQ(engine.setup()->service, 2);
}

// The mic must be heard, is on air and has no ring, yet it is not reported: no block has been
// rendered to judge it.
TEST(SoundEngineReadings, HoldTheirStartValuesBeforeTheFirstBlock) {
  SoundEngine engine(settings({{SourceID("mic"), mustBeHeard()}}));
  engine.setPlan(plan({{key("mic"), 1}}));
  EXPECT_TRUE(engine.levels().empty());
  EXPECT_EQ(engine.loudness(), SoundKit::Loudness::silence);
  EXPECT_EQ(engine.programLevel(), 0);
  EXPECT_TRUE(engine.notHeard().empty());
  EXPECT_EQ(engine.readAheadMs(SourceID("mic")), std::nullopt);
}

// An input whose newest frame arrives `lag` seconds into the 0.2 s by which the mix runs
// behind, so that its reader reports that lag after every block.
struct LateInput {
  // Makes the ring in the engine too, so constructing a LateInput already adds a source to the
  // setup.
  LateInput(SoundEngine& engine, const char* id, double lag_)
      : input(engine.ring(key(id), AudioFormat(48000, 2, host)), SoundKitTests::steady(0.1f, 0.1f)),
        lag(lag_) {}
  SyntheticInput input;
  double lag;
};

// Renders blocks 10 ms apart, by default from 1 s on. Each input must deliver before the render:
// for the block at 1 s, a lag of 0.05 s means sound up to 1.15 s is there.
void mix(SoundEngine& engine, std::vector<LateInput*> inputs, int blocks, int from = 100) {
  for (int k = from; k < from + blocks; ++k) {
    const double at = k / 100.0;
    for (LateInput* late : inputs) late->input.deliverUntil(at + 0.2 - late->lag);
    engine.render(hostTime(at));
  }
}

// The possible read-ahead is 200 ms less the lag, less one block of 10 ms. A lag just under 50 ms
// gives 140, one just under 53 ms gives 137, and 195 ms leaves only 5, which gives 0. The sources
// have no delay set, so the reading tells what is possible, not what is in use.
TEST(SoundEngineReadings, BringASourceForwardOnlyAsFarAsItArrivesEarly) {
  SoundEngine engine(settings());
  // A frame more than 50 ms and 147 ms ahead, so the lags stay just under those figures.
  LateInput early(engine, "early", 0.05 - 1 / 48000.0);
  LateInput later(engine, "later", 0.053 - 1 / 48000.0);
  LateInput latest(engine, "latest", 0.195);
  mix(engine, {&early, &later, &latest}, 20);
  EXPECT_EQ(engine.readAheadMs(SourceID("early")), 140);
  EXPECT_EQ(engine.readAheadMs(SourceID("later")), 137);
  EXPECT_EQ(engine.readAheadMs(SourceID("latest")), 0);
  EXPECT_EQ(engine.readAheadMs(SourceID("absent")), std::nullopt);

  // An empty refusal means that the settings are accepted.
  struct Case {
    std::map<SourceID, SoundSettings::Source> sources;
    std::optional<std::string> refusal;
  };
  const std::string tooLate = "This sound arrives too late to be brought forward by more than ";
  // Asking for exactly the possible 140 ms passes, and a positive delay such as 500 needs no
  // read-ahead. The sentence rounds down to tens: 137 ms possible is told as 130.
  for (const Case& c : std::vector<Case>{
           {{{SourceID("early"), delayed(-100)}, {SourceID("later"), delayed(500)}}, std::nullopt},
           {{{SourceID("early"), delayed(-140)}}, std::nullopt},
           {{{SourceID("early"), delayed(-150)}}, tooLate + "140 ms."},
           {{{SourceID("later"), delayed(-138)}}, tooLate + "130 ms."},
           {{{SourceID("latest"), delayed(-10)}}, tooLate + "0 ms."},
           {{{SourceID("absent"), delayed(-100)}},
            "Sound can be brought forward only once it is coming in."},
           // Every negative delay is tested, and the first failing source by id is told.
           {{{SourceID("early"), delayed(-150)}, {SourceID("absent"), delayed(-1)}},
            "Sound can be brought forward only once it is coming in."},
           {{{SourceID("early"), delayed(-100)}, {SourceID("latest"), delayed(-20)}},
            tooLate + "0 ms."},
       }) {
    // No block is rendered between the cases, so all of them are judged by the same lags.
    EXPECT_EQ(engine.refusal(settings(c.sources)), c.refusal);
  }
}

// The sentence uses the name passed in, not the source's id "p".
TEST(SoundEngineReadings, NameTheSourcesViewersCannotHear) {
  struct Case {
    NotHeard::Reason reason;
    const char* sentence;
  };
  for (const Case& c :
       {Case{NotHeard::Reason::silent,
             "Viewers cannot hear Pastor Anne: it has been silent for 10 seconds."},
        Case{NotHeard::Reason::missing, "Viewers cannot hear Pastor Anne: it is not connected."}}) {
    EXPECT_EQ(NotHeard(SourceID("p"), c.reason).sentence("Pastor Anne"), c.sentence);
  }
}

TEST(ListenChoice, EqualChoicesHashAlike) {
  using TestSupport::hashOf;
  // No two of these may be equal. The whole program and the program without nobody differ too,
  // although both contain every source.
  const std::vector<ListenChoice> choices{
      ListenChoice::program(), ListenChoice::input(key("mic")), ListenChoice::input(key("mic", 1)),
      ListenChoice::programWithout({}),
      ListenChoice::programWithout({SourceID("a"), SourceID("b")})};
  for (std::size_t i = 0; i < choices.size(); ++i) {
    for (std::size_t j = 0; j < choices.size(); ++j) EXPECT_EQ(choices[i] == choices[j], i == j);
  }
  // The left-out sources form a set: naming them in another order must change neither equality nor
  // hash, or a hashed lookup would miss an equal choice.
  EXPECT_EQ(ListenChoice::programWithout({SourceID("b"), SourceID("a")}), choices[4]);
  EXPECT_EQ(hashOf(ListenChoice::programWithout({SourceID("b"), SourceID("a")})),
            hashOf(choices[4]));
  // Unequal choices may in general share a hash; this pair is required to differ, so a change to
  // the hash must keep them apart.
  EXPECT_NE(hashOf(choices[0]), hashOf(choices[3]));
}

}  // namespace
