#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace QovVovividir {

// The row under a player whose sound is off while the church is live: "Sound off while you are
// live, so a microphone does not hear it." and the "Unmute…" button, which asks before the
// sound comes on. Only "Unmute" in the question runs `unmute`; either answer ends the asking.
// Main queue only.
class MuteRow final : public QWidget {
 public:
  explicit MuteRow(std::function<void()> unmute, QWidget* parent = nullptr);

  // The question is showing.
  bool isAsking() const { return question_ != nullptr; }
  QMessageBox* question() const { return question_; }

 private:
  void ask();

  std::function<void()> unmute_;
  QPointer<QMessageBox> question_;
};

}  // namespace QovVovividir
