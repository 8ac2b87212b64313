// The real LibreOffice making pages of hostile decks dropped on the PowerPoint kind: the step
// shows its progress line the whole time, and the window's own clock keeps its beat, since
// the work runs off the main thread.
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

#include "../AddChooseStepFilesFixture.h"
#include "Support/Documents/HostileDecks.h"

namespace {

using AddChooseStepFilesFixtures::AddChooseStepFilesTest;
using QovVovividir::AddKind;
using QovVovividir::SlideConverter;

constexpr int tickMilliseconds = 50;
constexpr int mostLate = 100;

class AddChooseStepLibreOfficeTest : public AddChooseStepFilesTest {
 protected:
  // The committed three-slide deck saved by LibreOffice as a PowerPoint file.
  std::filesystem::path baseDeck() {
    const std::optional<SlideConverter::Engine> found = SlideConverter::installed("deck.pptx");
    EXPECT_TRUE(found) << "LibreOffice is installed";
    if (!found) return {};
    const auto soffice = std::get<SlideConverter::Engine::LibreOffice>(found->value).soffice;
    const std::filesystem::path out = folder / "base";
    EXPECT_EQ(
        TestSupport::runTool(
            {soffice.string(), "-env:UserInstallation=file://" + (folder / "profile").string(),
             "--headless", "--convert-to", "pptx", "--outdir", out.string(), TESSARY_THREE_SLIDES}),
        0);
    return out / "three-slides.pptx";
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

}  // namespace
