#include "QovVovividir/TessaryApp/AppUpdater.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>
#include <QUrl>

#include <utility>

#include "Platform/Http/CurlHttpSession.h"
#include "QovVovividir/TessaryApp/FoundUpdateWindow.h"

namespace QovVovividir {

namespace {

const std::string* textAt(const SupportKit::AppVersion::Info& info, const char* key) {
  const auto found = info.find(key);
  if (found == info.end() || !found->second.is_string()) return nullptr;
  return found->second.get_ptr<const std::string*>();
}

}  // namespace

// The gate holds its updater weakly; this is what it holds, forwarding to the driver.
class AppUpdater::Driving final : public Studio::Updater {
 public:
  explicit Driving(AppUpdater& driver) : driver_(driver) {}
  void checkInBackground() override { driver_.checkInBackground(); }
  void offer() override { driver_.offer(); }

 private:
  AppUpdater& driver_;
};

bool AppUpdater::isConfigured(const SupportKit::AppVersion::Info& info) {
  const std::string* feed = textAt(info, feedKey);
  const std::string* key = textAt(info, publicKeyKey);
  if (feed == nullptr || key == nullptr || key->empty()) return false;
  // The scheme exactly as written: "HTTPS:" or "http:" is not taken.
  if (feed->rfind("https:", 0) != 0) return false;
  const QUrl url(QString::fromStdString(*feed), QUrl::StrictMode);
  return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
}

Platform::UpdateRefusal AppUpdater::refusal() {
  return {"Tessary.Updates", 1, "Tessary checks for updates after the service."};
}

AppUpdater::Framework AppUpdater::ofThisProgram(Platform::UpdateRelaunch relaunch,
                                                QWidget* windowParent) {
  QStringList arguments = QCoreApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  Framework framework{std::make_shared<Platform::CurlHttpSession>(),
                      Platform::UpdateFolders::ofThisUser(),
                      SupportKit::AppVersion::running().version,
                      QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString(),
                      {},
                      std::move(relaunch),
                      windowParent};
  for (const QString& argument : arguments) framework.arguments.push_back(argument.toStdString());
  return framework;
}

AppUpdater::AppUpdater(Platform::MainQueue& main, Studio::UpdateGate::Busy busy,
                       const SupportKit::AppVersion::Info& info,
                       std::optional<Framework> framework)
    : gate_(main, recheckSeconds, std::move(busy)), driving_(std::make_shared<Driving>(*this)) {
  gate_.setUpdater(driving_);
  if (!framework || !isConfigured(info)) return;
  windowParent_ = framework->windowParent;
  Platform::UpdateSettings settings{*textAt(info, feedKey),
                                    *textAt(info, publicKeyKey),
                                    std::move(framework->runningVersion),
                                    std::move(framework->folders),
                                    std::move(framework->executableName),
                                    std::move(framework->arguments)};
  controller_ = std::make_unique<Platform::UpdateController>(
      main, std::move(framework->session), std::move(settings), *this, *this,
      std::move(framework->relaunch));
  controller_->start();
}

AppUpdater::~AppUpdater() {
  // The controller goes first: nothing it still has in flight reaches a driver half gone.
  controller_.reset();
  delete found_.data();
  delete outcome_.data();
}

void AppUpdater::checkForUpdates() {
  if (canCheck()) controller_->checkByUser();
}

void AppUpdater::checkInBackground() {
  if (controller_) controller_->checkInBackground();
}

void AppUpdater::offer() {
  if (controller_) controller_->checkByUser();
}

std::optional<Platform::UpdateRefusal> AppUpdater::mayCheck(Platform::UpdateCheck kind) {
  // Only the scheduled check is held back; one the user asked for always runs (the controls
  // that start it are disabled while busy instead).
  if (kind == Platform::UpdateCheck::background && !gate_.mayCheckInBackground()) return refusal();
  return std::nullopt;
}

bool AppUpdater::shouldPostponeRelaunch(const Platform::AppcastItem&,
                                        std::function<void()> installAndRelaunch) {
  return gate_.postponeInstall(std::move(installAndRelaunch));
}

bool AppUpdater::shouldShowFound(const Platform::AppcastItem&, bool) {
  return gate_.mayShowFound();
}

void AppUpdater::showFound(const Platform::AppcastItem& item, bool gentle,
                           std::function<void(bool install)> choose) {
  // A window still open from an earlier check stands for an older finding: it is answered
  // "Later" and the newer one takes its place.
  if (FoundUpdateWindow* older = found_.data()) older->answer(false);
  auto* window = new FoundUpdateWindow(
      item,
      [this, choose = std::move(choose)](bool install) {
        // The window is deleted once the click that answered it is over.
        if (FoundUpdateWindow* answered = found_.data()) answered->deleteLater();
        choose(install);
      },
      windowParent_);
  found_ = window;
  window->present(gentle);
}

void AppUpdater::showOutcome(const std::string& sentence) {
  delete outcome_.data();
  auto* box = new QMessageBox(windowParent_);
  box->setObjectName("update.outcome");
  box->setWindowTitle("Software Update");
  box->setTextFormat(Qt::PlainText);
  box->setText(QString::fromStdString(sentence));
  box->setStandardButtons(QMessageBox::Ok);
  box->open();
  outcome_ = box;
}

FoundUpdateWindow* AppUpdater::foundWindow() const { return found_.data(); }

}  // namespace QovVovividir
