#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/After/Recordings/SendAgainPresenter.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"
#include "Studio/After/ServiceHealth.h"

class QScrollArea;

namespace QovVovividir {

class LazyRows;

// The After screen's page of the services recorded on this computer, in two columns: on the
// left, 360 wide, the page's heading, the list of the board's services, newest first, one
// `RecordingRow` each, and the button that takes a video from another folder or drive; on the
// right the detail of the service the board shows, or a short text while nothing was recorded.
// The choice of a service is the board's; the page follows the board and the flow and keeps only
// whether its file chooser is open. It asks, over itself, before a sermon already sent goes a
// second time. Its object name is "recordings". Main queue only.
class RecordingsPage final : public QWidget {
 public:
  // The right column for a service; the page takes it as its child.
  using Detail = std::function<QWidget*(const Studio::RecordedService&)>;

  static constexpr int listWidth = 360;

  // `makeClips` shows the clip-making page; it runs just before the flow starts on a video
  // chosen from elsewhere.
  RecordingsPage(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                 std::function<void()> makeClips, Detail detail, QWidget* parent = nullptr);

  bool isPicking() const { return picking_; }
  const LazyRows& rows() const { return *rows_; }

 private:
  void listRows(const std::vector<Studio::RecordedService>& services);
  void showDetail(const std::optional<Studio::RecordedService>& service);
  void pick();

  Platform::MainQueue& main_;
  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const std::function<void()> makeClips_;
  const Detail detail_;
  QScrollArea* list_;
  QScrollArea* right_;
  LazyRows* rows_ = nullptr;
  std::vector<Studio::RecordedService> listed_;
  std::optional<std::string> detailed_;
  // The summary of the shown service's log the detail was made with.
  std::optional<Studio::ServiceHealth> detailedHealth_;
  bool picking_ = false;
  // The question before a sermon already sent goes a second time, asked over this page.
  SendAgainPresenter sendAgain_;
  Observations observations_;
};

}  // namespace QovVovividir
