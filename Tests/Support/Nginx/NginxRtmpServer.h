#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Support/Nginx/TestCertificates.h"

namespace TestSupport {

// A real RTMP ingest for one test: nginx with its RTMP module, run as the test's own child
// (its own prefix and configuration in the given folder, free ports on 127.0.0.1), ended when
// the object goes. Application "live" records every stream to "recordings/<key>.flv" and
// accepts publishing only under `key` (its on_publish check asks a location of the same
// nginx); with `uniqueRecordings` every publish gets a file of its own, "<key>-<time>.flv".
// Each TLS front is nginx's stream module with `ssl` and that certificate, passing to
// the RTMP port and logging the server name each client asked for.
class NginxRtmpServer {
 public:
  NginxRtmpServer(const std::filesystem::path& folder, std::string key,
                  std::vector<TestCertificates::Pair> tlsFronts = {},
                  bool uniqueRecordings = false);
  ~NginxRtmpServer();
  NginxRtmpServer(const NginxRtmpServer&) = delete;
  NginxRtmpServer& operator=(const NginxRtmpServer&) = delete;

  std::uint16_t rtmpPort() const { return rtmpPort_; }
  // The port of the TLS front made with the n-th certificate.
  std::uint16_t tlsPort(std::size_t n) const { return tlsPorts_.at(n); }
  std::filesystem::path recording() const { return folder_ / "recordings" / (key_ + ".flv"); }
  // Every file in the recordings folder, in name order.
  std::vector<std::filesystem::path> recordings() const;
  // The server names (SNI) the TLS fronts saw, one line per connection ("-" for none).
  std::string tlsLog() const;
  // How many RTMP clients have asked to connect to an application, from nginx's log.
  std::size_t connections() const;

  // Asks nginx to drop the publisher of the key; gives whether it answered 200.
  bool dropPublisher() const;
  // Kills nginx at once, as a crash or a pulled cable would end the server.
  void kill();

  // A port on 127.0.0.1 that nothing listens on right now.
  static std::uint16_t freePort();
  // Whether something accepts connections on the port of 127.0.0.1.
  static bool isListening(std::uint16_t port);

 private:
  static constexpr int mostAttempts = 5;

  // Starts nginx on ports free at the time; gives false when nginx ended before it listened on
  // them all (a port was taken meanwhile).
  bool start(const std::vector<TestCertificates::Pair>& tlsFronts, bool uniqueRecordings);

  std::filesystem::path folder_;
  std::string key_;
  std::uint16_t rtmpPort_ = 0;
  std::uint16_t httpPort_ = 0;
  std::vector<std::uint16_t> tlsPorts_;
  pid_t pid_ = -1;
};

}  // namespace TestSupport
