#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/After/ClipsFlow.h"

class QLabel;

namespace QovVovividir {

class FillCapsule;
class ChippedStill;
class SendingStage;
class SendingTile;
class NoteLine;
class WrappedText;

// Step 4 of sending a sermon: the route from the recording to Pellora with how much has gone,
// the share sent in words and a bar, the time left, and the stages of cutting and sending; then
// what the person may do meanwhile and "Stop sending". Stopped, the same page in amber with why
// it stopped and "Carry on". It keeps nothing: what it shows is the sender's, read again at
// each change, and the time left once a second, on the sender's clock. Main queue only.
class SendingScreen final : public QWidget {
 public:
  SendingScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips, bool stopped,
                std::function<void()> discard, QWidget* parent = nullptr);

  bool isStopped() const { return stopped_; }

 private:
  QWidget* route();
  QWidget* stopCard();
  QWidget* progressBlock();
  QWidget* closing();
  void refresh();
  void tick();

  Platform::MainQueue& main_;
  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const bool stopped_;
  const std::function<void()> discard_;
  ChippedStill* still_ = nullptr;
  FillCapsule* line_ = nullptr;
  SendingTile* tile_ = nullptr;
  QLabel* whyTitle_ = nullptr;
  WrappedText* whyBody_ = nullptr;
  SendingTile* whyIcon_ = nullptr;
  QLabel* percent_ = nullptr;
  QLabel* right_ = nullptr;
  FillCapsule* bar_ = nullptr;
  SendingStage* ready_ = nullptr;
  SendingStage* sending_ = nullptr;
  SendingStage* made_ = nullptr;
  NoteLine* carryOnNote_ = nullptr;
  Platform::RepeatingTimer ticks_;
  Observations observations_;
};

}  // namespace QovVovividir
