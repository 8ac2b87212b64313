#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Prepare/Sound/SoundPage.h"
#include "QovVovividir/Prepare/Sound/SoundStrip.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Support/InputActionsFixture.h"

// The Sound page over a church's real studio (SheetTest: real parts in a temporary folder, the
// inputs scripted), in a window of its own, with the helpers its tests share: a control found by
// its identifier, clicked as a person would, and what the studio keeps read back.
namespace SoundPageFixtures {

using QovVovividir::SoundPage;
using QovVovividir::SoundStrip;
using StreamBase::SourceID;

// The church's sources of every kind: cameras A and B, the sound desk ("mic"), an app's sound,
// a picture, a video, a web page and an NDI source.
inline Studio::SavedInputs::List everyKind() { return InputActionsFixtures::churchList(); }

class SoundPageTest : public SheetFixtures::SheetTest {
 protected:
  void TearDown() override {
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    SheetTest::TearDown();
  }

  void showPage(SoundPage::AddSource addSource = {}, QSize size = {1440, 900}) {
    page = std::make_unique<SoundPage>(*rig, std::move(addSource));
    page->resize(size);
    page->show();
    settleAll();
  }

  void settleAll() {
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
  }

  template <class T = QWidget>
  T* find(const QString& name) const {
    return page->findChild<T*>(name);
  }
  template <class T = QWidget>
  T& named(const std::string& name) const {
    T* found = find<T>(QString::fromStdString(name));
    if (found == nullptr) {
      ADD_FAILURE() << "no " << name;
      throw std::runtime_error(name);
    }
    return *found;
  }
  void click(const std::string& name) {
    QTest::mouseClick(&named<QAbstractButton>(name), Qt::LeftButton);
    settleAll();
  }
  QString text(const std::string& name) const { return named<QLabel>(name).text(); }
  bool shown(const std::string& name) const {
    const QWidget* found = find(QString::fromStdString(name));
    return found != nullptr && found->isVisibleTo(page.get());
  }
  // The strips in the order shown.
  std::vector<std::string> stripIDs() const {
    std::vector<std::string> ids;
    for (const SoundStrip* strip : page->strips()) ids.push_back(strip->source().rawValue);
    return ids;
  }
  SoundStrip& strip(const std::string& id) const {
    for (SoundStrip* each : page->strips()) {
      if (each->source().rawValue == id) return *each;
    }
    ADD_FAILURE() << "no strip " << id;
    throw std::runtime_error(id);
  }
  // The delay the engine has in force for the source: 0 when it has none.
  int delayOf(const std::string& id) const {
    const auto settings = rig->soundPage().settings(SourceID(id));
    return settings ? settings->delayMs : 0;
  }
  // Moves a slider as a person would, one value at a time through its signal.
  void slide(const std::string& name, int value) {
    named<QSlider>(name).setValue(value);
    settleAll();
  }
  std::optional<std::string> said() const { return rig->said(); }

  std::unique_ptr<SoundPage> page;
};

}  // namespace SoundPageFixtures
