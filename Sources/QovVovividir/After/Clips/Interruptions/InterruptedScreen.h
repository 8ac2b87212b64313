#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

class QVBoxLayout;

namespace QovVovividir {

class ChippedStill;
class DimRecordings;
class FillCapsule;
class WrappedText;

// The page of an upload begun earlier and never finished: the sermon on an amber card with how
// much of it the clip service has, in a chip, words and a bar, and until when carrying on picks
// it up; "Carry on" and "Discard it" (which asks first, through `discard`); then, dimmed, the
// church's other recordings, since one upload at a time can wait to be finished. It keeps
// nothing: what it shows is read again whenever the flow's sender or board changes. Main queue
// only.
class InterruptedScreen final : public QWidget {
 public:
  InterruptedScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                    std::function<void()> discard, QWidget* parent = nullptr);

 private:
  QWidget* uploadCard();
  void refresh();

  Platform::MainQueue& main_;
  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const std::function<void()> discard_;
  QVBoxLayout* column_ = nullptr;
  ChippedStill* still_ = nullptr;
  WrappedText* story_ = nullptr;
  FillCapsule* bar_ = nullptr;
  DimRecordings* dimmed_ = nullptr;
  std::vector<Studio::RecordedService> others_;
  Observations observations_;
};

}  // namespace QovVovividir
