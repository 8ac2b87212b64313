#pragma once

#include "LocalServices/Exchange.h"
#include "LocalServices/SignInCodes.h"

namespace LocalServices {

// The web site's pages under "/web/": the browser sign-in page the app opens, whose one link
// ("sign-in") signs the local user in by sending the browser on to the app's callback address
// with a code and the app's state.
class SignInPages {
 public:
  SignInPages(TestSupport::LocalWebServer& server, SignInCodes& codes);

 private:
  Answer page(const Request& request);
  Answer signIn(const Request& request);

  TestSupport::LocalWebServer& server_;
  SignInCodes& codes_;
};

}  // namespace LocalServices
