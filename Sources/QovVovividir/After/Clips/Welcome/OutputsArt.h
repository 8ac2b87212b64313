#pragma once

#include <QWidget>

namespace QovVovividir {

// What the clip service makes of one sermon, in pictures: three portrait clips captioned
// "Short clips with captions" beside two square posts, one over the other, captioned "Social
// posts". Main queue only.
class OutputsArt final : public QWidget {
 public:
  OutputsArt(int phone, int post, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
