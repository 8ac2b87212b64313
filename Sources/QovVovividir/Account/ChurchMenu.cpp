#include "QovVovividir/Account/ChurchMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>

#include <string>
#include <string_view>

namespace QovVovividir {

namespace {

constexpr std::array<LiveModel::Screen, 3> screenOrder{
    LiveModel::Screen::prepare, LiveModel::Screen::live, LiveModel::Screen::after};

// A menu item's text reads '&' as the mark of a mnemonic and a tab as the start of the
// shortcut column; a church's name or an e-mail address must show as it is.
QString plainItemText(const std::string& text) {
  QString item = QString::fromStdString(text);
  item.replace(u'&', QStringLiteral("&&"));
  item.replace(u'\t', u' ');
  return item;
}

QAction* textLine(QMenu& menu, const char* identifier, const QString& text) {
  QAction* line = menu.addAction(text);
  line->setObjectName(identifier);
  line->setEnabled(false);
  return line;
}

QAction* command(QMenu& menu, const char* identifier, const QString& title,
                 QKeyCombination shortcut) {
  QAction* item = menu.addAction(title);
  item->setObjectName(identifier);
  item->setShortcut(QKeySequence(shortcut));
  item->setShortcutContext(Qt::WindowShortcut);
  return item;
}

}  // namespace

ChurchMenu::ChurchMenu(Platform::MainQueue& main, Pellora::SessionModel& session, Commands commands)
    : session_(session), commands_(std::move(commands)), menu_(std::make_unique<QMenu>("Church")) {
  menu_->setObjectName("church");
  notSignedIn_ = textLine(*menu_, "church.notSignedIn", "Not signed in");

  static constexpr std::array<const char*, 3> screenIdentifiers{"church.prepare", "church.live",
                                                                "church.after"};
  for (std::size_t index = 0; index < screenOrder.size(); ++index) {
    const LiveModel::Screen screen = screenOrder[index];
    // The digit is the item's position plus one.
    const auto digit = static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(index));
    const std::string_view title = LiveModel::title(screen);
    screens_[index] = command(*menu_, screenIdentifiers[index],
                              QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                              Qt::CTRL | digit);
    QObject::connect(screens_[index], &QAction::triggered, menu_.get(),
                     [this, screen] { showScreen(screen, std::nullopt); });
  }
  library_ = command(*menu_, "church.library", "Brevane Content", Qt::CTRL | Qt::Key_L);
  QObject::connect(library_, &QAction::triggered, menu_.get(),
                   [this] { showScreen(LiveModel::Screen::prepare, PreparePage::library); });

  separators_.push_back(menu_->addSeparator());
  picker_ = new QMenu("Church", menu_.get());
  picker_->setObjectName("church.picker.menu");
  picker_->menuAction()->setObjectName("church.picker");
  menu_->addMenu(picker_);
  picks_ = new QActionGroup(picker_);
  picks_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);

  separators_.push_back(menu_->addSeparator());
  email_ = textLine(*menu_, "church.email", QString());
  signOut_ = menu_->addAction("Sign Out");
  signOut_->setObjectName("church.signOut");
  QObject::connect(signOut_, &QAction::triggered, menu_.get(), [this] { commands_.signOut(); });

  // Opening the menu reads the live state afresh, whether or not the owner told of a change.
  QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] { rebuild(); });
  observations_.follow(
      main, [this] { (void)session_.identity().get(); }, [this] { rebuild(); });
}

ChurchMenu::~ChurchMenu() = default;

void ChurchMenu::rebuild() {
  const std::optional<Pellora::Identity>& identity = session_.identity().get();
  const bool signedIn = identity.has_value();
  const bool locked = signedIn && commands_.isLocked();
  const bool onAir = signedIn && commands_.isOnAir();
  const bool unlocked = signedIn && !locked;

  notSignedIn_->setVisible(!signedIn);
  for (std::size_t index = 0; index < screenOrder.size(); ++index) {
    screens_[index]->setVisible(signedIn);
    screens_[index]->setEnabled(screenOrder[index] == LiveModel::Screen::live ? signedIn
                                                                              : unlocked);
  }
  library_->setVisible(signedIn);
  library_->setEnabled(unlocked);
  for (QAction* separator : separators_) separator->setVisible(signedIn);
  setChurches(signedIn ? &*identity : nullptr, unlocked && !onAir);
  email_->setVisible(signedIn);
  email_->setText(signedIn ? plainItemText(identity->email) : QString());
  signOut_->setVisible(signedIn);
  signOut_->setEnabled(unlocked);
}

void ChurchMenu::setChurches(const Pellora::Identity* identity, bool enabled) {
  const std::size_t count = identity != nullptr ? identity->churches.size() : 0;
  // An item going away may be the one being chosen right now: it is taken out of the menu at
  // once and deleted once control is back in the event loop.
  while (churchActions_.size() > count) {
    QAction* gone = churchActions_.back();
    churchActions_.pop_back();
    picks_->removeAction(gone);
    picker_->removeAction(gone);
    gone->deleteLater();
  }
  while (churchActions_.size() < count) {
    auto* choice = new QAction(picker_);
    choice->setCheckable(true);
    picks_->addAction(choice);
    picker_->addAction(choice);
    QObject::connect(choice, &QAction::triggered, menu_.get(), [this, choice] { pick(choice); });
    churchActions_.push_back(choice);
  }
  for (std::size_t index = 0; index < count; ++index) {
    const Pellora::Church& church = identity->churches[index];
    QAction* choice = churchActions_[index];
    choice->setText(plainItemText(church.name));
    choice->setData(QString::fromStdString(church.id));
    choice->setObjectName(QString::fromStdString("church.pick." + church.id));
    choice->setChecked(church.id == identity->churchID);
  }
  picker_->menuAction()->setVisible(identity != nullptr);
  picker_->menuAction()->setEnabled(enabled);
  picks_->setEnabled(enabled);
}

void ChurchMenu::showScreen(LiveModel::Screen screen, std::optional<PreparePage> page) {
  commands_.bringForward();
  commands_.show(screen, page);
}

void ChurchMenu::pick(QAction* choice) {
  const std::string churchID = choice->data().toString().toStdString();
  const std::optional<Pellora::Identity>& identity = session_.identity().get();
  // The live state may have changed since the menu was built: a service on air keeps its church.
  if (identity && churchID != identity->churchID && !commands_.isOnAir()) {
    session_.choose(churchID);
  }
  // The group has already moved its check mark to the item; it goes back to the church in use
  // when the choice was dropped.
  rebuild();
}

}  // namespace QovVovividir
