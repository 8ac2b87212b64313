#pragma once

#include <QObject>

#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Session/Rig.h"

class QKeyEvent;

namespace QovVovividir {

// The live window's keyboard map: one event filter on the application that sees the key presses
// of every window first and takes those the map acts on (`LiveKeyMap`), so they never reach the
// focused control. It also answers Qt's shortcut override for those keys, so no menu shortcut
// or mnemonic takes them before the press arrives; the action happens once, on the press.
// Main thread only.
class LiveKeys : public QObject {
 public:
  LiveKeys() = default;
  ~LiveKeys() override { remove(); }
  LiveKeys(const LiveKeys&) = delete;
  LiveKeys& operator=(const LiveKeys&) = delete;

  // Starts watching for this studio and window state, replacing any earlier watch. Both outlive
  // the watch (until `remove` or the map goes).
  void install(Studio::Rig& rig, LiveModel& model);
  // Ends the watch; without one it does nothing.
  void remove();
  bool isInstalled() const { return rig_ != nullptr; }

  // Acts on a key press sent to `receiver` (null: no window): true when the map took it. A
  // held key's repeats are taken without acting, except the page turns of the arrows.
  static bool handle(const QKeyEvent& key, const QObject* receiver, Studio::Rig& rig,
                     LiveModel& model);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Studio::Rig* rig_ = nullptr;
  LiveModel* model_ = nullptr;
};

}  // namespace QovVovividir
