/*
 * Checks the small values that describe an input: permission texts and their JSON, the equality
 * and hashes of health and traits, and what a sink does with a `blank` it does not override. The
 * cases share no state. The traits case starts each value from `cameraTraits` and changes one
 * field, so an unequal result points at that field.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "StreamBase/InputHealth.h"
#include "StreamBase/InputSink.h"
#include "StreamBase/InputTraits.h"
#include "Support/Decoding.h"

namespace {

using namespace StreamBase;
using Kind = DecodingError::Kind;

TEST(Permission, ReadsOnlyItsExactTexts) {
  for (Permission permission : {Permission::camera, Permission::microphone,
                                Permission::screenRecording, Permission::localNetwork}) {
    EXPECT_EQ(TestSupport::roundTripped(permission), permission);
    EXPECT_EQ(permissionFromRawValue(rawValue(permission)), permission);
  }
  EXPECT_EQ(decodeJson<Permission>(R"("screenRecording")"), Permission::screenRecording);
  EXPECT_EQ(encodeJsonText(Permission::localNetwork), R"("localNetwork")");
  // The wrong capital and the shortened text are still strings, so they count as corrupted data;
  // the bare number 1 is not a string and fails earlier, as a type mismatch.
  EXPECT_TRUE(
      TestSupport::refusesToDecode<Permission>(R"("ScreenRecording")", Kind::dataCorrupted));
  EXPECT_TRUE(TestSupport::refusesToDecode<Permission>(R"("screen")", Kind::dataCorrupted));
  EXPECT_TRUE(TestSupport::refusesToDecode<Permission>("1", Kind::typeMismatch));
  EXPECT_EQ(permissionFromRawValue("Camera"), std::nullopt);
}

TEST(InputHealth, EqualityAndHashFollowCaseAndPayload) {
  const std::hash<InputHealth> hash;
  // Both carry the text "A", so comparing the payload alone would wrongly make them equal.
  EXPECT_NE(InputHealth::noSignal("A"), InputHealth::failed("A"));
  EXPECT_EQ(InputHealth::noSignal("A"), InputHealth::noSignal("A"));
  // Hashes are compared only between equal values. Unequal values may collide, so a check that
  // their hashes differ would demand more than a hash promises.
  EXPECT_EQ(hash(InputHealth::noSignal("A")), hash(InputHealth::noSignal("A")));
  EXPECT_NE(InputHealth::noSignal("A"), InputHealth::noSignal("a"));
  EXPECT_NE(InputHealth::needsPermission(Permission::camera),
            InputHealth::needsPermission(Permission::microphone));
  EXPECT_EQ(hash(InputHealth::needsPermission(Permission::camera)),
            hash(InputHealth::needsPermission(Permission::camera)));
  EXPECT_NE(InputHealth::starting(), InputHealth::receiving());
  EXPECT_EQ(InputHealth::failed("x").kind(), InputHealth::Case::failed);
  EXPECT_EQ(InputHealth::failed("x").reason(), "x");
  EXPECT_EQ(InputHealth::needsPermission(Permission::camera).permission(), Permission::camera);
  // A case that carries no permission answers with an empty optional, so callers can ask without
  // looking at `kind` first.
  EXPECT_EQ(InputHealth::receiving().permission(), std::nullopt);
}

// The values are given by position. A bool field moved within InputTraits would still compile here
// but change what these flags mean.
InputTraits cameraTraits() {
  return InputTraits{true,         true, false, false, false, false, Permission::camera,
                     std::nullopt, false};
}

TEST(InputTraits, CompareEveryFieldIncludingOptionals) {
  const std::hash<InputTraits> hash;
  InputTraits everyHalfSecond = cameraTraits();
  everyHalfSecond.maxFrameInterval = 0.5;
  InputTraits alsoEveryHalfSecond = cameraTraits();
  alsoEveryHalfSecond.maxFrameInterval = 0.5;
  InputTraits everySecond = cameraTraits();
  everySecond.maxFrameInterval = 1.0;
  EXPECT_NE(cameraTraits(), everySecond);
  EXPECT_EQ(everyHalfSecond, alsoEveryHalfSecond);
  EXPECT_EQ(hash(everyHalfSecond), hash(alsoEveryHalfSecond));
  // 0.0 and -0.0 are equal as numbers but differ in their sign bit. A hash over the raw bits would
  // give two equal traits different hashes and break lookups in unordered containers.
  InputTraits zero = cameraTraits();
  zero.maxFrameInterval = 0.0;
  InputTraits negativeZero = cameraTraits();
  negativeZero.maxFrameInterval = -0.0;
  EXPECT_EQ(zero, negativeZero);
  EXPECT_EQ(hash(zero), hash(negativeZero));
  InputTraits withoutPermission = cameraTraits();
  withoutPermission.needsPermission = std::nullopt;
  EXPECT_NE(withoutPermission, cameraTraits());
  InputTraits onMain = cameraTraits();
  onMain.producesOnMain = true;
  EXPECT_NE(onMain, cameraTraits());
}

// A sink that leaves out `blank` still receives it and does nothing.
class HealthOnlySink final : public InputSink {
 public:
  void video(const VideoFrame&, const InputKey&) override {}
  void still(const std::optional<VideoFrame>&, const InputKey&) override {}
  void health(const InputHealth& health, const InputKey&) override { healths.push_back(health); }
  std::vector<InputHealth> healths;
};

TEST(InputSink, BlankDefaultsToNothing) {
  HealthOnlySink sink;
  InputSink& asSink = sink;
  const InputKey key(SourceID("camera"), 0);
  // Called through the base reference, so the interface's own default runs. The single health
  // counted below comes from the next call, which shows that `blank` reported nothing to the sink.
  asSink.blank(true, key);
  asSink.health(InputHealth::receiving(), key);
  ASSERT_EQ(sink.healths.size(), 1u);
  EXPECT_EQ(sink.healths[0], InputHealth::receiving());
}

}  // namespace
