#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "Platform/Dispatch/RepeatingTimer.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

// A small live picture of one camera inside a check row: a 64 × 36 pt box of the control colour
// with the camera's last picture scaled to fill it, clipped to corners of 4 pt.
//
// Each time the box comes on screen it picks what to draw, once: the first part of the order of
// service with a top-level layer showing the camera, and that part's first such layer (a part
// changed later is seen the next time the box is shown). With no such part the box stays plain.
// While shown it asks the studio for that layer alone, 128 × 72 pixels, once a second on the
// studio's queue and never while an answer is awaited. The answer may come on any thread; it is
// converted there and the box takes it on the main queue, unless the box is gone by then. An
// answer of nothing keeps the last picture. Main queue only; the rig outlives the box.
class CameraProof final : public QWidget {
 public:
  // What the box draws: a layer of a part.
  struct Subject {
    StreamBase::LayerID layer;
    StreamBase::SceneID scene;
    bool operator==(const Subject&) const = default;
  };

  static constexpr int width = 64;
  static constexpr int height = 36;
  static constexpr std::int64_t pixelWidth = 128;
  static constexpr std::int64_t pixelHeight = 72;
  static constexpr double interval = 1;

  CameraProof(Studio::Rig& rig, StreamBase::SourceID camera, QWidget* parent = nullptr);

  const StreamBase::SourceID& camera() const { return camera_; }
  // Chosen when the box was last shown; none while it shows nothing of the camera.
  const std::optional<Subject>& subject() const { return subject_; }
  // The last picture taken; null before the first.
  const QImage& image() const { return image_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void choose();
  void ask();
  void receive(QImage picture);

  Studio::Rig& rig_;
  const StreamBase::SourceID camera_;
  std::optional<Subject> subject_;
  QImage image_;
  bool awaiting_ = false;
  Platform::RepeatingTimer timer_;
};

}  // namespace QovVovividir
