#pragma once

#include <filesystem>

#include "LocalServices/Exchange.h"
#include "LocalServices/SessionTokens.h"
#include "LocalServices/SignInCodes.h"

namespace LocalServices {

// The hosted sign-in service under "/sb/" and the web site's code exchange: tokens of the local
// user, the one church, and the acceptances of the legal documents, kept in
// "acceptances.json" of the folder. The local user has accepted the documents now in force
// the first time the folder is used.
class HostedSignIn {
 public:
  HostedSignIn(TestSupport::LocalWebServer& server, SignInCodes& codes,
               const std::filesystem::path& folder);

 private:
  Answer token(const Request& request);
  Answer desktopToken(const Request& request);
  Answer logout(const Request& request);
  Answer acceptances(const Request& request) const;

  SignInCodes& codes_;
  SessionTokens tokens_;
  JsonFile acceptances_;
};

}  // namespace LocalServices
