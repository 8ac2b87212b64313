#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "OutputKit/Stream/OutputSize.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "SetupStore/Defaults.h"
#include "SetupStore/MacSettings.h"
#include "StreamBase/CanvasSize.h"
#include "StreamEngine/Headroom/Reading.h"
#include "StreamEngine/Headroom/Verdict.h"

namespace Studio {

// The program's picture size on this computer: 1080p, 2K or 4K. 1080p needs nothing; 2K and 4K
// are first tried with the machine check of that size, whose result is kept in this computer's
// settings: a size that passed is applied at once whenever it is chosen again, one that failed
// is marked as not for this computer and is checked again when chosen again. The advice line
// tells the check's verdict, why the size cannot change now, or that the cameras send no more
// than 1080p.
//
// The app keeps one for the whole program, opens every studio at its canvas and hands
// `secondsLeft` to the service runner, which refuses to go live or carry on while a check runs.
// Applying a size calls back to the app, which opens the studio again at the new canvas.
//
// Main queue only. `main` and the preferences under `settings` outlive the object. A check
// that ends after the object went is dropped.
class PictureSizeSetting {
 public:
  // One row of the choice.
  struct Choice {
    int id;  // the picture height: 1080, 1440 or 2160
    std::string name;
    bool isChosen;
    bool isChecking;
    bool notOnThisMac;

    bool operator==(const Choice&) const = default;
  };

  // Why the size cannot change now; none when it can.
  using Lock = std::function<std::optional<std::string>()>;
  // Runs the machine check of a size and hands its reading to `done`, from any thread.
  using Check = std::function<void(OutputKit::OutputSize size,
                                   std::function<void(StreamEngine::Headroom::Reading)> done)>;
  // The height of the tallest picture the picture inputs deliver; none when unknown.
  using TallestCamera = std::function<std::optional<int>()>;
  // Makes the new canvas take effect.
  using Apply = std::function<void(const StreamBase::CanvasSize&)>;

  // The seconds a check's countdown starts from: the check's 120 and a little for its start and
  // its cleaning up.
  static constexpr int checkSeconds = 125;
  // "Your cameras send 1080p. 4K makes the file bigger, not sharper."
  static std::string camerasSentence(std::string_view sizeName);

  PictureSizeSetting(Platform::MainQueue& main, SetupStore::MacSettings settings, Lock lock,
                     Check check, TallestCamera tallestCamera, Apply apply);
  // Over this computer's user defaults (the program's one `Defaults` of the standard file,
  // which outlives the object), with the standard check.
  static std::unique_ptr<PictureSizeSetting> ofThisMac(Platform::MainQueue& main,
                                                       SetupStore::Defaults& defaults, Lock lock,
                                                       TallestCamera tallestCamera, Apply apply);
  PictureSizeSetting(const PictureSizeSetting&) = delete;
  PictureSizeSetting& operator=(const PictureSizeSetting&) = delete;

  // --- Observed --------------------------------------------------------------------------------
  OutputKit::OutputSize size() const { return size_.get(); }
  // The size being checked now; none while no check runs.
  std::optional<OutputKit::OutputSize> checking() const { return checking_.get(); }
  // The advice line under the choices; none at first.
  const std::optional<std::string>& said() const { return said_.get(); }
  const std::set<OutputKit::OutputSize>& notOnThisMac() const { return notOnThisMac_.get(); }
  [[nodiscard]] Platform::Observation observeSize(
      std::function<void(const OutputKit::OutputSize&)> observer) {
    return size_.observe(std::move(observer));
  }
  [[nodiscard]] Platform::Observation observeChecking(
      std::function<void(const std::optional<OutputKit::OutputSize>&)> observer) {
    return checking_.observe(std::move(observer));
  }
  [[nodiscard]] Platform::Observation observeSaid(
      std::function<void(const std::optional<std::string>&)> observer) {
    return said_.observe(std::move(observer));
  }
  [[nodiscard]] Platform::Observation observeNotOnThisMac(
      std::function<void(const std::set<OutputKit::OutputSize>&)> observer) {
    return notOnThisMac_.observe(std::move(observer));
  }

  // --- Questions -------------------------------------------------------------------------------
  // One row per offered size, 1080p first.
  std::vector<Choice> choices() const;
  StreamBase::CanvasSize canvas() const { return size().size(); }
  // Whole seconds until the running check should end, at least 1; none while no check runs.
  std::optional<int> secondsLeft() const;
  // Why the size cannot change now, asked afresh.
  std::optional<std::string> lock() const { return lockNow_(); }

  // --- The choice --------------------------------------------------------------------------------
  // Chooses the size of that height (1080, 1440 or 2160; any other does nothing), checking it
  // first when it has not passed on this computer. `done` runs on the main queue when the
  // choice and any check are over: at once unless a check runs.
  void choose(int height, std::function<void()> done = {});

 private:
  using Self = std::shared_ptr<PictureSizeSetting*>;
  using Weak = std::weak_ptr<PictureSizeSetting*>;

  // The camera advice for a size larger than 1080p, when the cameras send no more than 1080p.
  std::optional<std::string> cameraAdvice(OutputKit::OutputSize size) const;
  void checked(OutputKit::OutputSize size, const StreamEngine::Headroom::Reading& reading);
  void accept(OutputKit::OutputSize size, std::optional<std::string> advice);

  Platform::MainQueue& main_;
  // The preferences `ofThisMac` made, kept for as long as `settings_` uses them.
  std::shared_ptr<SetupStore::Preferences> ownPreferences_;
  SetupStore::MacSettings settings_;
  const Lock lockNow_;
  const Check check_;
  const TallestCamera tallestCamera_;
  const Apply apply_;
  Platform::Observable<OutputKit::OutputSize> size_;
  Platform::Observable<std::optional<OutputKit::OutputSize>> checking_{std::nullopt};
  Platform::Observable<std::optional<std::string>> said_{std::nullopt};
  Platform::Observable<std::set<OutputKit::OutputSize>> notOnThisMac_;
  // When the running check should end, on the main queue's clock.
  std::optional<Platform::MediaTime> checkEnds_;
  const Self self_ = std::make_shared<PictureSizeSetting*>(this);
};

}  // namespace Studio
