/*
 * Offers a downloaded file to the show, through a menu of scenes or straight to Next. `read`
 * copies the rig's scenes into `read_`, and `fill` rebuilds the menu from them when they differ
 * from `shown_`, the list the menu was last built from. A chosen row or a press of the second
 * button sends the file and its title to the rig's inputs, and the answer is written to the page
 * state's `used`, not to this widget.
 */
#include "QovVovividir/Library/Cards/LibraryUseButtons.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include <optional>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

// A borderless menu button: its title alone, in the text colour, opening its menu at a press.
class MenuTitle final : public QToolButton {
 public:
  explicit MenuTitle(QWidget* parent) : QToolButton(parent) {
    setFont(Theme::body());
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
  }

  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    // Room for the title and 4 pixels on every side: a title 80 wide and 16 high asks for 88 by
    // 24.
    return {metrics.horizontalAdvance(text()) + 2 * inset, metrics.height() + 2 * inset};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(Theme::text());
    painter.drawText(rect().adjusted(inset, 0, -inset, 0), Qt::AlignCenter | Qt::TextSingleLine,
                     text());
  }

 private:
  static constexpr int inset = 4;
};

}  // namespace

LibraryUseButtons::LibraryUseButtons(Platform::MainQueue& main, Studio::Rig& rig,
                                     std::shared_ptr<LibraryState> state, Platform::Url file,
                                     std::string title, const std::string& id, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      state_(std::move(state)),
      file_(std::move(file)),
      title_(std::move(title)),
      menuButton_(new MenuTitle(this)),
      menu_(new RowMenu(menuButton_)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  menuButton_->setObjectName(QString::fromStdString(id + ".use"));
  menuButton_->setText(QStringLiteral("Use in scene"));
  menuButton_->setMenu(menu_);

  auto* next =
      new QovButton("Show next", QovButtonStyle{QovButtonStyle::Kind::secondary, 36, false}, this);
  next->setObjectName(QString::fromStdString(id + ".next"));
  QObject::connect(next, &QAbstractButton::clicked, this, [this] { showNext(); });

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(menuButton_);
  row->addWidget(next);

  observations_.follow(
      main, [this] { read(); }, [this] { fill(); });
}

void LibraryUseButtons::read() {
  read_.clear();
  for (const SceneCore::Scene& scene : rig_.state().scenes.setup.scenes) {
    read_.push_back({scene.id, scene.name.empty() ? scene.type : scene.name});
  }
}

void LibraryUseButtons::fill() {
  // Rebuilding only on a real difference keeps the rows of an open menu from being cleared when
  // the scenes read are the same as before. Order counts in the comparison, so reordered scenes
  // rebuild it too.
  if (read_ == shown_) return;
  shown_ = read_;
  menu_->clear();
  for (const Choice& choice : shown_) {
    // The row holds its own copy of the choice, since the elements of `shown_` are replaced at the
    // next rebuild.
    menu_->addRowAction({choice.title, std::nullopt, [this, choice] { useIn(choice); }});
  }
}

// The answers may come after the widget has gone: they hold only the page state.
void LibraryUseButtons::useIn(const Choice& choice) {
  // No sentence means it worked: a file titled Intro sent to the scene Main reports "Intro is in
  // Main. It goes on air at a Take." A sentence given replaces that text, even an empty one.
  rig_.inputs().useInScene(
      file_, title_, choice.scene,
      [state = state_, done = title_ + " is in " + choice.title + ". It goes on air at a Take."](
          std::optional<std::string> sentence) { state->used.set(sentence ? *sentence : done); });
}

void LibraryUseButtons::showNext() {
  rig_.inputs().showNext(
      file_, title_,
      [state = state_, done = title_ + " is on Next. Take it when ready."](
          std::optional<std::string> sentence) { state->used.set(sentence ? *sentence : done); });
}

}  // namespace QovVovividir
