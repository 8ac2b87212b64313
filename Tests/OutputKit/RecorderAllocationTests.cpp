// The recorder's intake on the render and mix threads allocates and frees nothing, whether its
// queue keeps up or is held and the intake drops.
#include <gtest/gtest.h>

#include "OutputKit/Recorder/Recorder.h"
#include "Platform/RealTime/RealTimeSection.h"
#include "RecorderFixture.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using OutputKitTests::PartCalls;
using TestSupport::ThreadAllocations;

class RecorderAllocations : public OutputKitTests::RecorderTest {};

TEST_F(RecorderAllocations, PicturesAndSoundAreHandedOverWithoutAllocating) {
  make(settings());
  start();
  const StreamBase::VideoFrame first{hd720(), at(0)};
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "queue held" : "queue draining");
    if (held) {
      parts_.blockNextPicture();
    }
    const int from = held ? 300 : 0;
    // The frames and blocks are made before counting starts.
    std::vector<StreamBase::VideoFrame> frames;
    std::vector<StreamBase::AudioBlock> blocks;
    for (int index = from; index < from + 300; ++index) {
      frames.push_back({hd720(), at(index / 30.0)});
      for (int block = 0; block < 3; ++block) {
        blocks.push_back(StreamBase::AudioBlock::silence(at(index / 30.0 + block / 100.0)));
      }
    }
    const ThreadAllocations before = ThreadAllocations::current();
    {
      const Platform::RealTimeSection section("recorder intake test");
      for (std::size_t index = 0; index < frames.size(); ++index) {
        recorder_->video(frames[index]);
        for (int block = 0; block < 3; ++block) recorder_->audio(blocks[3 * index + block]);
      }
    }
    const ThreadAllocations during = ThreadAllocations::current().since(before);
    EXPECT_EQ(during.allocations, 0);
    EXPECT_EQ(during.releases, 0);
    if (held) {
      EXPECT_GT(recorder_->status().droppedPictures, 0);
    } else {
      // What the queue did not keep up with was dropped and counted.
      EXPECT_TRUE(OutputKitTests::eventually([&] {
        std::size_t written = 0;
        for (const PartCalls& each : parts_.calls()) written += each.pictures.size();
        return static_cast<int>(written) + recorder_->status().droppedPictures == 300;
      }));
    }
  }
}

}  // namespace
