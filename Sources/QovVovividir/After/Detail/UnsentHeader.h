#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class DesktopActions;
class FramePicture;
class ServiceFacts;

// The head of a service nothing was sent from yet: its still and its facts. From `wideFrom`
// points offered, the still stands 400 by 225 pt beside the facts (which get the 280 pt or more
// left); below that the still, at most 400 pt wide and 16:9, stands over them. The layout
// follows the width offered only. Main queue only.
class UnsentHeader final : public QWidget {
 public:
  static constexpr int stillWidth = 400;
  static constexpr int stillHeight = 225;
  static constexpr int wideGap = 20;
  static constexpr int narrowGap = 12;
  static constexpr int factsWidth = 280;
  static constexpr int wideFrom = stillWidth + wideGap + factsWidth;

  UnsentHeader(Studio::ClipsFlow& clips, const Studio::RecordedService& service,
               std::function<void()> makeClips, std::shared_ptr<DesktopActions> desktop,
               QWidget* parent = nullptr);

  bool isWide() const { return width() >= wideFrom; }
  const FramePicture& still() const { return *still_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Places {
    QRect still;
    QRect facts;
  };
  Places placesFor(int width) const;

  FramePicture* still_;
  ServiceFacts* facts_;
};

}  // namespace QovVovividir
