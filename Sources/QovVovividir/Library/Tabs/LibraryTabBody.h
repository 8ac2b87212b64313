#pragma once

#include <QWidget>

#include <functional>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"

namespace QovVovividir {

// The body of a library tab, which keeps nothing of its own: its content is made afresh from
// the board and the page state now and after every change of the values `follows` reads.
// Main queue only.
class LibraryTabBody final : public QWidget {
 public:
  using Follows = std::function<void()>;
  using Make = std::function<QWidget*()>;

  LibraryTabBody(Platform::MainQueue& main, Follows follows, Make make, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }

 private:
  const Make make_;
  QWidget* content_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
