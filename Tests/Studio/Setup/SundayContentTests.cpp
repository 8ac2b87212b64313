/*
 * Exercises the countdown, slides and welcome picture that `sunday` sets in the show and in its
 * plan, on real files in the test's folder. A test first arranges the show with `perform` or the
 * plan with `edit`, then calls `forget` so that `sent` and `said` tell only of the call under
 * test. After the call it compares the operations sent, the message shown, and the state left in
 * the scenes, the plan or the thumbnails folder. Calling `openSunday` again shows what was saved
 * rather than what is in memory.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Setup/SundayActionsFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace SundayActionsFixtures;
using Platform::Url;
using SceneCore::Countdown;
using SceneCore::CountdownEnd;
using SceneCore::GraphicKind;
using SceneCore::SceneOperation;

// Compared whole with `said`, so a change of wording in the program has to be made here too.
const std::string notCopied = "That picture could not be copied into Tessary.";
const std::string planNotSaved = "Tessary could not save This Sunday. Try again.";

// The church's show with a countdown layer in Worship (no countdown values) and in Notices
// (ending at 9:45 in design "candles" over a backdrop); Sermon holds countdown values but no
// countdown layer, and the sermon's three slides.
class SundayContentTest : public SundayActionsTest {
 protected:
  // Leaves the parts in three different states on purpose: a layer without values, a layer with
  // values, and values without a layer. The tests below rely on Worship coming first and being
  // empty.
  void addCountdowns() {
    for (const char* part : {"worship", "notices"}) {
      perform(SceneOperation{SceneOperation::AddGraphicCase{
          GraphicKind::countdown, SceneID(part), LayerID(std::string(part) + "-count")}});
    }
    setCountdown("notices", Countdown{CountdownEnd::at(9, 45), "candles",
                                      Url("file:///pictures/backdrop.png")});
    setCountdown("sermon", Countdown{CountdownEnd::after(300), std::nullopt, std::nullopt});
  }
  // Setting graphics replaces a part's whole graphics, so the present ones are copied and only the
  // countdown is changed. Starting from empty graphics would wipe the part's other contents, such
  // as the sermon's slides.
  void setCountdown(const std::string& part, std::optional<Countdown> countdown) {
    SceneCore::GraphicContents graphics = scene(part).graphics;
    graphics.countdown = std::move(countdown);
    perform(SceneOperation{SceneOperation::SetGraphicsCase{graphics, SceneID(part)}});
  }
  const std::optional<Countdown>& countdownOf(const std::string& part) const {
    return scene(part).graphics.countdown;
  }

  // A picture file of its own bytes in the test's pictures folder.
  fs::path picture(const std::string& name) {
    // The bytes include the name, so two pictures never match by chance: "first.png" holds
    // "picture first.png". The stream is a temporary that closes at the end of its statement, so
    // the file is complete before the path is returned.
    const fs::path path = folder / "Pictures" / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "picture " << name;
    return path;
  }
  std::vector<std::string> copies() const {
    std::vector<std::string> names;
    // Iterating over a missing folder would throw, and the folder may not exist before the first
    // copy. The folder's path itself must be set. Names come in no fixed order, so comparing whole
    // lists suits a folder with at most one entry.
    if (!fs::exists(*thumbnails)) return names;
    for (const auto& entry : fs::directory_iterator(*thumbnails)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  // A file that is empty or cannot be opened gives an empty string, not an error.
  static std::string bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
};

// The layer, not the stored values, decides whether a part counts: Sermon has an end and a design
// here, yet both read as none and neither setter touches them.
TEST_F(SundayContentTest, WithoutACountdownPartNothingIsReadOrSent) {
  setCountdown("sermon", Countdown{CountdownEnd::after(300), "candles", std::nullopt});
  EXPECT_EQ(sunday->countdown(), std::nullopt) << "values without a layer are not read";
  EXPECT_EQ(sunday->countdownDesign(), std::nullopt);
  forget();
  sunday->setCountdown(10, 30);
  sunday->setCountdownDesign("stars");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, std::nullopt) << "the empty list clears the message line";
  EXPECT_EQ(countdownOf("sermon"), (Countdown{CountdownEnd::after(300), "candles", std::nullopt}));
}

TEST_F(SundayContentTest, TheFirstCountdownPartIsReadAndEveryOneIsSet) {
  addCountdowns();
  EXPECT_EQ(sunday->countdown(), std::nullopt) << "the first part holds no values";
  EXPECT_EQ(sunday->countdownDesign(), std::nullopt);

  forget();
  sunday->setCountdown(10, 30);
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"scene.setGraphics", "scene.setGraphics"}));
  EXPECT_EQ(said, std::nullopt);
  EXPECT_EQ(countdownOf("worship"), (Countdown{CountdownEnd::at(10, 30), std::nullopt, {}}));
  // Only the end moves, from 9:45 to 10:30; the design and backdrop that Notices already had must
  // survive. Worship had no values, so it gains a countdown with just the end.
  EXPECT_EQ(countdownOf("notices"),
            (Countdown{CountdownEnd::at(10, 30), "candles", Url("file:///pictures/backdrop.png")}));
  EXPECT_EQ(countdownOf("sermon"), (Countdown{CountdownEnd::after(300), {}, {}}))
      << "no countdown layer, never touched";
  EXPECT_EQ(sunday->countdown(), CountdownEnd::at(10, 30));

  forget();
  sunday->setCountdown(10, 30);
  EXPECT_TRUE(sent.empty()) << "nothing changes";
}

TEST_F(SundayContentTest, AnEndOutOfTheClocksRangeIsRefusedByTheReducerAndChangesNoPart) {
  addCountdowns();
  // Each row breaks one limit: an hour below 0, an hour just past 23, a huge hour, and a minute
  // just past 59 beside a valid hour. As every row is refused, the starting state holds for the
  // next one.
  const std::vector<std::pair<std::int64_t, std::int64_t>> ends{
      {-1, 0}, {24, 0}, {INT_MAX, 0}, {10, 60}};
  for (const auto& [hour, minute] : ends) {
    forget();
    sunday->setCountdown(hour, minute);
    EXPECT_EQ(said, SceneCore::sentence(SceneCore::Refusal::invalidValue)) << hour << ":" << minute;
    // The refused operation still counts as sent, hence one name and not none. Worship is tried
    // first, so its refusal ends the loop before Notices is reached.
    EXPECT_EQ(sentNames(), std::vector<std::string>{"scene.setGraphics"}) << "stopped at once";
    EXPECT_EQ(countdownOf("worship"), std::nullopt);
    EXPECT_EQ(countdownOf("notices")->ends, CountdownEnd::at(9, 45));
  }
}

TEST_F(SundayContentTest, TheDesignIsSetWhereItDiffersAndANewCountdownEndsAtTheServiceTime) {
  addCountdowns();
  forget();
  sunday->setCountdownDesign("candles");
  EXPECT_EQ(sentNames(), std::vector<std::string>{"scene.setGraphics"})
      << "Notices has that design already";
  EXPECT_EQ(countdownOf("worship"), (Countdown{CountdownEnd::at(10, 0), "candles", {}}))
      << "no service time: 10:00";
  EXPECT_EQ(sunday->countdownDesign(), "candles");

  forget();
  sunday->setCountdownDesign("candles");
  EXPECT_TRUE(sent.empty());

  // Worship is back to a layer without values. Choosing no design must still create its countdown,
  // now ending at the plan's 10:30 instead of the fallback 10:00, while Notices loses its design
  // but keeps 9:45 and its backdrop.
  setCountdown("worship", std::nullopt);
  sunday->edit([](SundayPlan& plan) { plan.start = SundayPlan::Start{1, 10, 30}; });
  sunday->setCountdownDesign(std::nullopt);
  EXPECT_EQ(countdownOf("worship"), (Countdown{CountdownEnd::at(10, 30), {}, {}}));
  EXPECT_EQ(countdownOf("notices"), (Countdown{CountdownEnd::at(9, 45), std::nullopt,
                                               Url("file:///pictures/backdrop.png")}));
}

// Unlike choosing a design, this call has no 10:00 to fall back on: without a start in the plan it
// asks for one and sends nothing.
TEST_F(SundayContentTest, TheCountdownEndsAtTheStartOnlyOnceThereIsOne) {
  addCountdowns();
  forget();
  sunday->countdownToStart();
  EXPECT_EQ(said, "Set the service time in step 1 first.");
  EXPECT_TRUE(sent.empty());

  sunday->edit([](SundayPlan& plan) { plan.start = SundayPlan::Start{1, 10, 30}; });
  sunday->countdownToStart();
  EXPECT_EQ(said, std::nullopt);
  EXPECT_EQ(countdownOf("worship")->ends, CountdownEnd::at(10, 30));
  EXPECT_EQ(countdownOf("notices")->ends, CountdownEnd::at(10, 30));
}

TEST_F(SundayContentTest, SlidesAreReadFromTheFirstSlidesPartAndSetOnEach) {
  const std::vector<Url> pages = ProgramFixtures::sermonPages();
  EXPECT_EQ(sunday->slides(), pages);
  perform(SceneOperation{SceneOperation::AddGraphicCase{GraphicKind::sermonSlides,
                                                        SceneID("notices"), LayerID("n-slides")}});
  const std::vector<Url> two{Url("file:///sermon/a.png"), Url("file:///sermon/b.png")};
  forget();
  sunday->setSlides(two);
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"scene.setGraphics", "scene.setGraphics"}));
  EXPECT_EQ(scene("notices").graphics.sermonSlides, SceneCore::SermonSlides{two});
  EXPECT_EQ(sunday->slides(), two);

  // An empty list is stored as no slides value at all, yet reads back as an empty list for as long
  // as some part has a slides layer. None is kept for a show without such a layer, which the end
  // of this test reaches by removing both.
  sunday->setSlides({});
  EXPECT_EQ(scene("sermon").graphics.sermonSlides, std::nullopt);
  EXPECT_EQ(scene("notices").graphics.sermonSlides, std::nullopt);
  EXPECT_EQ(sunday->slides(), std::vector<Url>{}) << "an empty list, not none";
  EXPECT_EQ(said, std::nullopt);

  for (const char* part : {"sermon", "notices"}) {
    // Wrapping one side in `std::string` compares the text; two plain `const char*` would be
    // compared as pointers.
    perform(SceneOperation{SceneOperation::RemoveCase{
        LayerID(part == std::string("sermon") ? "sermon-slides" : "n-slides"),
        StackID::scene(SceneID(part))}});
  }
  EXPECT_EQ(sunday->slides(), std::nullopt);
}

TEST_F(SundayContentTest, AChosenPictureIsCopiedUnderANewNameKeepingItsExtension) {
  // Only what follows the last dot is kept, in its own case, so "a.b.JPG" gives "JPG". A name
  // without an extension falls back to "png", and ".hidden" counts as one, since a leading dot
  // alone starts no extension.
  const std::vector<std::pair<std::string, std::string>> names{
      {"welcome.JPG", "JPG"}, {"noext", "png"}, {".hidden", "png"}, {"a.b.JPG", "JPG"}};
  std::optional<std::string> previous;
  for (const auto& [name, extension] : names) {
    const fs::path chosen = picture(name);
    forget();
    sunday->setThumbnail(Url::fromFilePath(chosen));
    EXPECT_EQ(said, std::nullopt) << name;
    ASSERT_TRUE(sunday->plan().thumbnail) << name;
    const fs::path copy(*sunday->plan().thumbnail);
    EXPECT_EQ(copy.parent_path(), *thumbnails);
    EXPECT_TRUE(
        std::regex_match(copy.filename().string(), std::regex("[0-9A-F-]{36}\\." + extension)))
        << copy.filename();
    EXPECT_EQ(bytesOf(copy), bytesOf(chosen));
    EXPECT_EQ(sunday->thumbnail(), Url::fromFilePath(copy));
    EXPECT_EQ(copies(), std::vector<std::string>{copy.filename().string()})
        << "the earlier copy is deleted";
    EXPECT_TRUE(fs::exists(chosen)) << "the chosen picture stays";
    previous = copy.string();
  }
  openSunday();
  EXPECT_EQ(sunday->plan().thumbnail, previous) << "saved";

  // The plan goes on naming the path; only `thumbnail()` looks at the disk, so a vanished file
  // reads as no picture without the plan being changed.
  fs::remove(*previous);
  EXPECT_EQ(sunday->thumbnail(), std::nullopt) << "deleted by hand";
  EXPECT_EQ(sunday->plan().thumbnail, previous);
}

TEST_F(SundayContentTest, APictureThatCannotBeCopiedChangesNothing) {
  // A good copy comes first, so that each failure below has a plan entry and a file it could
  // wrongly lose.
  sunday->setThumbnail(Url::fromFilePath(picture("first.png")));
  const SundayPlan plan = sunday->plan();
  const std::vector<std::string> kept = copies();
  const fs::path fifo = folder / "Pictures" / "pipe.png";
  // Opening a FIFO to read waits for a writer, and there is none here, so code that opened it
  // without checking the file type would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  struct Case {
    const char* what;
    Url picture;
  } cases[] = {
      {"missing", Url::fromFilePath(folder / "Pictures" / "missing.png")},
      {"a folder", Url::fromFilePath(folder / "Pictures")},
      {"a FIFO, which would block the read", Url::fromFilePath(fifo)},
      {"not a file", Url("https://example.org/welcome.png")},
  };
  for (const Case& row : cases) {
    forget();
    sunday->setThumbnail(row.picture);
    EXPECT_EQ(said, notCopied) << row.what;
    EXPECT_EQ(sunday->plan(), plan) << row.what;
    EXPECT_EQ(copies(), kept) << row.what;
  }

  thumbnailFiles.limit = -1;  // every write fails, as on a full disk
  forget();
  sunday->setThumbnail(Url::fromFilePath(picture("second.png")));
  EXPECT_EQ(said, notCopied);
  EXPECT_EQ(sunday->plan(), plan);
  EXPECT_EQ(copies(), kept) << "no copy and no temporary file left";
}

TEST_F(SundayContentTest, WithoutAThumbnailsFolderNothingHappens) {
  // The reset must come before `openSunday`, so that the reopened `sunday` starts without a
  // folder. The message then stays as `forget` left it: it is not even cleared.
  thumbnails.reset();
  openSunday();
  forget();
  sunday->setThumbnail(Url::fromFilePath(picture("welcome.png")));
  EXPECT_EQ(said, before);
  EXPECT_EQ(sunday->plan().thumbnail, std::nullopt);
}

// A plan file is outside input: only a copy this program made, a regular file right inside the
// thumbnails folder, is ever deleted.
TEST_F(SundayContentTest, ChoosingAPictureDeletesNoFileOutsideTheThumbnailsFolder) {
  fs::create_directories(*thumbnails);
  const fs::path outside = picture("precious.png");
  const fs::path link = *thumbnails / "link.png";
  // By its path this entry lies right inside the thumbnails folder, but it leads to the outside
  // picture. Neither the link nor its target may go.
  fs::create_symlink(outside, link);
  const fs::path folderInside = *thumbnails / "folder.png";
  fs::create_directories(folderInside);

  struct Case {
    const char* what;
    std::string path;
    // Whether `thumbnail()` gives the path back. Showing is wider than deleting: an outside file
    // or a link to one is shown, though it must survive the replacement.
    bool shown;
  } cases[] = {
      {"empty", "", false},
      {"relative", "precious.png", false},
      {"the root", "/", false},
      {"a folder in the thumbnails folder", folderInside.string(), false},
      {"a link out of the thumbnails folder", link.string(), true},
      {"a file outside", outside.string(), true},
      {"a way out through ..", (*thumbnails / ".." / ".." / "Pictures" / "precious.png").string(),
       true},
      {"missing", (*thumbnails / "gone.png").string(), false},
  };
  for (const Case& row : cases) {
    // Overwrites the path left by the previous row, so the call below finds this row's path as the
    // earlier picture to clear away.
    sunday->edit([&](SundayPlan& plan) { plan.thumbnail = row.path; });
    EXPECT_EQ(sunday->thumbnail().has_value(), row.shown) << row.what;
    sunday->setThumbnail(Url::fromFilePath(picture("welcome.png")));
    EXPECT_EQ(said, std::nullopt) << row.what;
    EXPECT_TRUE(fs::exists(outside)) << row.what;
    EXPECT_TRUE(fs::is_symlink(link)) << row.what;
    EXPECT_TRUE(fs::is_directory(folderInside)) << row.what;
    EXPECT_TRUE(fs::exists(*sunday->plan().thumbnail)) << row.what;
  }
}

// The sentence that the plan could not be saved stays, and the plan's file still names the
// previous copy, so that copy stays too.
TEST_F(SundayContentTest, AFailedPlanSaveIsSaidAndKeepsThePreviousCopy) {
  sunday->setThumbnail(Url::fromFilePath(picture("first.png")));
  const std::string first = *sunday->plan().thumbnail;
  // Saves fail only from here on, so the plan on disk already names the first copy. Deleting that
  // copy now would leave the saved plan pointing at nothing.
  failSetupSaves();
  sunday->setThumbnail(Url::fromFilePath(picture("second.png")));
  EXPECT_EQ(said, planNotSaved);
  EXPECT_NE(sunday->plan().thumbnail, first) << "memory holds the new copy";
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(*sunday->plan().thumbnail));
  letSetupSavesThrough();
  openSunday();
  EXPECT_EQ(sunday->thumbnail(), Url::fromFilePath(first)) << "what the plan's file names";
}

}  // namespace
