/*
 * Reads the state of one source from the studio's input actions into a small Shown value, and
 * remakes its widgets only when that value differs from the last one. The constructor, the timer
 * and the notice's own controls all go through reread, which calls read and, on a change, build.
 * What build makes hangs under a single content widget, so it can be swapped as a whole.
 */
#include "QovVovividir/Layers/List/NDINotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <type_traits>
#include <variant>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

// A source's name as a menu item's title: its "&" stays a character, not a mnemonic, and a tab
// does not start a shortcut column.
QString menuTitle(const std::string& name) {
  QString title = QStringLiteral("Use ") + QString::fromStdString(name);
  // The action keeps the plain name for its callback, so only the title is altered: "A&B" is
  // listed as "Use A&&B" and drawn with one "&".
  title.replace(QLatin1Char('&'), QStringLiteral("&&"));
  title.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return title;
}

QWidget* chooser(const std::vector<std::string>& names, std::function<void(std::string)> use,
                 QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(QStringLiteral("Missing \u00b7 Choose\u2026"));
  button->setFont(Theme::body());
  button->setAutoRaise(true);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QPalette colours = button->palette();
  colours.setColor(QPalette::ButtonText, Theme::amber());
  button->setPalette(colours);
  auto* menu = new QMenu(button);
  for (const std::string& name : names) {
    // The function and the name are captured by value, since the menu outlives this call and the
    // list it was filled from.
    menu->addAction(menuTitle(name), button, [use, name] { use(name); });
  }
  button->setMenu(menu);
  return button;
}

}  // namespace

NDINotice::NDINotice(Studio::Rig& rig, StreamBase::SourceID source, std::string id,
                     QWidget* parent)
    : QWidget(parent), rig_(rig), source_(std::move(source)), id_(QString::fromStdString(id)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
  // Holds the notice at its layout's size hint, so it grows and shrinks as the content is swapped.
  row_->setSizeConstraint(QLayout::SetFixedSize);
  // Right away, so that the row holding it is laid out with it.
  reread();
  new ShownTimer(*this, rig_.main(), everySeconds, [this] { reread(); });
}

// The order of the tests sets the precedence: a picture hidden for black hides any away state of
// the same source. An input of another kind, or one without an away entry, gives the default
// Shown, which is nothing.
NDINotice::Shown NDINotice::read() const {
  const Studio::InputActions& inputs = rig_.inputs();
  if (inputs.kind(source_) != Studio::SavedInput::Kind::ndi) return {};
  if (inputs.isHiddenForBlack(source_)) return {Shown::Kind::black, {}};
  const auto away = inputs.ndiAway().find(source_);
  if (away == inputs.ndiAway().end()) return {};
  return std::visit(
      [](const auto& state) -> Shown {
        using Case = std::decay_t<decltype(state)>;
        if constexpr (std::is_same_v<Case, Studio::NDIAway::ChooseCase>) {
          return {Shown::Kind::choose, state.names};
        } else if constexpr (std::is_same_v<Case, Studio::NDIAway::BackCase>) {
          return {Shown::Kind::back, {}};
        } else {
          // Every state without a branch of its own lands here, so a new one in the variant would
          // read as missing.
          return {Shown::Kind::missing, {}};
        }
      },
      away->second.value);
}

void NDINotice::reread() {
  // A first reading of nothing equals the initial shown_, so the test of content_ below is what
  // lets the first call build.
  Shown now = read();
  // The widgets are made again only when what they show changes, so an open menu stays open.
  if (content_ && now == shown_) return;
  shown_ = std::move(now);
  build();
}

void NDINotice::build() {
  if (content_) {
    // Out of the notice at once, deleted later: a menu item's own click may be what changed
    // the state.
    content_->hide();
    row_->removeWidget(content_);
    // Without a parent the old content is freed by deleteLater alone, and no longer depends on
    // when the notice is destroyed.
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto* line = new QHBoxLayout(content_);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(4);
  using Kind = Shown::Kind;
  switch (shown_.kind) {
    case Kind::nothing:
      break;
    case Kind::black: {
      QLabel* text = noticeText(QStringLiteral("Black: hidden"), Theme::amber(), false, content_);
      text->setObjectName(id_ + QStringLiteral(".black"));
      line->addWidget(text, 0, Qt::AlignVCenter);
      auto* show = new QovButton("Show anyway", {QovButtonStyle::Kind::secondary, 28, false},
                                 content_);
      show->setObjectName(id_ + QStringLiteral(".showany"));
      connect(show, &QovButton::clicked, this, [this] {
        // Read again at once instead of waiting for the timer. When the state changed, build
        // replaces the very button whose click is still running, which works because the old
        // content is deleted later.
        rig_.inputs().showAnyway(source_);
        reread();
      });
      line->addWidget(show, 0, Qt::AlignVCenter);
      break;
    }
    case Kind::missing:
    case Kind::back: {
      const bool back = shown_.kind == Kind::back;
      QLabel* text = noticeText(back ? QStringLiteral("Reconnected") : QStringLiteral("Missing"),
                                back ? Theme::green() : Theme::amber(), false, content_);
      text->setObjectName(id_);
      line->addWidget(text, 0, Qt::AlignVCenter);
      break;
    }
    case Kind::choose: {
      QWidget* menu = chooser(
          shown_.names,
          [this](const std::string& name) {
            // The name goes back as the studio gave it, not as the escaped title in the menu.
            rig_.inputs().useNDI(source_, name);
            reread();
          },
          content_);
      menu->setObjectName(id_);
      line->addWidget(menu, 0, Qt::AlignVCenter);
      break;
    }
  }
  row_->addWidget(content_);
  // A widget added to a parent already on screen stays hidden until it is shown, so this also
  // reveals rebuilt content. Empty content stays hidden and takes no room in the row.
  content_->setVisible(shown_.kind != Kind::nothing);
}

}  // namespace QovVovividir
