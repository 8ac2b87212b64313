#pragma once

#include <QScrollArea>

#include "Studio/Session/Rig.h"

namespace QovVovividir {

// The How you stream page ("setup"): its title, the two setup questions, whose answers leave
// the scenes as they are, and the line that names the picture size ("setup.pictureSize"), in
// one scrolled column kept to the leading edge. Main queue only; the rig outlives the page.
class HowYouStreamPage final : public QScrollArea {
 public:
  explicit HowYouStreamPage(Studio::Rig& rig, QWidget* parent = nullptr);

  static constexpr int widest = 1760;
};

}  // namespace QovVovividir
