#pragma once

class QWidget;

namespace QovVovividir {

// The soft shadow under the example pictures of what the clip service makes: black at 45 %,
// 8 pt down.
void castArtShadow(QWidget& picture);

}  // namespace QovVovividir
