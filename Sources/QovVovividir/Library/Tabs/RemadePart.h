#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"

namespace QovVovividir {

// A part of a library tab that keeps nothing of its own: `read` takes what it shows from the
// models it follows, and whenever that differs from what is shown `make` makes its content
// again in place, so only this part is made again and not the tab around it. Main queue only.
template <class Shown>
class RemadePart final : public QWidget {
 public:
  RemadePart(Platform::MainQueue& main, std::function<Shown()> read,
             std::function<QWidget*(const Shown&)> make, QWidget* parent = nullptr)
      : QWidget(parent),
        read_(std::move(read)),
        make_(std::move(make)),
        slot_(new QVBoxLayout(this)) {
    slot_->setContentsMargins(0, 0, 0, 0);
    observations_.follow(
        main, [this] { seen_ = read_(); },
        [this] {
          if (shown_ != seen_) remake();
        });
  }
  // The content follows the same models: it goes before the observations end.
  ~RemadePart() override {
    observations_.endAll();
    delete content_;
  }
  RemadePart(const RemadePart&) = delete;
  RemadePart& operator=(const RemadePart&) = delete;

 private:
  void remake() {
    delete content_;
    shown_ = seen_;
    content_ = make_(seen_);
    slot_->addWidget(content_);
    // A grid without a layout of its own learns of the new height from this.
    updateGeometry();
  }

  const std::function<Shown()> read_;
  const std::function<QWidget*(const Shown&)> make_;
  QVBoxLayout* slot_;
  QWidget* content_ = nullptr;
  std::optional<Shown> shown_;
  Shown seen_{};
  Observations observations_;
};

}  // namespace QovVovividir
