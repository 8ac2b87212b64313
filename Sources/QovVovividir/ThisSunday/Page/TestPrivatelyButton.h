#pragma once

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Marks/Observations.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

// "Test privately for 30 seconds" ("sunday.testprivately"): records half a minute on this
// computer and streams nothing. It reads "Testing privately…" while that test runs and cannot
// be pressed while any service runs, the test included; both follow the studio. Main queue
// only; the rig outlives the button.
class TestPrivatelyButton final : public QovButton {
 public:
  explicit TestPrivatelyButton(Studio::Rig& rig, QWidget* parent = nullptr);
  ~TestPrivatelyButton() override;
  TestPrivatelyButton(const TestPrivatelyButton&) = delete;
  TestPrivatelyButton& operator=(const TestPrivatelyButton&) = delete;

  static constexpr double seconds = 30;
  static constexpr const char* idleTitle = "Test privately for 30 seconds";
  static constexpr const char* testingTitle = "Testing privately\u2026";
  static constexpr const char* help =
      "Records 30 seconds on this computer and streams nothing, so you can watch it back.";

 private:
  void read();
  void present();

  Studio::Rig& rig_;
  bool testing_ = false;
  bool live_ = false;
  Observations observations_;
};

}  // namespace QovVovividir
