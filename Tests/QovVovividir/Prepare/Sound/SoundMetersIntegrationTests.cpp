// The Sound page's meters over a real sound engine: an NDI source's tone, sent through the
// stand-in NDI runtime and mixed by the studio, read once a tick for every strip.
#include <gtest/gtest.h>

#include <QApplication>

#include <chrono>
#include <memory>
#include <thread>

#include "QovVovividir/Kit/Rows/SoundScale.h"
#include "QovVovividir/Layers/Media/NDIRigFixture.h"
#include "QovVovividir/Prepare/Sound/SoundMasterStrip.h"
#include "QovVovividir/Prepare/Sound/SoundMeter.h"
#include "QovVovividir/Prepare/Sound/SoundPage.h"
#include "QovVovividir/Prepare/Sound/SoundStrip.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::SoundMeter;
using QovVovividir::SoundPage;
using QovVovividir::SoundStrip;

class SoundMetersTest : public ViewTests::NDIRigTest {
 protected:
  void TearDown() override {
    page.reset();
    NDIRigTest::TearDown();
  }

  void showPage() {
    page = std::make_unique<SoundPage>(*rig, SoundPage::AddSource{});
    page->resize(1440, 900);
    page->show();
    QApplication::processEvents();
  }
  SoundMeter& hallMeter() const {
    for (SoundStrip* strip : page->strips()) {
      if (strip->source().rawValue == "hall") return strip->meter();
    }
    throw std::runtime_error("no hall strip");
  }
  // Real time and the studio's clock go on together, without sound from the hall.
  void quiet(double seconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      main.advance(0.01);
      QApplication::processEvents();
    }
  }

  std::unique_ptr<SoundPage> page;
};

TEST_F(SoundMetersTest, AToneFillsItsStripsMeterAtTheNextTickAndSilenceFallsTwentyDecibelsASecond) {
  runHall();
  showPage();
  SoundMeter& meter = hallMeter();
  EXPECT_EQ(meter.fraction(), 0);
  // −6 dBFS reads 0.90 of the meter.
  EXPECT_TRUE(playTone(0.5f, [&] { return std::abs(meter.fraction() - 0.8997) < 0.02; }))
      << meter.fraction();
  EXPECT_FALSE(SoundMeter::clips(meter.fraction()));
  EXPECT_NEAR(page->master().meter().fraction(),
              QovVovividir::SoundScale::meterFraction(rig->soundPage().masterMeter()), 0.05)
      << "the master shows the program's reading";
  ViewTests::saveGrab(*page, "Sound", "meter-half");
  EXPECT_TRUE(playTone(1.0f, [&] { return SoundMeter::clips(meter.fraction()); }))
      << meter.fraction();
  ViewTests::saveGrab(*page, "Sound", "meter-full");

  // A second of silence: the reading falls by 20 dB, a third of the meter.
  const double loud = meter.fraction();
  quiet(1.0);
  EXPECT_NEAR(meter.fraction(), loud - 20.0 / 60, 0.08) << meter.fraction();
}

TEST_F(SoundMetersTest, AHiddenPageReadsNoMetersUntilItIsShownAgain) {
  runHall();
  showPage();
  SoundMeter& meter = hallMeter();
  page->hide();
  const auto heard = [&] { return rig->soundPage().meter(RigFixtures::SourceID("hall")).value_or(0); };
  ASSERT_TRUE(playTone(0.5f, [&] { return heard() > 0.45f; })) << heard();
  EXPECT_EQ(meter.fraction(), 0) << "no tick reads the meters while hidden";
  page->show();
  EXPECT_TRUE(playTone(0.5f, [&] { return meter.fraction() > 0.85; })) << meter.fraction();
}

}  // namespace
