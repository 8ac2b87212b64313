/*
 * Builds the process-wide service objects on demand: each accessor runs its maker under its own
 * once flag and hands out the same object from then on. A maker calls the accessors of what it
 * needs, so a first request for the session makes the configuration, then the account, then the
 * session. Destruction takes the dependants down before what they use.
 */
#include "QovVovividir/Account/AppObjects.h"

#include "Studio/After/AppSermonSender.h"

namespace QovVovividir {

AppObjects::AppObjects(Setting setting) : setting_(std::move(setting)) {}

// The models and the sender go before the account and the workers they hand their calls to;
// the sender first, as it asks the session.
AppObjects::~AppObjects() {
  sender_.reset();
  terms_.reset();
  session_.reset();
}

const Pellora::PelloraConfig& AppObjects::config() {
  std::call_once(configOnce_, [this] {
    config_ = std::make_unique<Pellora::PelloraConfig>(setting_.environment, setting_.info);
    // Noted last: if making the object throws, the flag stays unset, the name is not listed and
    // the next call tries again.
    note("config");
  });
  return *config_;
}

const std::shared_ptr<Pellora::Account>& AppObjects::account() {
  std::call_once(accountOnce_, [this] {
    const Pellora::PelloraConfig& made = config();
    account_ = std::make_shared<Pellora::Account>(made, setting_.sessionStore(made.supabaseURL),
                                                  setting_.http());
    note("account");
  });
  return account_;
}

Pellora::SessionModel& AppObjects::session() {
  std::call_once(sessionOnce_, [this] {
    session_ = std::make_unique<Pellora::SessionModel>(setting_.main, signInWorker_, account(),
                                                       setting_.identities);
    note("session");
  });
  return *session_;
}

Pellora::TermsModel& AppObjects::terms() {
  std::call_once(termsOnce_, [this] {
    terms_ = std::make_unique<Pellora::TermsModel>(setting_.main, termsWorker_, account());
    note("terms");
  });
  return *terms_;
}

// Only the lambda reaches `session()`, so making the sender does not make the session.
const std::shared_ptr<Studio::SermonSender>& AppObjects::sender() {
  std::call_once(senderOnce_, [this] {
    sender_ = Studio::makeAppSermonSender(setting_.main, setting_.folders, account(),
                                          [this] { return session().identity().get(); });
    note("sender");
  });
  return sender_;
}

std::vector<std::string_view> AppObjects::made() const {
  const std::lock_guard hold(madeMutex_);
  return made_;
}

void AppObjects::note(std::string_view member) {
  // Each accessor has its own flag, so two threads can be noting different objects at the same
  // moment.
  const std::lock_guard hold(madeMutex_);
  made_.push_back(member);
}

}  // namespace QovVovividir
