/*
 * Checks the sentence for a file that cannot be used: while the file exists it names what the file
 * is not, and otherwise it says that the file is gone.
 */
#include "InputKit/Contract/FileSentences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/TemporaryFolder.h"

namespace {

using InputKit::FileSentences::unusable;
using Platform::Url;

TEST(FileSentences, SayWhatTheFileIsNotOrThatItIsGone) {
  const TestSupport::TemporaryFolder folder;
  const auto file = folder / "Welcome Slide.mov";
  std::ofstream(file) << "not a film";
  const Url url = Url::fromFilePath(file);
  struct Case {
    const char* kind;
    std::string sentence;
  };
  // Only the exact kind "a video" gets "play"; a trailing space or a capital letter already gives
  // "show". The kind goes in unchanged, hence the double space.
  const std::vector<Case> cases{
      {"a video", "Welcome Slide.mov is not a video Tessary can play."},
      {"a video ", "Welcome Slide.mov is not a video  Tessary can show."},
      {"A video", "Welcome Slide.mov is not A video Tessary can show."},
      {"a picture", "Welcome Slide.mov is not a picture Tessary can show."},
      {"a PDF", "Welcome Slide.mov is not a PDF Tessary can show."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(unusable(url, c.kind), c.sentence);
  }

  std::filesystem::remove(file);
  for (const char* kind : {"a video", "a picture", ""}) {
    EXPECT_EQ(unusable(url, kind), "Welcome Slide.mov is not there any more.") << kind;
  }
  // A web address counts as gone too, and is named by the last part of its path.
  EXPECT_EQ(unusable(Url("https://example.org/talk.mp4"), "a video"),
            "talk.mp4 is not there any more.");
}

}  // namespace
