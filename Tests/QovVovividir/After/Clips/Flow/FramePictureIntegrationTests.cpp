// The still of a recording over files made by ffmpeg, read on the views' own worker, and the
// clip flow's helpers over a real after board scanning a test folder of recordings.
#include "QovVovividir/After/Clips/Flow/FramePicture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/Grabs.h"
#include "RecordingMedia/RecordingFixtures.h"
#include "SenderRig.h"
#include "Studio/After/AfterBoard.h"
#include "Studio/After/ClipsFlow.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::FramePicture;
namespace Helpers = QovVovividir::ClipsFlowViews;

// An upper limit, not a fixed delay: the wait ends as soon as the view stops loading, so the full
// 20 s passes just when a read hangs.
constexpr int loadMilliseconds = 20'000;
// Magenta fails both colour checks below, as its red and blue are both 255, so ground showing
// through cannot pass for a frame.
const QColor ground(255, 0, 255);

// `seconds` of one colour, as the recorder writes it but at a small size unless asked.
void makeColour(const fs::path& file, const std::string& colour, double seconds,
                const std::string& size = "320x180") {
  // At 30 frames a second, "-g 60" puts key frames at most 2 s apart, and "-bf 0" leaves out
  // B-frames.
  RecordingMediaTests::makeMedia(
      file,
      "-f lavfi -i color=c=" + colour + ":size=" + size + ":rate=30 -t " + std::to_string(seconds),
      "-c:v libx264 -preset ultrafast -bf 0 -g 60");
}

// The limits are wide because encoding and scaling shift a pure colour a little.
bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }
bool isBlue(QRgb pixel) { return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60; }

// True means that loading has ended, not that a frame came: a failed read or a view with nothing
// to load also gives true. Callers therefore check picture() as well.
bool waitForFrame(const FramePicture& view) {
  return QTest::qWaitFor([&view] { return !view.isLoading(); }, loadMilliseconds);
}

// A ground of its own colour, so that the grab shows where the 16:9 area and its corners lie.
struct Host {
  explicit Host(QSize size) {
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, ground);
    widget.setPalette(palette);
    widget.resize(size);
  }
  // The widget owns the view. A view added before the widget is shown appears with it; one added
  // later stays hidden, and so reads nothing, until its own show().
  FramePicture* add(std::optional<fs::path> file, double seconds, double radius) {
    auto* view = new FramePicture(std::move(file), seconds, radius, &widget);
    place(*view);
    return view;
  }
  // The view gets the whole widget, whatever its shape, and has to place the 16:9 area inside by
  // itself.
  void place(FramePicture& view) const { view.setGeometry(widget.rect()); }
  QWidget widget;
};

// The recordings are made once for the suite because encoding is slow. The tests share them, so a
// test must not change or delete one.
class FramePictureOnRecordings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = std::make_unique<TestSupport::TemporaryFolder>();
    // Larger than the 640 pixels a still may be wide, so that the reduction shows, and long enough
    // to hold the latest time asked of it, 10.6 s.
    makeColour(red(), "red", 12, "1280x720");
    makeColour(blue(), "blue", 4);
    // 4:3, with a green band along the top that covering a 16:9 area cuts away.
    RecordingMediaTests::makeMedia(banded(),
                                   "-f lavfi -i color=c=red:size=640x480:rate=30,"
                                   "drawbox=x=0:y=0:w=640:h=40:color=green:t=fill -t 2",
                                   "-c:v libx264 -preset ultrafast -bf 0");
    RecordingMediaTests::writeText(text(), "not a recording\n");
    // Has to come after the red file is made, as it takes that file's size and the first third of
    // its bytes.
    RecordingMediaTests::truncatedCopy(red(), cutShort(), fs::file_size(red()) / 3);
  }
  static void TearDownTestSuite() { folder.reset(); }

  // These paths go through the shared folder pointer, so they hold just between the suite's set-up
  // and tear-down.
  static fs::path red() { return folder->path() / "red.mp4"; }
  static fs::path blue() { return folder->path() / "blue.mp4"; }
  static fs::path banded() { return folder->path() / "banded.mp4"; }
  static fs::path text() { return folder->path() / "notes.mp4"; }
  static fs::path cutShort() { return folder->path() / "cut short.mp4"; }

  static inline std::unique_ptr<TestSupport::TemporaryFolder> folder;
};

TEST_F(FramePictureOnRecordings, TheFrameFillsTheRoundedAreaOnceShownAndGoesWithTheFile) {
  Host host({400, 300});
  FramePicture* view = host.add(red(), 5, 10);
  EXPECT_EQ(view->accessibleName(), "Frame from the recording");
  // 16:9 of the width: 400 × 9 / 16 = 225.
  EXPECT_EQ(view->heightForWidth(400), 225);
  EXPECT_FALSE(view->isLoading()) << "nothing is read before the view is shown";

  host.widget.show();
  // Checked with no events run in between: showing the view starts the read at once.
  EXPECT_TRUE(view->isLoading());
  ASSERT_TRUE(waitForFrame(*view));
  ASSERT_FALSE(view->picture().isNull());
  // The 1280 × 720 recording is halved; the 640 × 480 one further down is already narrow enough
  // and keeps its size.
  EXPECT_EQ(view->picture().size(), QSize(640, 360)) << "at most 640 pixels wide";

  // The area is 400 × 225 in the middle of 400 × 300; the 4:3 frame covers it as 400 × 300.
  view->setFrame(banded(), 1);
  ASSERT_TRUE(waitForFrame(*view));
  EXPECT_EQ(view->picture().size(), QSize(640, 480));
  const QImage still = ViewTests::savedGrab(host.widget, "After/Player", "still loaded");
  EXPECT_TRUE(isRed(still.pixel(200, 150)));
  // A frame fitted inside the area instead of covering it would be 300 wide and leave 50 bare
  // pixels on either side.
  EXPECT_TRUE(isRed(still.pixel(3, 150))) << "filled to the sides";
  // The area begins at (300 - 225) / 2 = 37.5. The green band, 40 of 480 rows, shrinks to 25 of
  // 300 and so lies wholly in the part cut away.
  EXPECT_TRUE(isRed(still.pixel(200, 40))) << "the top band cut away";
  EXPECT_EQ(still.pixel(200, 30), ground.rgb()) << "above the area";
  // Row 38 is inside the area, but its first pixel lies outside the curve of radius 10.
  EXPECT_EQ(still.pixel(0, 38), ground.rgb()) << "a rounded corner";

  view->setFrame(std::nullopt, 5);
  EXPECT_TRUE(view->picture().isNull()) << "cleared at once";
  EXPECT_FALSE(view->isLoading());
  const QImage plain = ViewTests::savedGrab(host.widget, "After/Player", "plain area");
  EXPECT_EQ(plain.pixel(200, 150), QovVovividir::Theme::control().rgb());
  EXPECT_EQ(plain.pixel(200, 30), ground.rgb());
}

// The key is the path, a space and the count of half seconds with the remainder dropped: 10.4 s is
// 20.8 halves and gives 20, while 10.6 s is 21.2 and gives 21. Times that are not finite count as
// 0, and huge ones stop at 2^62 either way, so the count fits a 64-bit integer.
TEST_F(FramePictureOnRecordings, KeysCountWholeHalfSeconds) {
  const fs::path file = "/recordings/Sunday.mp4";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    std::optional<fs::path> file;
    double seconds;
    std::string key;
  } cases[] = {
      {file, 10.1, "/recordings/Sunday.mp4 20"},
      {file, 10.4, "/recordings/Sunday.mp4 20"},
      {file, 10.6, "/recordings/Sunday.mp4 21"},
      {file, 0, "/recordings/Sunday.mp4 0"},
      {std::nullopt, 1, " 2"},
      {file, nan, "/recordings/Sunday.mp4 0"},
      {file, infinity, "/recordings/Sunday.mp4 0"},
      {file, -infinity, "/recordings/Sunday.mp4 0"},
      {file, 1e300, "/recordings/Sunday.mp4 4611686018427387904"},
      {file, -1e300, "/recordings/Sunday.mp4 -4611686018427387904"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(FramePicture::keyOf(c.file, c.seconds), c.key);
    // The path need not exist, as a view that is not shown reads nothing.
    EXPECT_EQ(FramePicture(c.file, c.seconds, 0).key(), c.key);
  }
}

TEST_F(FramePictureOnRecordings, ATimeInTheSameHalfSecondReadsNothingAgain) {
  Host host({320, 180});
  FramePicture* view = host.add(red(), 10.1, 6);
  host.widget.show();
  ASSERT_TRUE(waitForFrame(*view));
  ASSERT_FALSE(view->picture().isNull());

  // Both 10.1 s and 10.4 s have the count 20, so the key is unchanged and the frame already held
  // serves.
  view->setFrame(red(), 10.4);
  EXPECT_FALSE(view->isLoading());
  EXPECT_EQ(view->key(), FramePicture::keyOf(red(), 10.1));

  view->setFrame(red(), 10.6);
  // 10.6 s has the count 21, a new key, so a read starts at once.
  EXPECT_TRUE(view->isLoading());
  EXPECT_FALSE(view->picture().isNull()) << "the frame shown stays while the next is read";
  ASSERT_TRUE(waitForFrame(*view));
  EXPECT_TRUE(isRed(view->picture().pixel(10, 10)));
}

TEST_F(FramePictureOnRecordings, AReadGivenUpNeverShows) {
  // Every still is read on one queue, in order: once the witness has its frame, the reads
  // asked for before it have ended and their answers have come back.
  auto witnessed = [](Host& host) {
    // Blue, so that a late answer from one of the red reads could not be taken for the witness's
    // own frame.
    FramePicture* witness = host.add(blue(), 1, 0);
    witness->show();
    ASSERT_TRUE(waitForFrame(*witness));
    ASSERT_TRUE(isBlue(witness->picture().pixel(5, 5)));
    // Runs whatever is still queued for the main thread, so that a stray answer would land before
    // the caller looks.
    QApplication::processEvents();
    delete witness;
  };

  Host host({320, 180});
  FramePicture* cleared = host.add(red(), 5, 0);
  FramePicture* hidden = host.add(red(), 6, 0);
  // Without a parent the pointer is its sole owner, and it is a window of its own that needs its
  // own show().
  auto gone = std::make_unique<FramePicture>(red(), 7, 0);
  host.widget.show();
  gone->show();
  // No events run between showing the views and these three steps, so the reads are given up in
  // three ways before an answer can be handled: the file cleared, the view hidden, the view
  // destroyed.
  cleared->setFrame(std::nullopt, 5);
  hidden->hide();
  gone.reset();
  witnessed(host);
  EXPECT_TRUE(cleared->picture().isNull());
  EXPECT_TRUE(hidden->picture().isNull());
  // Hiding also ends the loading state, otherwise a wait on this view would last until the time
  // limit.
  EXPECT_FALSE(hidden->isLoading());

  // Shown again, the hidden view reads its frame anew.
  hidden->show();
  EXPECT_TRUE(hidden->isLoading());
  ASSERT_TRUE(waitForFrame(*hidden));
  EXPECT_TRUE(isRed(hidden->picture().pixel(5, 5)));

  // A new file while the first is read: only the new file's frame shows.
  FramePicture* moved = host.add(red(), 5, 0);
  moved->show();
  moved->setFrame(blue(), 1);
  ASSERT_TRUE(waitForFrame(*moved));
  // The frame is already in place here; the second witness gives the abandoned red read its chance
  // to overwrite it.
  witnessed(host);
  EXPECT_TRUE(isBlue(moved->picture().pixel(5, 5)));
}

TEST_F(FramePictureOnRecordings, AFileWithoutAFrameThereLeavesThePlainArea) {
  // Each row fails differently: no video in the file, a file missing its later bytes, no file, not
  // a file, and a time of 60 s in a recording of 4 s.
  const struct {
    std::string what;
    fs::path file;
    double seconds;
  } cases[] = {
      {"a text file", text(), 1},
      {"a recording cut short", cutShort(), 5},
      {"a missing file", folder->path() / "gone.mp4", 1},
      {"a folder", folder->path(), 1},
      {"past the end", blue(), 60},
  };
  Host host({320, 180});
  FramePicture* view = host.add(red(), 2, 0);
  host.widget.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row starts from a red frame that is really there, so an empty picture at the end
    // proves that the failed read removed it.
    view->setFrame(red(), 2);
    ASSERT_TRUE(waitForFrame(*view));
    ASSERT_FALSE(view->picture().isNull());
    view->setFrame(c.file, c.seconds);
    // A failed read must end the loading too, or this wait would run out.
    ASSERT_TRUE(waitForFrame(*view));
    EXPECT_TRUE(view->picture().isNull());
  }
}

// A real after board over recordings in the test's folder, its scan and measuring run by the
// test, under a clip flow over the sender rig, signed in to "Grace" (c1) and "Hope" (c2).
class FramePictureFlowHelpers : public ::testing::Test, public ClipFlowTests::SenderRig {
 protected:
  // The recordings folder exists by now, because the board's initialiser below creates it before
  // the board is made.
  void SetUp() override {
    makeColour(morning, "red", 12);
    makeColour(morningPart2, "blue", 4);
    // A text file under a recording's name gives a part that is listed but whose length cannot be
    // measured.
    RecordingMediaTests::writeText(evening, "not a recording\n");
    makeColour(eveningPart2, "blue", 4);
    RecordingMediaTests::writeText(noon, "not a recording\n");
    board->refresh();
    // Work done for the board may post to the main queue, and the main queue may ask for more
    // work, so the two take turns until the main queue is idle and no work is left.
    do {
      main.runUntilIdle();
    } while (boardWork->runOne());
    // Five files make three services, since a "part 2" file joins the service of its first part.
    ASSERT_EQ(board->services->size(), 3u);
  }
  void TearDown() override { boardWork->drop(); }

  // Gives a copy. An unknown id marks the test as failed and yields an empty service, so the
  // caller still runs on.
  Studio::RecordedService listed(const std::string& id) const {
    for (const auto& service : board->services.get()) {
      if (service.id == id) return service;
    }
    ADD_FAILURE() << id << " is not listed";
    return {};
  }

  // The order of these members matters: the board's initialiser uses the paths and the work queue,
  // and the flow uses the board.
  fs::path recordings = folder / "Recordings";
  // A service's id is the file name of its first part without the extension, which is how the
  // tests look it up.
  fs::path morning = recordings / "Morning 2024-03-10 10.30.00.mp4";
  fs::path morningPart2 = recordings / "Morning 2024-03-10 10.30.00 part 2.mp4";
  fs::path evening = recordings / "Evening 2024-03-10 18.00.00.mp4";
  fs::path eveningPart2 = recordings / "Evening 2024-03-10 18.00.00 part 2.mp4";
  fs::path noon = recordings / "Noon 2024-03-10 12.00.00.mp4";
  std::shared_ptr<ClipFlowTests::HeldQueue> boardWork =
      std::make_shared<ClipFlowTests::HeldQueue>();
  std::shared_ptr<Studio::AfterBoard> board = Studio::AfterBoard::make(main, [this] {
    fs::create_directories(recordings);
    Studio::AfterBoard::Setup setup;
    setup.recordings = recordings;
    setup.logs = folder / "Logs";
    setup.inProgress = [] { return std::set<fs::path>{}; };
    // One held queue stands in for all three workers, so scanning and measuring wait until SetUp
    // runs them, in a known order.
    setup.workers = {boardWork, boardWork, boardWork};
    setup.timeZone = "UTC";
    return setup;
  }());
  std::shared_ptr<Studio::ClipsFlow> flow = Studio::ClipsFlow::make(main, sender, board);
};

TEST_F(FramePictureFlowHelpers, TheStillIsTheMiddleOfTheLongestPart) {
  const auto& measured = board->lengths.get();
  // The at() calls below would throw for a length that was not measured.
  ASSERT_TRUE(measured.contains(morning) && measured.contains(eveningPart2));
  const struct {
    std::string id;
    std::optional<fs::path> file;
    double seconds;
  } cases[] = {
      {"Morning 2024-03-10 10.30.00", morning, measured.at(morning) / 2},
      // Of a first part whose length is unknown and a measured second, the second.
      {"Evening 2024-03-10 18.00.00", eveningPart2, measured.at(eveningPart2) / 2},
      // No length known: the first part, at 1 s.
      {"Noon 2024-03-10 12.00.00", noon, 1},
  };
  QWidget host;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const FramePicture* still = Helpers::picture(*flow, listed(c.id), 6, &host);
    // Comparing keys tells file and time without showing the view. Morning's parts last about 12 s
    // and 4 s, so its still is the first part at about 6 s.
    EXPECT_EQ(still->key(), FramePicture::keyOf(c.file, c.seconds));
    EXPECT_EQ(still->parentWidget(), &host);
  }
  // A service without parts has no file and falls back to 1 s, two half seconds, hence the empty
  // path and the count 2.
  EXPECT_EQ(Helpers::picture(*flow, Studio::RecordedService{}, 6, &host)->key(), " 2");

  Host shown({320, 180});
  FramePicture* still =
      Helpers::picture(*flow, listed("Morning 2024-03-10 10.30.00"), 6, &shown.widget);
  shown.place(*still);
  shown.widget.show();
  ASSERT_TRUE(waitForFrame(*still));
  // Red is the first part; the shorter second part is blue, so the colour proves which file was
  // read.
  EXPECT_TRUE(isRed(still->picture().pixel(5, 5)));
}

TEST_F(FramePictureFlowHelpers, TheServiceOfAFileFollowsSymbolicLinks) {
  const fs::path elsewhere = folder / "Elsewhere";
  fs::create_directories(elsewhere);
  // The link has another name than the recording, so matching by file name would not find the
  // service.
  fs::create_symlink(morningPart2, elsewhere / "sermon.mp4");
  fs::create_directory_symlink(recordings, elsewhere / "linked");

  const struct {
    std::string what;
    std::optional<fs::path> file;
    std::optional<std::string> id;
  } cases[] = {
      {"a linked file", elsewhere / "sermon.mp4", "Morning 2024-03-10 10.30.00"},
      {"through a linked folder", elsewhere / "linked" / evening.filename(),
       "Evening 2024-03-10 18.00.00"},
      {"a roundabout path", recordings / ".." / "Recordings" / noon.filename(),
       "Noon 2024-03-10 12.00.00"},
      {"a file of no service", elsewhere / "other.mp4", std::nullopt},
      {"no file", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto found = Helpers::service(*flow, c.file);
    // The ids are compared as optionals, so that "no service found" matches a row that expects
    // none.
    EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.id);
  }
}

// The name in the clip service's answer wins even over another chosen church; next comes the
// chosen church's name in the signed-in list; an id not in that list, such as "c9", or no choice
// gives the general words.
TEST_F(FramePictureFlowHelpers, TheChurchNameComesFromTheClipServiceFirst) {
  const struct {
    std::optional<std::string> answered;
    std::optional<std::string> chosen;
    std::string name;
  } cases[] = {
      {"Grace Downtown", "c2", "Grace Downtown"},
      {std::nullopt, "c2", "Hope"},
      {std::nullopt, "c9", "your church"},
      {std::nullopt, std::nullopt, "your church"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set in every row, also to nothing, so that the answer of the row before does not linger.
    flow->precheck.set(c.answered ? std::optional(Pellora::Precheck{"ready", *c.answered})
                                  : std::nullopt);
    sender->churchID.set(c.chosen);
    EXPECT_EQ(Helpers::churchName(*flow), c.name);
  }
}

TEST_F(FramePictureFlowHelpers, TheLengthIsKnownOnlyWhenEveryPartsIs) {
  const auto& measured = board->lengths.get();
  const auto morningLength = Helpers::length(*flow, listed("Morning 2024-03-10 10.30.00"));
  ASSERT_TRUE(morningLength);
  EXPECT_DOUBLE_EQ(*morningLength, measured.at(morning) + measured.at(morningPart2));
  // Measured lengths can differ slightly from the 12 s and 4 s asked of the encoder.
  EXPECT_NEAR(*morningLength, 16, 0.25);
  // The second part is measured, but a sum without the first would be too short, so there is no
  // length at all.
  EXPECT_EQ(Helpers::length(*flow, listed("Evening 2024-03-10 18.00.00")), std::nullopt);
  EXPECT_EQ(Helpers::length(*flow, listed("Noon 2024-03-10 12.00.00")), std::nullopt);
  // With no parts none is unknown, so the sum is a known 0 and not an absent length.
  EXPECT_EQ(Helpers::length(*flow, Studio::RecordedService{}), 0);
}

}  // namespace
