#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Controls/HoverButton.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

class QHBoxLayout;

namespace QovVovividir {

class FramePicture;
class OneLineText;

// One service of the recordings list: its still (80 × 45, corners of 6), then its name on one
// line, the day and time it started and a line of its length and at most one chip, on a rounded
// rectangle that is lit while the board shows the service. The whole rectangle takes presses,
// Space too while it has the focus; a press makes the service the board's chosen one. Follows
// the board's choice and lengths and the flow's sent sermons as they change. Assistive
// technologies read it as a button, selected while lit; its object name is
// "recordings.service." followed by the service's id. Main queue only.
class RecordingRow final : public HoverButton {
 public:
  enum class Mark { none, recordingNow, sent };

  RecordingRow(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
               Studio::RecordedService service, QWidget* parent = nullptr);

  // "Being recorded" while a part is being recorded, else the length as a clock, else (a
  // part's length unknown) nothing.
  static QString lengthText(bool recordingNow, std::optional<double> seconds);
  // Recording wins over sent.
  static Mark markOf(bool recordingNow, bool sent);

  const Studio::RecordedService& service() const { return service_; }
  bool isSelected() const { return seen_.selected; }
  Mark mark() const { return seen_.mark; }
  const QString& length() const { return seen_.length; }
  const FramePicture& still() const { return *still_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Look {
    bool selected = false;
    QString length;
    Mark mark = Mark::none;
    bool operator==(const Look&) const = default;
  };

  Look read() const;
  void present(const Look& look);
  void renewStill();

  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const Studio::RecordedService service_;
  QHBoxLayout* content_;
  QHBoxLayout* third_;
  FramePicture* still_;
  OneLineText* length_;
  QWidget* chip_ = nullptr;
  bool presented_ = false;
  Look seen_;
  Observations observations_;
};

}  // namespace QovVovividir
