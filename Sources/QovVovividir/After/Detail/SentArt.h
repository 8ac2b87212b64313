#pragma once

#include <QWidget>

namespace QovVovividir {

// The examples of what the clip service makes of a sermon, in one row 10 pt apart: three
// portrait clips `phone` points wide, then the verse and the quote posts `post` points wide.
// Main queue only.
class SentArt final : public QWidget {
 public:
  SentArt(int phone, int post, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
