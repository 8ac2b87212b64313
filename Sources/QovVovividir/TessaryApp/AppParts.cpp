/*
 * Assembles the real parts the running program is built from: one function gathers the settings of
 * the rig host, the other the parts of the shell around a host that already exists. Both draw on
 * the same AppAccount main queue, session and defaults, so the two sides work with the same
 * account.
 */
#include "QovVovividir/TessaryApp/AppParts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "OutputKit/Service/StreamKeys.h"
#include "Platform/Files/UserFolders.h"
#include "QovVovividir/Account/AppAccount.h"
#include "QovVovividir/Account/ReportsSetting.h"
#include "QovVovividir/Kit/Look/Resources.h"
#include "Studio/Session/Folders.h"
#include "SupportKit/AppVersion.h"
#include "Telemetry/Client/Telemetry.h"

namespace QovVovividir::TessaryApp {

// The values are matched to the setting's fields by position, so their order must follow the
// declaration. The sender is passed as a function and looked up at each call, not once here.
RigHost::Setting hostSetting() {
  const std::filesystem::path fonts = Resources::folder() / "CountdownFonts";
  // With an error code, is_directory reports a folder it cannot read as false instead of throwing.
  // The fonts are then left out as an empty optional, and the setting is still made.
  std::error_code unread;
  return {AppAccount::mainQueue(),
          Studio::Folders::mac(),
          *AppAccount::defaults(),
          Studio::SecretStore::mac(),
          Studio::SecretStore::keychain(OutputKit::StreamKeys::keychainService),
          {},
          true,
          Studio::ServiceSession::sharedTelemetry(),
          AppAccount::session(),
          [] { return AppAccount::sender(); },
          AppAccount::account(),
          AppAccount::config().webURL,
          Platform::dataHome() / "Qov Vovividir" / "Library",
          std::filesystem::is_directory(fonts, unread) ? std::optional(fonts) : std::nullopt};
}

// The host is the caller's and is passed on, not made here. These values too are matched by
// position.
Shell::Parts shellParts(RigHost& host) {
  return {
      GateContext{AppAccount::mainQueue(), AppAccount::session(), AppAccount::terms(),
                  ReportsSetting::shared(), Telemetry::Telemetry::shared(),
                  [](const Platform::Url& page) {
                    QDesktopServices::openUrl(QUrl(QString::fromStdString(page.absoluteString)));
                  },
                  Platform::Date::now, bootClockSeconds,
                  [](GateFace face) {
                    // The temporary string gives fprintf a terminated text and lives until the
                    // call ends.
                    std::fprintf(stderr, "Tessary: the gate shows %s\n",
                                 std::string(name(face)).c_str());
                  }},
      std::make_unique<SystemSignInBrowser>(AppAccount::mainQueue()),
      host,
      *AppAccount::defaults(),
      []() -> Studio::SermonSender& { return *AppAccount::sender(); },
      SupportKit::buildInfo(),
      [](Platform::UpdateRelaunch relaunch) {
        // The updater is made only when this function is called, with the relaunch it is handed
        // moved into it.
        return AppUpdater::ofThisProgram(std::move(relaunch), nullptr);
      },
      nullptr,
      [] { QCoreApplication::quit(); }};
}

}  // namespace QovVovividir::TessaryApp
