// The real LibreOffice making pages of hostile decks dropped on the PowerPoint kind: the step
// shows its progress line the whole time, and the window's own clock keeps its beat, since
// the work runs off the main thread.
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "QovVovividir/Prepare/AddSource/Choose/AddChooseStepFilesFixture.h"
#include "QovVovividir/Slides/SlideFiles.h"
#include "Support/Documents/HostileDecks.h"
#include "Support/ProcessGroups.h"
#include "Support/ScopedVariables.h"

namespace {

using AddChooseStepFilesFixtures::AddChooseStepFilesTest;
using QovVovividir::AddKind;
using QovVovividir::SlideConverter;

constexpr int tickMilliseconds = 50;
constexpr int mostLate = 100;

class AddChooseStepLibreOfficeTest : public AddChooseStepFilesTest {
 protected:
  // LibreOffice's program as the converter finds it.
  static std::filesystem::path soffice() {
    const std::optional<SlideConverter::Engine> found = SlideConverter::installed("deck.pptx");
    EXPECT_TRUE(found) << "LibreOffice is installed";
    if (!found) return {};
    return std::get<SlideConverter::Engine::LibreOffice>(found->value).soffice;
  }

  // The committed three-slide deck saved by LibreOffice in that format ("pptx", "ppt", "odp").
  std::filesystem::path baseDeck(const std::string& format = "pptx") {
    const std::filesystem::path program = soffice();
    if (program.empty()) return {};
    const std::filesystem::path out = folder / ("base-" + format);
    EXPECT_EQ(
        TestSupport::runTool(
            {program.string(),
             "-env:UserInstallation=file://" + (folder / ("profile-" + format)).string(),
             "--headless", "--convert-to", format, "--outdir", out.string(), TESSARY_THREE_SLIDES}),
        0);
    return out / ("three-slides." + format);
  }

  // Drops the deck and runs the window until its make ended, a 50 ms timer ticking all along;
  // the latest any tick came, in milliseconds.
  qint64 dropAndWait(const std::filesystem::path& deck) {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 latest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      latest = std::max(latest, now - last - tickMilliseconds);
      last = now;
    });
    EXPECT_TRUE(drop({deck}));
    EXPECT_TRUE(step() != nullptr && step()->converting());
    EXPECT_TRUE(showsMaking());
    clock.start();
    tick.start(tickMilliseconds);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(6);
    bool sawLine = true;
    while (step() != nullptr && step()->converting() &&
           std::chrono::steady_clock::now() < deadline) {
      main.runUntilIdle();
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      sawLine = sawLine && (step() == nullptr || !step()->converting() || showsMaking());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    tick.stop();
    settle();
    EXPECT_TRUE(sawLine) << "the progress line showed until the make ended";
    EXPECT_FALSE(showsMaking());
    return latest;
  }
};

// A deck that inflates to a gibibyte becomes its three pages; one of ten thousand slides ends
// in the converter's sentence. Neither holds up the window.
TEST_F(AddChooseStepLibreOfficeTest, HostileDecksNeverHoldUpTheWindow) {
  openChurch();
  const std::filesystem::path base = baseDeck();
  ASSERT_FALSE(base.empty());
  const std::filesystem::path inflating = folder / "inflating.pptx";
  TestSupport::writeInflatingDeck(base, inflating, std::uint64_t{1} << 30);
  const std::filesystem::path many = folder / "ten thousand.pptx";
  TestSupport::writeManySlidesDeck(base, many, 10'000 - 3);

  openOn(AddKind::powerPoint);
  EXPECT_LE(dropAndWait(inflating), mostLate);
  ASSERT_TRUE(chosenCount(1));
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"inflating"}));

  EXPECT_LE(dropAndWait(many), mostLate);
  EXPECT_NE(problemText(), "(none)");
  EXPECT_EQ(wizard().chosen().size(), 1U);
  EXPECT_EQ(pageFiles().size(), 1U) << "the failed make left nothing";
}

// Every presentation format LibreOffice writes, dropped on the PowerPoint kind, becomes a source
// of its three pages.
TEST_F(AddChooseStepLibreOfficeTest, EachPresentationFormatBecomesItsPages) {
  openChurch();
  openOn(AddKind::powerPoint);
  const std::vector<std::string> formats{"pptx", "ppt", "odp"};
  for (const std::string& format : formats) {
    SCOPED_TRACE(format);
    const std::filesystem::path deck = folder / ("Sermon " + format + "." + format);
    std::filesystem::copy_file(baseDeck(format), deck);
    dropAndWait(deck);
    EXPECT_EQ(problemText(), "(none)");
  }
  ASSERT_TRUE(chosenCount(3));
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Sermon pptx", "Sermon ppt", "Sermon odp"}));
  for (const Studio::SourceChoice& choice : wizard().chosen()) {
    const auto pages = choice.file()->filePath();
    ASSERT_TRUE(pages);
    EXPECT_EQ(QovVovividir::SlideFiles::pageCount(*pages), 3) << choice.name;
  }
}

// Cancelling the wizard while LibreOffice works on a deck kills it with every process it
// started, and leaves neither its working folder nor a page file behind.
TEST_F(AddChooseStepLibreOfficeTest, CancellingStopsLibreOfficeAndLeavesNothing) {
  openChurch();
  const std::filesystem::path base = baseDeck();
  ASSERT_FALSE(base.empty());
  const std::filesystem::path many = folder / "ten thousand.pptx";
  TestSupport::writeManySlidesDeck(base, many, 10'000 - 3);
  // LibreOffice behind a script that writes down its process group (`exec` keeps the script's
  // process, the group's leader), with a temporary folder of the test's own.
  const std::filesystem::path temporary = folder / "tmp";
  std::filesystem::create_directories(temporary);
  const TestSupport::ScopedVariables variables{{{"TMPDIR", temporary.string()}}};
  const std::filesystem::path recorder = folder / "recording-soffice";
  const std::filesystem::path group = folder / "group";
  std::ofstream(recorder) << "#!/bin/sh\necho $$ > '" << group.string() << "'\nexec '"
                          << soffice().string() << "' \"$@\"\n";
  std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
  tools().converter.engine = [recorder](const std::filesystem::path&) {
    return std::optional(SlideConverter::Engine::libreOffice(recorder));
  };

  openOn(AddKind::powerPoint);
  EXPECT_TRUE(drop({many}));
  pid_t leader = 0;
  ASSERT_TRUE(settledUntil([&] {
    std::ifstream(group) >> leader;
    return leader > 0 && TestSupport::groupIsRunning(leader);
  }));
  click("addsource.cancel");
  EXPECT_TRUE(TestSupport::groupEnds(leader)) << "LibreOffice was stopped";
  ASSERT_TRUE(slidesDone());
  EXPECT_TRUE(pageFiles().empty());
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(temporary)) left.push_back(entry);
  EXPECT_TRUE(left.empty()) << "no working folder stays";
}

}  // namespace
