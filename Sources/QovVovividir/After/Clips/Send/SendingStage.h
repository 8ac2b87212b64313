#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace Platform {
class MainQueue;
}

namespace QovVovividir {

class AfterIcon;

// One stage of the sending page: its mark in a 20-point box (a green tick, a turning spinner,
// an amber warning, or an empty circle for one still to come, whose title is then dimmed), the
// title over its note. Main queue only.
class SendingStage final : public QWidget {
 public:
  enum class Stage { ticked, spinning, warning, upcoming };

  SendingStage(Platform::MainQueue& main, Stage stage, const QString& title, const QString& note,
               QWidget* parent = nullptr);

  Stage stage() const { return stage_; }
  void setStage(Stage stage);
  QString note() const;
  void setNote(const QString& note);

 private:
  Stage stage_;
  QStackedLayout* marks_;
  QLabel* title_;
  QLabel* note_;
};

}  // namespace QovVovividir
