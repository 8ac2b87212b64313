#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "Studio/After/ClipsFlow.h"

namespace QovVovividir {

// The welcome page's large card: its words and two buttons beside the newest recording turning
// into clips and posts, in the widest of three arrangements the width holds (smaller pictures,
// then no recording), on a violet glow from the top right. Main queue only.
class WelcomeHero final : public QWidget {
 public:
  WelcomeHero(const std::shared_ptr<Studio::ClipsFlow>& clips,
              const std::function<void()>& otherFolder, QWidget* parent = nullptr);

  // The arrangement shown at the present width, from 1 (the widest).
  int arrangement() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<QWidget*> arrangements_;
  QWidget* fits_;
};

}  // namespace QovVovividir
