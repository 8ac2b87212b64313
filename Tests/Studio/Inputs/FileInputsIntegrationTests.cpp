/*
 * Reads real video files to work out how they should play, then puts one on a scene through
 * InputActions. The clips are made once for the whole suite and removed after its last test. Files
 * are read on studioQueue, which runs apart from the test, while answers arrive on `main`; the
 * tests therefore wait with eventually() for an answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Dispatch/SerialQueue.h"
#include "../Support/Clips.h"
#include "../Support/InputActionsFixture.h"

namespace {

using namespace InputActionsFixtures;
using InputKit::FileConfig;

// Video files made by ffmpeg, read for their configuration on the studio's own queue.
class FileInputsTest : public InputActionsTest {
 protected:
  // The tests share these clips, so a test must only read them.
  static void SetUpTestSuite() { makeClips(); }
  static void TearDownTestSuite() { removeClips(); }
  static std::filesystem::path media() { return clipFolder(); }

  // The configuration as the studio works it out: read on its own queue, answered on the main one.
  std::optional<InputConfig> configOf(const Platform::Url& file) {
    std::optional<InputConfig> made;
    // The callback writes to a local variable, so this function must not return before the answer
    // has come.
    InputActions::config(file, studioQueue, main, [&](InputConfig config) { made = config; });
    EXPECT_TRUE(RunnerFixtures::eventually(main, [&] { return made.has_value(); }));
    return made;
  }

  Platform::SerialQueue studioQueue{"Tessary studio"};
};

TEST_F(FileInputsTest, AVideoLoopsWhenShortOrSilentAndAPictureIsKnownByItsExtension) {
  struct Case {
    const char* name;
    Platform::Url file;
    InputConfig config;
  };
  const auto file = [](const char* name) { return Platform::Url::fromFilePath(media() / name); };
  const auto videoOf = [&](const char* name, FileConfig::AtEnd atEnd) {
    return InputConfig(FileConfig{file(name), atEnd});
  };
  // A video holds its last picture only when it is both long and has sound, as the 2 min clip is;
  // 45 s with sound and 10 s silent both loop. A file that cannot be read as a video loops too.
  // Only the last extension counts, in capitals or not, so photo.jpg.bak is no picture.
  const Case cases[] = {
      {"45 s with sound", file("anthem.mp4"), videoOf("anthem.mp4", FileConfig::AtEnd::loop)},
      {"2 min with sound", file("sermon.mp4"), videoOf("sermon.mp4", FileConfig::AtEnd::hold)},
      {"10 s silent", file("silent.mp4"), videoOf("silent.mp4", FileConfig::AtEnd::loop)},
      {"no such file", file("clip.mov"), videoOf("clip.mov", FileConfig::AtEnd::loop)},
      {"not a picture", file("photo.jpg.bak"), videoOf("photo.jpg.bak", FileConfig::AtEnd::loop)},
      {"a picture in capitals", file("photo.JPG"), InputConfig::image(file("photo.JPG"))},
      {"a webp picture", file("slide.webp"), InputConfig::image(file("slide.webp"))},
      {"a tiff picture", file("scan.tiff"), InputConfig::image(file("scan.tiff"))},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(configOf(each.file), each.config);
  }
}

TEST_F(FileInputsTest, ALongVideoShownNextIsSavedHoldingItsLastPicture) {
  // Built by hand instead of with make(), to have the file read on this fixture's studioQueue.
  actions = std::make_unique<InputActions>(churchList(), *runner, inputs.get(), send, say, main,
                                           studioQueue);
  putInNext("sermon");
  std::optional<std::optional<std::string>> answer;
  actions->showNext(Platform::Url::fromFilePath(media() / "sermon.mp4"), "Sermon video",
                    [&](std::optional<std::string> sentence) { answer = sentence; });
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, std::nullopt);
  const SavedInput& added = actions->all().back();
  EXPECT_EQ(added.kind, Kind::file);
  // Holding at the end is saved as loops being false, and the registry's configuration below must
  // say the same.
  EXPECT_EQ(added.loops, false);
  EXPECT_EQ(engine->sources().entry(added.source())->config(),
            InputConfig(FileConfig{*added.url, FileConfig::AtEnd::hold}));
  EXPECT_EQ(scene("sermon").layers.front().content,
            SceneCore::LayerContent::picture(added.source()));
  EXPECT_EQ(stored(), actions->all());
}

}  // namespace
