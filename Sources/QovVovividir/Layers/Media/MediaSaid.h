#pragma once

#include <QLabel>

#include <optional>
#include <string>

namespace QovVovividir {

// The result line under the media controls: the sentence of the last change made from them,
// kept until the next change overwrites it or editing an address clears it; hidden while there
// is none. Plain text wrapped over as many lines as it needs, never cut.
class MediaSaid final : public QLabel {
 public:
  explicit MediaSaid(QWidget* parent = nullptr);

  static constexpr const char* done = "Viewers see the change at the next Take.";

  const std::optional<QString>& said() const { return said_; }
  void say(std::optional<QString> sentence);
  // What a change of the saved input gave back: its problem sentence, or none when it was done.
  void result(const std::optional<std::string>& problem);

 private:
  std::optional<QString> said_;
};

}  // namespace QovVovividir
