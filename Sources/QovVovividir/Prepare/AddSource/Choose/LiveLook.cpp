#include "QovVovividir/Prepare/AddSource/Choose/LiveLook.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "QovVovividir/Kit/Look/Hatch.h"
#include "QovVovividir/Kit/Pictures/PolledPicture.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr double corner = 6;

constexpr double hatchSpacing = 5;

// The hatch's lines alone, over the black already painted: the shared hatch brings its own
// panel-coloured ground, which the look's black replaces.
void paintHatchOnBlack(QPainter& painter, const QRectF& frame) {
  // The pen and the shifted origin are put back at the end, so they don't reach what the caller
  // paints next.
  painter.save();
  painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.07F), 1));
  // The lines are made from a width and height alone, so the origin moves to the frame's corner
  // first.
  painter.translate(frame.topLeft());
  const std::vector<QLineF> lines = hatchLines(frame.width(), frame.height(), hatchSpacing);
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  painter.restore();
}

// The polled picture on black, its corners rounded, the hatch while nothing has come.
class LookPicture final : public PolledPicture {
 public:
  LookPicture(QSizeF size, std::string key, Fetch fetch)
      : PolledPicture(size, std::move(key), std::move(fetch), false, paintHatchOnBlack) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(frame(), corner, corner);
    painter.setClipPath(clip);
    painter.fillRect(frame(), Qt::black);
    paintPicture(painter);
  }
};

}  // namespace

LiveLook::LiveLook(Studio::Rig& rig, std::optional<StreamBase::SourceID> trial, double width,
                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("addsource.preview"));
  // Read before the capture below moves the trial away.
  std::string key = trial ? trial->rawValue : std::string();
  // The rig is held by reference and used at each fetch, so it must outlive this widget.
  auto fetch = [&rig, trial = std::move(trial)](std::int64_t pixelsWide, std::int64_t pixelsHigh,
                                                PolledPicture::Done done) {
    // Without a trial the request is still answered, with a null picture, and the rig isn't
    // touched.
    if (!trial) return done(nullptr);
    rig.monitors().picture(*trial, pixelsWide, pixelsHigh, std::move(done));
  };
  // The height follows from the width: 456 wide gives 256.5 high.
  auto* picture = new LookPicture(QSizeF(width, width * 9 / 16), std::move(key), std::move(fetch));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture);
}

}  // namespace QovVovividir
