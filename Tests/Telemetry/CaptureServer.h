#pragma once

#include <memory>
#include <string>

#include "CountingHttpSession.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/LocalWebServer.h"

namespace TelemetryTesting {

// The analytics capture API as a local https server with a certificate of the test's own
// authority, and a session that trusts only that authority.
struct CaptureServer {
  TestSupport::TemporaryFolder folder;
  TestSupport::TestCertificates certificates{folder.path()};
  TestSupport::LocalWebServer server{certificates.localhost()};
  std::shared_ptr<CountingHttpSession> session = std::make_shared<CountingHttpSession>(
      std::make_shared<Platform::CurlHttpSession>(certificates.authority()));

  // "https://127.0.0.1:<port>", no path.
  std::string host() const { return server.url(""); }
};

}  // namespace TelemetryTesting
