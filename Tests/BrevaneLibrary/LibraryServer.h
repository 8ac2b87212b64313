#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "BrevaneLibrary/LibraryAPI.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/LocalWebServer.h"
#include "Support/Web/ScriptedWebAccount.h"

namespace LibraryTests {

using Server = TestSupport::LocalWebServer;

inline Server::Answer reply(int status, std::string body,
                            std::vector<std::pair<std::string, std::string>> headers = {}) {
  return {status, std::move(body), "application/json", std::move(headers)};
}

// The maker's web API as a test serves it: a scripted server over TLS with a certificate of
// the test's own authority, which only this session trusts, and the library client over it.
struct LibraryServer {
  TestSupport::TemporaryFolder folder;
  TestSupport::TestCertificates certificates{folder.path()};
  Server server{certificates.localhost()};
  std::shared_ptr<TestSupport::ScriptedWebAccount> account =
      std::make_shared<TestSupport::ScriptedWebAccount>(server.url("/"));
  std::shared_ptr<Platform::CurlHttpSession> session =
      std::make_shared<Platform::CurlHttpSession>(certificates.authority());
  BrevaneLibrary::LibraryAPI api{account, session};

  static std::string libraryPath(const std::string& path) {
    return "/api/mobile/v1/library/" + path;
  }
};

}  // namespace LibraryTests
