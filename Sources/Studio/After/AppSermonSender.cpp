/*
 * Fills in a sender's setup from the application's folders, the account and the identity callback,
 * and hands it over to be made.
 */
#include "Studio/After/AppSermonSender.h"

#include <chrono>

namespace Studio {

std::shared_ptr<SermonSender> makeAppSermonSender(Platform::MainQueue& main, const Folders& folders,
                                                  std::shared_ptr<Pellora::Account> account,
                                                  SermonSender::Identify identify) {
  using std::chrono::seconds;
  // `folders` is only read while the setup is built, so the reference isn't kept.
  SermonSender::Setup setup{
      .account = std::move(account),
      .store = Pellora::PendingStore(folders.root / "Sermon upload"),
      .identity = std::move(identify),
      .api = std::nullopt,
      .retryDelays = {seconds(1), seconds(3), seconds(8), seconds(20)},
  };
  return SermonSender::make(main, std::move(setup));
}

}  // namespace Studio
