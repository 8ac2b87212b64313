#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "StreamBase/SourceID.h"

namespace Studio {
class Rig;
}

class QHBoxLayout;

namespace QovVovividir {

// The trouble of an NDI input beside the control that shows it, re-read from the studio's input
// actions every 0.3 s while shown: "Black: hidden" with "Show anyway" while its picture is
// hidden for being black, otherwise whether its source is missing, has come back, or may be
// one of several on the network (a menu to choose it). Empty for any input that is not NDI.
// Identifiers: `id` for the away status, `id` ".black" and ".showany" for the black notice.
// Sized to its content. Main queue only; the rig outlives it.
class NDINotice final : public QWidget {
 public:
  NDINotice(Studio::Rig& rig, StreamBase::SourceID source, std::string id,
            QWidget* parent = nullptr);

  static constexpr double everySeconds = 0.3;

  // What the notice shows.
  struct Shown {
    enum class Kind { nothing, black, missing, back, choose };
    Kind kind = Kind::nothing;
    // The candidates' names, for choose.
    std::vector<std::string> names;
    bool operator==(const Shown&) const = default;
  };
  const Shown& shown() const { return shown_; }

 private:
  Shown read() const;
  void reread();
  void build();

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  const QString id_;
  QHBoxLayout* row_;
  QWidget* content_ = nullptr;
  Shown shown_;
};

}  // namespace QovVovividir
