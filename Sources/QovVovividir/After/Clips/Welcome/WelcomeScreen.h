#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class FlowPage;

// The clip flow's first page: what the clip service makes of one sermon, the newest recording
// of this computer turning into clips and posts, the four steps of sending, and the two ways
// in: "Make clips from a recording" (the choose page) or a video from another folder or drive.
// Drawn again whenever the recorded services or the clip service's answer change. Main queue
// only.
class WelcomeScreen final : public QWidget {
 public:
  WelcomeScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                std::function<void()> otherFolder, QWidget* parent = nullptr);

  // The steps card's titles; the last promises an e-mail when the clip service sends one.
  static std::vector<QString> stepTitles(bool emails);
  // The service whose still the hero shows: the newest not being recorded; none for the art.
  static std::optional<Studio::RecordedService> latest(
      const std::vector<Studio::RecordedService>& services);

  const FlowPage& page() const { return *page_; }

 private:
  void fill();

  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const std::function<void()> otherFolder_;
  QWidget* body_;
  FlowPage* page_;
  Observations observations_;
};

}  // namespace QovVovividir
