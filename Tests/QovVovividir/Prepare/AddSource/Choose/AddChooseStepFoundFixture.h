#pragma once

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "AddChooseStepFixture.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

// The found-sources page of the real step, and what its tests read of it.
namespace AddChooseStepFoundFixtures {

using AddChooseStepFixtures::AddChooseStepTest;
using QovVovividir::AddChooseStep;
using QovVovividir::AddKind;

inline InputKit::DeviceInfo cameraDevice(const std::string& id, const std::string& name) {
  return {id, name, InputKit::DeviceKind::camera, true, 0};
}
inline InputKit::DeviceInfo soundDevice(const std::string& id, const std::string& name) {
  return {id, name, InputKit::DeviceKind::sound, true, 2};
}

class GatedDevices;

class AddChooseStepFoundTest : public AddChooseStepTest {
 protected:
  // The steps' looks list these devices at the gate the test keeps, open for now.
  std::shared_ptr<GatedDevices> gatedLooks(std::vector<InputKit::DeviceInfo> listed);

  // Waits until the step's look has answered.
  bool looked() {
    const bool answered = settledUntil([&] {
      settle();
      return step() != nullptr && !step()->looking();
    });
    settleDeleted();
    return answered;
  }
  // The pages the step built again are gone, as they are once the app's loop goes round.
  void settleDeleted() {
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void clickNow(const char* name) {
    click(name);
    settleDeleted();
  }

  // Opens the wizard on the kind and waits for its first look.
  void openLooked(AddKind kind, SourcesAddSheetFixtures::Opening opening = {}) {
    openOn(kind, std::move(opening));
    ASSERT_NE(step(), nullptr);
    ASSERT_TRUE(looked());
  }

  std::vector<std::string> foundNames() const {
    std::vector<std::string> names;
    for (const Studio::SourceChoice& choice : step()->found()) names.push_back(choice.name);
    return names;
  }

  QAbstractButton* row(const std::string& name) const {
    return shown<QAbstractButton>(("addsource.choice." + name).c_str());
  }
  void press(const std::string& name) {
    QAbstractButton* pressed = row(name);
    ASSERT_NE(pressed, nullptr) << name;
    QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->rect().center());
    settleDeleted();
  }
  bool picked(const std::string& name) const {
    QAbstractButton* shownRow = row(name);
    return shownRow != nullptr && shownRow->findChild<QWidget*>("addsource.picked") != nullptr;
  }

  // The visible widgets of that class on the step. The views' classes have no meta-object of
  // their own, so `findChildren` cannot tell them apart.
  template <class T>
  std::vector<T*> parts() const {
    std::vector<T*> found;
    if (step() == nullptr) return found;
    for (QWidget* each : step()->findChildren<QWidget*>()) {
      if (auto* part = dynamic_cast<T*>(each); part != nullptr && each->isVisible()) {
        found.push_back(part);
      }
    }
    return found;
  }
  template <class T>
  T* part() const {
    const std::vector<T*> found = parts<T>();
    return found.empty() ? nullptr : found.front();
  }

  // Whether a line of text on the step reads exactly so (a header's title in its capitals).
  bool reads(const QString& words) const {
    if (step() == nullptr) return false;
    for (auto* line : parts<QovVovividir::WrappedText>()) {
      if (line->text() == words) return true;
    }
    return topOf(words) >= 0;
  }

  // Top of the visible header title or one-line text that reads so, on the step; -1 when none
  // does.
  int topOf(const QString& words) const {
    if (step() == nullptr) return -1;
    for (auto* line : parts<QovVovividir::OneLineText>()) {
      if (line->text() == words) return line->mapTo(step(), QPoint()).y();
    }
    for (auto* title : parts<QLabel>()) {
      if (title->text() == words) return title->mapTo(step(), QPoint()).y();
    }
    return -1;
  }
};

// Devices the test lets a look list only while the gate is open, or as many times as it lets
// through: a look waits at a closed gate on the step's work queue, as a slow device catalogue
// would.
class GatedDevices final : public Studio::DeviceListing {
 public:
  ~GatedDevices() override { open(); }

  void set(std::vector<InputKit::DeviceInfo> devices) { listed_.set(std::move(devices)); }
  void close() {
    const std::lock_guard<std::mutex> hold(mutex_);
    passes_ = 0;
  }
  void open() { pass(open_); }
  void letThrough(int looks) { pass(looks); }

  std::vector<InputKit::DeviceInfo> devices(InputKit::DeviceKind kind) const override {
    std::unique_lock<std::mutex> hold(mutex_);
    passed_.wait(hold, [&] { return passes_ != 0; });
    if (passes_ != open_) --passes_;
    ++listings_;
    return listed_.devices(kind);
  }
  // How many lists it has given.
  int listings() const { return listings_; }

 private:
  static constexpr int open_ = -1;

  void pass(int passes) {
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      passes_ = passes == open_ || passes_ == open_ ? open_ : passes_ + passes;
    }
    passed_.notify_all();
  }

  AddChooseStepFixtures::ScriptedDevices listed_;
  mutable std::mutex mutex_;
  mutable std::condition_variable passed_;
  mutable int passes_ = open_;
  mutable std::atomic<int> listings_ = 0;
};

inline std::shared_ptr<GatedDevices> AddChooseStepFoundTest::gatedLooks(
    std::vector<InputKit::DeviceInfo> listed) {
  auto gated = std::make_shared<GatedDevices>();
  gated->set(std::move(listed));
  tools().devices = gated;
  return gated;
}

}  // namespace AddChooseStepFoundFixtures
