#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Observe/Observable.h"
#include "Platform/Time/Date.h"
#include "QovVovividir/ThisSunday/Page/SundayStep.h"
#include "StreamBase/SceneID.h"

namespace SetupStore {
class Defaults;
}  // namespace SetupStore

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class WorkspaceModels;

// The state of the This Sunday screen: which step is shown, whether the steps come one at a
// time or all on one page, which part of the order of service is selected, and which sheet,
// alert or confirmation is open (each flag is set by the control that asks for it and cleared
// by the sheet's close). It holds nothing of the plan: the plan, the order of service and
// every edit of them are the studio's, and everything here about them is worked out afresh
// from the rig at each call. One is made for each screen; only the mode outlives it, in the
// user's defaults. Each field is observed on its own; writing an equal value tells no one.
// Main queue only.
class ThisSundayModel {
 public:
  using Step = SundayStep;
  enum class Mode { steps, everything };
  // A step as the step strip shows it: opened this week, shown now, something on it to fix,
  // or none of these.
  enum class RailState { seen, here, toFix, unseen };
  struct Status {
    RailState state = RailState::unseen;
    std::optional<std::string> reason;
    bool operator==(const Status&) const = default;
  };
  using Clock = std::function<Platform::Date()>;

  // Where the mode is kept between launches: "steps" or "everything".
  static constexpr std::string_view modeKey = "thisSunday.mode";
  static std::string_view rawValue(Mode mode);

  // `now` is the wall clock every week and check is worked out at; `defaults` outlives the
  // model.
  explicit ThisSundayModel(SetupStore::Defaults& defaults, Clock now = Platform::Date::now);
  ThisSundayModel(const ThisSundayModel&) = delete;
  ThisSundayModel& operator=(const ThisSundayModel&) = delete;

  // Exactly "everything" in the defaults gives everything at once; anything else, steps.
  const Platform::Observable<Mode>& mode() const { return mode_; }
  [[nodiscard]] Platform::Observation observeMode(std::function<void(const Mode&)> observer) {
    return mode_.observe(std::move(observer));
  }
  // Writes the mode to the defaults every time, even when it is the one set.
  void setMode(Mode mode);

  // The wall clock's time now.
  Platform::Date now() const { return now_(); }

  // Shows the step and records it as opened this week, even when it was shown already.
  void go(Step step, Studio::Rig& rig);
  // Shows the first step not opened this week (a plan of another week counts as none opened),
  // or the last when all are. Records nothing.
  void land(Studio::Rig& rig);
  // What the step strip shows of the step; the shown step wins over anything to fix.
  Status status(Step step, Studio::Rig& rig) const;
  // What needs fixing on the step: the check list's count to fix, or the first destination
  // without its key, in saved order.
  std::optional<std::string> attention(Step step, Studio::Rig& rig) const;

  Platform::Observable<Step> step{Step::stream};
  Platform::Observable<std::optional<StreamBase::SceneID>> part{std::nullopt};
  Platform::Observable<std::optional<StreamBase::SceneID>> removing{std::nullopt};
  Platform::Observable<bool> resettingUsual{false};
  Platform::Observable<std::optional<StreamBase::SceneID>> renaming{std::nullopt};
  Platform::Observable<std::optional<StreamBase::SceneID>> changing{std::nullopt};
  Platform::Observable<bool> addingPart{false};
  Platform::Observable<std::optional<StreamBase::SceneID>> nameEditing{std::nullopt};
  Platform::Observable<bool> addingName{false};
  // The id of the saved destination whose stream key is being added.
  Platform::Observable<std::optional<std::string>> addingKeyFor{std::nullopt};
  Platform::Observable<bool> addingDestination{false};
  Platform::Observable<bool> choosingDeck{false};
  Platform::Observable<bool> choosingCountdown{false};
  // The church's boards, handed in by the screen when it is shown.
  Platform::Observable<WorkspaceModels*> workspace{nullptr};

 private:
  // The steps opened in the plan's week, when that week is this one.
  std::set<std::int64_t> openedThisWeek(Studio::Rig& rig) const;

  SetupStore::Defaults& defaults_;
  const Clock now_;
  Platform::Observable<Mode> mode_;
};

}  // namespace QovVovividir
