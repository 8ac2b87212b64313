#pragma once

#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Contract/BrowseHost.h"
#include "StreamBase/SourceID.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class LivePicture;

// The view a web page is browsed in. No view of the page can be lent here (its browser runs
// elsewhere), so the host draws the page's own pictures, those the studio receives, at the
// frame where the page says it is drawn, and hands the operator's pointer, wheel, keys and
// typing to the page, which maps the host's points to its own. The page's zoom never changes
// (that would change what viewers see); its pictures are scaled instead.
//
// It asks the page to be browsed here, showing `part` (fractions of the page), at every change
// of the part and of its own size, and ends browsing when it goes. The pictures come on the
// page's delivery thread, which only hands the frame to a courier; its conversion wakes one
// repaint. Main queue only; the rig outlives it.
class PageHost final : public QWidget, public InputKit::BrowseHost {
 public:
  PageHost(Studio::Rig& rig, StreamBase::SourceID source, QWidget* parent = nullptr);
  ~PageHost() override;
  PageHost(const PageHost&) = delete;
  PageHost& operator=(const PageHost&) = delete;

  // Stores the part shown and places the page again.
  void setPart(const QRectF& part);
  const QRectF& part() const { return part_; }
  // The frame the page was last placed at, in the host's points; none while it does not run.
  const std::optional<QRectF>& frame() const { return frame_; }

  // Pictures converted for the host, and those its paints drew new.
  struct Counts {
    std::int64_t converted = 0;
    std::int64_t shown = 0;
  };
  Counts pictureCounts() const;
  // A copy of the picture drawn last, for a widget laid over the host; null before the first.
  QImage pictureCopy() const;

  // The page's view of the host: its size in points, y growing downwards, files asked for by a
  // window-modal picker.
  double width() const override { return QWidget::width(); }
  double height() const override { return QWidget::height(); }
  bool flipped() const override { return true; }
  void chooseFiles(bool multiple,
                   std::function<void(std::vector<std::string> paths)> chosen) override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // Tab goes to the page, not to the window's next control.
  bool focusNextPrevChild(bool next) override;

 private:
  void place();
  void sizePicture(const QRectF& frame);
  void press(QMouseEvent& event, int clicks);
  void typeIn(const QString& text);

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  QRectF part_{0, 0, 1, 1};
  // Dismantling sets it to do nothing before browsing ends.
  std::function<void()> place_;
  std::shared_ptr<LivePicture> live_;
  std::optional<QRectF> frame_;
  std::int64_t shown_ = 0;
  // The picture the last paint drew, the picture's own until the next paint takes another.
  const QImage* drawn_ = nullptr;
  // The keyboard focus comes here once, when the page is first placed.
  bool focused_ = false;
  // The press that started the clicks counted now.
  int clicks_ = 0;
  std::uint64_t pressedAt_ = 0;
  QPointF pressedWhere_;
  Qt::MouseButton held_ = Qt::NoButton;
};

}  // namespace QovVovividir
