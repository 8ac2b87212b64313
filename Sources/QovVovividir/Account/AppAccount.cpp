#include "QovVovividir/Account/AppAccount.h"

#include "Pellora/KeychainSessionStore.h"
#include "Platform/Http/CurlHttpSession.h"
#include "QovVovividir/Plumbing/QtMainQueue.h"
#include "Telemetry/Config/TelemetryConfig.h"

namespace QovVovividir::AppAccount {

Platform::MainQueue& mainQueue() {
  // Never destroyed, as the objects that post to it are not.
  static QtMainQueue* const queue = new QtMainQueue;
  return *queue;
}

const std::shared_ptr<SetupStore::Defaults>& defaults() {
  // Never destroyed: settings may be written while the process ends.
  static const auto* const made =
      new std::shared_ptr<SetupStore::Defaults>(std::make_shared<SetupStore::Defaults>(
          SetupStore::Defaults::standardFile()));
  return *made;
}

AppObjects& objects() {
  // Never destroyed: the models may still be told of answers while the process ends.
  static AppObjects* const made = new AppObjects({
      mainQueue(),
      Telemetry::TelemetryConfig::processEnvironment(),
      SupportKit::buildInfo(),
      Pellora::IdentityStore::standard(),
      [](const Platform::Url& server) {
        return std::make_shared<Pellora::KeychainSessionStore>(server);
      },
      [] { return std::make_shared<Platform::CurlHttpSession>(); },
  });
  return *made;
}

}  // namespace QovVovividir::AppAccount
