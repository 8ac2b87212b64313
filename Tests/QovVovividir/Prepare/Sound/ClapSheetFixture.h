#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <optional>
#include <stdexcept>
#include <string>

#include "QovVovividir/Prepare/Sound/ClapPanel.h"
#include "QovVovividir/Prepare/Sound/ClapSheet.h"
#include "QovVovividir/Prepare/Sound/SoundPageFixture.h"

// The clap wizard over a church's real studio and its real clap check, opened from the Sound
// page's clap entry or on its own over the test's window, with the helpers its tests share.
namespace ClapSheetFixtures {

using namespace SoundPageFixtures;
using QovVovividir::ClapPanel;
using QovVovividir::ClapSheet;
using Phase = Studio::ClapCheckPhase;

class ClapSheetTest : public SoundPageTest {
 protected:
  void TearDown() override {
    delete sheet;
    SoundPageTest::TearDown();
  }

  // The front camera sends pictures; the side camera, shown in no scene and so running only
  // while something keeps it running, starts and never sends one.
  void openChurch(Studio::SavedInputs::List inputs = everyKind()) {
    maker->healths.insert_or_assign(SourceID("camA"), StreamBase::InputHealth::receiving());
    maker->healths.insert_or_assign(SourceID("camB"), StreamBase::InputHealth::starting());
    open(std::move(inputs));
  }
  // The wizard of the sound desk's clap entry, as the operator opens it, on the page shown
  // (shown now if it is not yet).
  ClapSheet& openFromThePage() {
    if (!page) showPage();
    click("sound.mic.clap");
    auto* panel = named<QWidget>("sound.mic.clap").parentWidget();
    ClapSheet* opened = static_cast<ClapPanel*>(panel)->sheet();
    if (opened == nullptr) throw std::runtime_error("no clap sheet");
    return *opened;
  }
  // The wizard alone, over the test's window.
  ClapSheet& openAlone(const std::string& source) {
    sheet = new ClapSheet(*rig, SourceID(source), [this] { ++closed; }, &window);
    sheet->open();
    settleAll();
    return *sheet;
  }

  template <class T = QWidget>
  static T& in(ClapSheet& wizard, const char* name) {
    T* found = wizard.findChild<T*>(QString::fromUtf8(name));
    if (found == nullptr) throw std::runtime_error(name);
    return *found;
  }
  static bool showing(ClapSheet& wizard, const char* name) {
    const QWidget* found = wizard.findChild<QWidget*>(QString::fromUtf8(name));
    return found != nullptr && found->isVisibleTo(&wizard);
  }
  void press(ClapSheet& wizard, const char* name) {
    QTest::mouseClick(&in<QAbstractButton>(wizard, name), Qt::LeftButton);
    settleAll();
  }
  // The studio's clock and Qt's events go on together.
  void wait(double seconds) {
    for (double gone = 0; gone < seconds - 1e-9; gone += 0.05) {
      main.advance(0.05);
      settle();
    }
  }
  Phase::Case phase() const { return rig->soundPage().clap().phase().kind(); }
  bool running(const char* id) const { return rig->inputs().isRunning(SourceID(id)); }

  ClapSheet* sheet = nullptr;
};

}  // namespace ClapSheetFixtures
