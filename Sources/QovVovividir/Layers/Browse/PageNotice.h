#pragma once

#include <QWidget>

#include <string>

#include "StreamBase/SourceID.h"

namespace Studio {
class Rig;
}

class QLabel;

namespace QovVovividir {

class QovButton;

// What a web-page input is doing, re-read from the studio's input actions every 0.5 s while
// shown: its state line ("Loading…" or its health word, amber while it has a problem), the
// notice its page reports, and under that notice, while a pop-up window waits, the button that
// opens it. Lines wrap over the width they are given. Identifiers: `prefix` ".state",
// ".notice" and ".openpop". Main queue only; the rig outlives it.
class PageNotice final : public QWidget {
 public:
  PageNotice(Studio::Rig& rig, StreamBase::SourceID source, std::string prefix,
             QWidget* parent = nullptr);

  static constexpr double everySeconds = 0.5;

 private:
  void reread();

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  QLabel* state_;
  QLabel* notice_;
  QovButton* popUp_;
};

}  // namespace QovVovividir
