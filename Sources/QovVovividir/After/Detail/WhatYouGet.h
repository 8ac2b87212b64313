#pragma once

#include <QWidget>

namespace QovVovividir {

class FirstThatFits;

// The card that lists what the clip service makes from a sermon: short clips, social posts, a
// small group guide, an email recap and sermon notes, as chips in one row when they fit the
// width offered, else in rows of three and two. Main queue only.
class WhatYouGet final : public QWidget {
 public:
  explicit WhatYouGet(QWidget* parent = nullptr);

  const FirstThatFits& chips() const { return *chips_; }

 private:
  FirstThatFits* chips_;
};

}  // namespace QovVovividir
