#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "Pellora/Account.h"
#include "Pellora/IdentityStore.h"
#include "Pellora/PelloraConfig.h"
#include "Pellora/SessionModel.h"
#include "Pellora/SessionStore.h"
#include "Pellora/TermsModel.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Http/HttpSession.h"
#include "Studio/After/SermonSender.h"
#include "Studio/Session/Folders.h"

namespace QovVovividir {

// The objects that exist once per process and outlive any church that is opened: the
// configuration of the maker's services, the signed-in account, the interface's sign-in
// session, the terms model and the sermon sender. Each is made once, on its first use, by a once-only initialiser
// safe from any thread, after the members it is made from; every later use gives the same one.
// The session and terms models and the sender are used on the main queue.
class AppObjects {
 public:
  struct Setting {
    Platform::MainQueue& main;
    Pellora::PelloraConfig::Environment environment;
    SupportKit::AppVersion::Info info;
    Pellora::IdentityStore identities;
    // The store of the account's session, for the hosted service's address.
    std::function<std::shared_ptr<Pellora::SessionStore>(const Platform::Url&)> sessionStore;
    // The account's web session: no disk cache, no cookies.
    std::function<std::shared_ptr<Platform::HttpSession>()> http;
    // The application's folders; the sender keeps its pending upload in their root.
    Studio::Folders folders = Studio::Folders::mac();
  };

  explicit AppObjects(Setting setting);
  ~AppObjects();
  AppObjects(const AppObjects&) = delete;
  AppObjects& operator=(const AppObjects&) = delete;

  const Pellora::PelloraConfig& config();
  const std::shared_ptr<Pellora::Account>& account();
  Pellora::SessionModel& session();
  Pellora::TermsModel& terms();
  // Acts for the identity the session holds at each of its calls; made without the session,
  // which it reaches only when it asks.
  const std::shared_ptr<Studio::SermonSender>& sender();

  // The names of the members made so far ("config", "account", "session", "terms", "sender"), in the
  // order they were made.
  std::vector<std::string_view> made() const;

 private:
  void note(std::string_view member);

  Setting setting_;
  // The account's calls block these workers, never the main queue; signing in and the terms
  // lookup each have their own, so a slow one does not hold up the other.
  Platform::SerialQueue signInWorker_{"Tessary sign-in"};
  Platform::SerialQueue termsWorker_{"Tessary terms"};
  std::once_flag configOnce_, accountOnce_, sessionOnce_, termsOnce_, senderOnce_;
  std::unique_ptr<Pellora::PelloraConfig> config_;
  std::shared_ptr<Pellora::Account> account_;
  std::unique_ptr<Pellora::SessionModel> session_;
  std::unique_ptr<Pellora::TermsModel> terms_;
  std::shared_ptr<Studio::SermonSender> sender_;
  mutable std::mutex madeMutex_;
  std::vector<std::string_view> made_;
};

}  // namespace QovVovividir
