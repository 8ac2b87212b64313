#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Support/ChildProcess.h"
#include "Support/FaultyFileSystem.h"
#include "Support/PassThroughFileSystem.h"
#include "Studio/Holding/KeptPicture.h"
#include "Studio/Layers/StackEditor.h"
#include "Support/StudioFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace StudioFixtures;
using SceneCore::LayerContent;
using Studio::StackEditor;

// A file system that writes a few kilobytes a call, slowly, as a copy onto a slow stick would.
class SlowWrites final : public TestSupport::PassThroughFileSystem {
 public:
  Platform::Expected<std::size_t> write(int descriptor, const void* bytes,
                                        std::size_t count) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return real().write(descriptor, bytes, std::min<std::size_t>(count, 4096));
  }
};

// Started as the copy that is killed, the test program keeps one picture, slowly, and never
// reaches its tests: "<picture>\n<library>".
const char* const killedCopyVariable = "TESSARY_STUDIO_KILLED_COPY";
[[maybe_unused]] const bool copiesUntilKilled = [] {
  const char* job = std::getenv(killedCopyVariable);
  if (job == nullptr) return false;
  const std::string text(job);
  const std::size_t split = text.find('\n');
  SlowWrites files;
  (void)Studio::keepPicture(text.substr(0, split), text.substr(split + 1), files);
  std::_Exit(0);
}();

std::string run(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::array<char, 256> chunk{};
  while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get()) != nullptr) {
    output += chunk.data();
  }
  return output;
}

// A picture of that size made by ImageMagick, in the format its name or `format` says.
void makePicture(const fs::path& file, const std::string& size, const std::string& format = "") {
  ASSERT_EQ(run(std::string(TESSARY_CONVERT) + " -size " + size + " gradient:red-blue '" +
                (format.empty() ? "" : format + ":") + file.string() + "' 2>&1"),
            "");
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : bytes) {
    crc ^= static_cast<std::uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

std::string bigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  return bigEndian(static_cast<std::uint32_t>(data.size())) + body + bigEndian(crc32(body));
}

// A PNG whose header declares a picture of that size, followed by the start of its pixels: a
// reader learns the size as the pixels begin.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         chunk("IHDR", bigEndian(width) + bigEndian(height) +
                           std::string("\x08\x02\x00\x00\x00", 5)) +
         chunk("IDAT", std::string("\x78\x9c\x63\x60\x00\x00", 6)) + chunk("IEND", "");
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

bool isUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const bool dash = index == 8 || index == 13 || index == 18 || index == 23;
    if (dash != (text[index] == '-')) return false;
    if (!dash && std::isxdigit(static_cast<unsigned char>(text[index])) == 0) return false;
  }
  return true;
}

// A folder that cannot be written to, as on a full or read-only disk: the folder bind-mounted
// read-only over itself for as long as it lives.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    fs::create_directories(folder_);
    if (geteuid() != 0) {
      why_ = "a read-only bind mount needs root";
      return;
    }
    if (mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = std::string("the bind mount was refused: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
    if (mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      why_ = std::string("the read-only remount was refused: ") + std::strerror(errno);
    }
  }
  ~ReadOnlyFolder() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // Why the folder could not be made read-only; empty when it is.
  const std::string& why() const { return why_; }

 private:
  fs::path folder_;
  std::string why_;
  bool mounted_ = false;
};

class HoldingSlideFilesTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    SceneCore::SceneSetup show = RunnerFixtures::typedShow();
    show.holdingSlide.layers = {};
    open(show);
    fs::create_directories(picked);
  }

  std::unique_ptr<StackEditor> holding(Platform::FileSystem& files =
                                           Platform::PosixFileSystem::shared()) {
    return std::make_unique<StackEditor>(StackID::holdingSlide(), controller(), *engine, send, say,
                                         library, files);
  }
  // The Holding slide's picture files, each the kept file and its size.
  std::vector<SceneCore::ImageFile> images() const {
    std::vector<SceneCore::ImageFile> found;
    for (const SceneCore::Layer& layer : state().scenes.setup.holdingSlide.layers) {
      if (const auto* image = layer.content.as<LayerContent::ImageCase>()) {
        found.push_back(image->image);
      }
    }
    return found;
  }

  const fs::path picked = folder / "Pictures";
  const fs::path library = folder / "Application Support" / "Holding slide";
};

TEST_F(HoldingSlideFilesTest, PicturesAreKeptAsCopiesUnderNewNames) {
  struct Case {
    const char* name;
    const char* format;
    const char* extension;
  };
  const Case cases[] = {
      {"sunset.png", "", "png"},
      {"photo.JPG", "jpg", "JPG"},
      {"cross.webp", "", "webp"},
      {"plain", "png", "png"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const fs::path chosen = picked / each.name;
    makePicture(chosen, "40x30", each.format);
    const std::size_t before = images().size();
    holding()->addPicture(chosen);
    EXPECT_EQ(said, std::nullopt);
    const std::vector<SceneCore::ImageFile> kept = images();
    ASSERT_EQ(kept.size(), before + 1);
    const SceneCore::ImageFile& image = kept.front();
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 30);
    const std::optional<fs::path> copy = image.file.filePath();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent_path(), library);
    EXPECT_EQ(copy->extension().string(), std::string(".") + each.extension);
    EXPECT_TRUE(isUuid(copy->stem().string())) << copy->stem();
    EXPECT_EQ(bytesOf(*copy), bytesOf(chosen));
    if (kept.size() == 4) perform(SceneOperation{SceneOperation::ResetHoldingSlideCase{}});
  }
  // Nothing but the copies is left in the folder, and the chosen files stay where they were.
  for (const std::string& name : namesIn(library)) EXPECT_FALSE(name.ends_with(".new")) << name;
  EXPECT_EQ(namesIn(library).size(), std::size(cases));
  EXPECT_EQ(namesIn(picked).size(), std::size(cases));
}

TEST_F(HoldingSlideFilesTest, FilesThatAreNoPictureToReadAreRefusedWithTheSentence) {
  makePicture(picked / "whole.png", "40x30");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty.png", ""},
      {"cut.png", bytesOf(picked / "whole.png").substr(0, 20)},
      {"notes.png", "Remember the coffee rota.\n"},
      {"huge.png", pngHeader(100'000, 100'000)},
      {"zero.png", pngHeader(0, 30)},
  };
  for (const bool copies : {true, false}) {
    for (const Case& each : cases) {
      SCOPED_TRACE(std::string(each.name) + (copies ? " copied" : " in place"));
      write(picked / each.name, each.bytes);
      said.reset();
      sent.clear();
      if (copies) {
        holding()->addPicture(picked / each.name);
      } else {
        StackEditor(StackID::holdingSlide(), controller(), *engine, send, say, std::nullopt)
            .addPicture(picked / each.name);
      }
      EXPECT_EQ(said, std::string(StackEditor::unreadablePicture));
      EXPECT_TRUE(sent.empty());
    }
  }
  EXPECT_TRUE(images().empty());

  // A folder is no file: it cannot be copied, and it is no picture either.
  fs::create_directories(picked / "folder.png");
  holding()->addPicture(picked / "folder.png");
  EXPECT_EQ(said, std::string(StackEditor::unreadablePicture));
  holding()->addSlideshow({picked / "folder.png"}, true);
  EXPECT_EQ(said, "folder.png could not be copied into Tessary.");
  EXPECT_TRUE(sent.empty());
}

TEST_F(HoldingSlideFilesTest, ASlideshowKeepsTheCopiesThatCouldBeMade) {
  makePicture(picked / "a.png", "40x30");
  makePicture(picked / "b.png", "40x30");
  holding()->addSlideshow({picked / "gone.png", picked / "a.png", picked / "b.png"}, true);
  ASSERT_EQ(state().scenes.setup.holdingSlide.layers.size(), 1U);
  const auto* show = state().scenes.setup.holdingSlide.layers.front().content.as<LayerContent::SlideshowCase>();
  ASSERT_NE(show, nullptr);
  ASSERT_EQ(show->show.pictures.size(), 2U);
  EXPECT_EQ(bytesOf(*show->show.pictures[0].filePath()), bytesOf(picked / "a.png"));
  EXPECT_EQ(bytesOf(*show->show.pictures[1].filePath()), bytesOf(picked / "b.png"));
  // The slideshow is made, and the picture left out is still told.
  EXPECT_EQ(said, "gone.png could not be copied into Tessary.");

  sent.clear();
  holding()->addSlideshow({picked / "gone.png", picked / "lost.png"}, true);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, "lost.png could not be copied into Tessary.");

  const LayerID slideshow = state().scenes.setup.holdingSlide.layers.front().id;
  holding()->addPictures({picked / "lost.png", picked / "b.png"}, slideshow, true);
  EXPECT_EQ(std::get<LayerContent::SlideshowCase>(
                holding()->content(slideshow)->value).show.pictures.size(),
            3U);
  EXPECT_EQ(said, "lost.png could not be copied into Tessary.");
}

TEST_F(HoldingSlideFilesTest, AFolderThatCannotBeMadeKeepsNothing) {
  makePicture(picked / "sunset.png", "40x30");
  const fs::path shut = folder / "Shut";
  const ReadOnlyFolder readOnly(shut);
  if (!readOnly.why().empty()) GTEST_SKIP() << readOnly.why();
  StackEditor shutEditor(StackID::holdingSlide(), controller(), *engine, send, say,
                         shut / "Application Support" / "Holding slide");
  shutEditor.addSlideshow({picked / "sunset.png"}, true);
  EXPECT_EQ(said, "sunset.png could not be copied into Tessary.");
  shutEditor.addPicture(picked / "sunset.png");
  EXPECT_EQ(said, std::string(StackEditor::unreadablePicture));
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(namesIn(shut).empty());
}

TEST_F(HoldingSlideFilesTest, AFailedRenameLeavesNoFileAndSaysTheCopySentence) {
  makePicture(picked / "sunset.png", "40x30");
  TestSupport::FaultyFileSystem files(TestSupport::FileStep::moveWithoutReplacing);
  holding(files)->addSlideshow({picked / "sunset.png"}, true);
  EXPECT_EQ(said, "sunset.png could not be copied into Tessary.");
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(namesIn(library).empty());
  EXPECT_TRUE(files.openDescriptors.empty());
}

TEST_F(HoldingSlideFilesTest, ACopyKilledHalfWayLeavesNoFileUnderTheKeptName) {
  const fs::path chosen = picked / "big.png";
  write(chosen, std::string(2 * 1024 * 1024, 'p'));
  const pid_t child = TestSupport::startChild(
      {"/proc/self/exe", "--gtest_filter=-*"},
      {std::string(killedCopyVariable) + "=" + chosen.string() + "\n" + library.string()});
  ASSERT_GT(child, 0);
  // Killed once a part of the copy has been written.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  auto copied = [&] {
    for (const std::string& name : namesIn(library)) {
      std::error_code error;
      if (fs::file_size(library / name, error) >= 64 * 1024) return true;
    }
    return false;
  };
  while (!copied() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> left = namesIn(library);
  ASSERT_EQ(left.size(), 1U);
  EXPECT_TRUE(left[0].ends_with(".png.new")) << left[0];
  EXPECT_LT(fs::file_size(library / left[0]), fs::file_size(chosen));
}

}  // namespace
