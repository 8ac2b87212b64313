#pragma once

namespace Studio {

// What the update gate drives: the application's update driver. Main queue only.
class Updater {
 public:
  virtual ~Updater() = default;
  // Starts a silent check for updates in the background.
  virtual void checkInBackground() = 0;
  // Starts a check the user sees, which offers what it finds.
  virtual void offer() = 0;
};

}  // namespace Studio
