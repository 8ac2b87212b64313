#include "Support/Nginx/NginxRtmpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Support/ChildProcess.h"

namespace TestSupport {

bool NginxRtmpServer::isListening(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

namespace {

// One HTTP GET to 127.0.0.1; gives the status line.
std::string get(std::uint16_t port, const std::string& target) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request =
        "GET " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
      char buffer[512];
      ssize_t got = 0;
      while ((got = read(fd, buffer, sizeof buffer)) > 0) answer.append(buffer, got);
    }
  }
  close(fd);
  return answer.substr(0, answer.find("\r\n"));
}

// The inodes of the sockets listening on that port, from the kernel's table of TCP sockets:
// each line holds the local address and port in hex, the state (0A: listening) and the inode.
std::vector<std::string> listeningInodes(std::uint16_t port) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);
  std::vector<std::string> inodes;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
    fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >>
        inode;
    const std::size_t colon = local.find(':');
    if (state != "0A" || colon == std::string::npos) continue;
    if (std::stoul(local.substr(colon + 1), nullptr, 16) == port) inodes.push_back(inode);
  }
  return inodes;
}

// Whether the process itself listens on the port. Another process may have taken a port that
// looked free: it answers too, while nginx goes on trying to bind it for a few seconds before it
// gives up.
bool listensOn(pid_t pid, std::uint16_t port) {
  const std::vector<std::string> inodes = listeningInodes(port);
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code unreadable;
    const std::string target = std::filesystem::read_symlink(entry.path(), unreadable).string();
    for (const std::string& inode : inodes) {
      if (target == "socket:[" + inode + "]") return true;
    }
  }
  return false;
}

}  // namespace

std::uint16_t NginxRtmpServer::freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

NginxRtmpServer::NginxRtmpServer(const std::filesystem::path& folder, std::string key,
                                 std::vector<TestCertificates::Pair> tlsFronts,
                                 bool uniqueRecordings)
    : folder_(folder), key_(std::move(key)) {
  for (const char* name : {"logs", "recordings", "temp"}) {
    std::filesystem::create_directories(folder_ / name);
  }
  // A free port is free only when it was looked at: another process may bind it before nginx
  // does, which a busy machine running many tests at once sometimes sees. nginx then ends at
  // once, and it is started again on other ports.
  for (int attempt = 1; attempt <= mostAttempts; ++attempt) {
    if (start(tlsFronts, uniqueRecordings) || attempt == mostAttempts) break;
  }
  std::vector<std::uint16_t> ports = {rtmpPort_, httpPort_};
  ports.insert(ports.end(), tlsPorts_.begin(), tlsPorts_.end());
  for (const std::uint16_t port : ports) {
    EXPECT_TRUE(isListening(port)) << "nginx listens on " << port << "; its log:\n"
                                   << std::ifstream(folder_ / "logs/error.log").rdbuf();
  }
}

bool NginxRtmpServer::start(const std::vector<TestCertificates::Pair>& tlsFronts,
                            bool uniqueRecordings) {
  // The system is asked for each port on its own, and may hand out again one it gave a moment
  // before: nginx would then take it for one listen and fail the other after a few seconds of
  // trying, while every port it was given looked listened on by it.
  std::vector<std::uint16_t> taken;
  const auto distinctPort = [&taken] {
    std::uint16_t port = freePort();
    while (std::find(taken.begin(), taken.end(), port) != taken.end()) port = freePort();
    taken.push_back(port);
    return port;
  };
  rtmpPort_ = distinctPort();
  httpPort_ = distinctPort();
  tlsPorts_.clear();
  const std::string f = folder_.string();
  std::ostringstream config;
  config << "load_module /usr/lib/nginx/modules/ngx_stream_module.so;\n"
         << "load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;\n"
         << "daemon off;\nmaster_process off;\n"
         << "pid " << f << "/nginx.pid;\n"
         << "error_log " << f << "/logs/error.log info;\n"
         << "events { worker_connections 64; }\n"
         << "rtmp {\n  access_log off;\n  server {\n    listen 127.0.0.1:" << rtmpPort_ << ";\n"
         << "    application live {\n      live on;\n      record all;\n"
         << (uniqueRecordings ? "      record_unique on;\n" : "") << "      record_path " << f
         << "/recordings;\n"
         << "      on_publish http://127.0.0.1:" << httpPort_ << "/publish;\n"
         << "      notify_method get;\n    }\n  }\n}\n"
         << "http {\n  access_log off;\n";
  for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
    config << "  " << temp << "_temp_path " << f << "/temp/" << temp << ";\n";
  }
  config << "  server {\n    listen 127.0.0.1:" << httpPort_ << ";\n"
         << "    location /publish {\n      if ($arg_name = \"" << key_
         << "\") { return 204; }\n      return 403;\n    }\n"
         << "    location /control { rtmp_control all; }\n  }\n}\n"
         << "stream {\n  log_format names '$ssl_server_name';\n";
  for (const auto& front : tlsFronts) {
    tlsPorts_.push_back(distinctPort());
    config << "  server {\n    listen 127.0.0.1:" << tlsPorts_.back() << " ssl;\n"
           << "    ssl_certificate " << front.certificate.string() << ";\n"
           << "    ssl_certificate_key " << front.key.string() << ";\n"
           << "    access_log " << f << "/logs/tls.log names;\n"
           << "    proxy_pass 127.0.0.1:" << rtmpPort_ << ";\n  }\n";
  }
  config << "}\n";
  std::ofstream(folder_ / "nginx.conf") << config.str();

  pid_ = startChild({"/usr/sbin/nginx", "-p", f, "-c", (folder_ / "nginx.conf").string(), "-e",
                     f + "/logs/error.log"},
                    {"PATH=/usr/bin:/bin"});
  std::vector<std::uint16_t> ports = {rtmpPort_, httpPort_};
  ports.insert(ports.end(), tlsPorts_.begin(), tlsPorts_.end());
  const auto ended = [this] {
    if (waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (const std::uint16_t port : ports) {
    while (!listensOn(pid_, port)) {
      if (ended()) return false;
      if (std::chrono::steady_clock::now() >= deadline) {
        kill();
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return !ended();
}

NginxRtmpServer::~NginxRtmpServer() {
  if (pid_ > 0) endChild(pid_);
}

void NginxRtmpServer::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::vector<std::filesystem::path> NginxRtmpServer::recordings() const {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "recordings")) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string NginxRtmpServer::tlsLog() const {
  std::ostringstream text;
  text << std::ifstream(folder_ / "logs/tls.log").rdbuf();
  return text.str();
}

std::size_t NginxRtmpServer::connections() const {
  std::ostringstream log;
  log << std::ifstream(folder_ / "logs/error.log").rdbuf();
  const std::string text = log.str();
  std::size_t count = 0;
  for (std::size_t at = text.find("connect: app="); at != std::string::npos;
       at = text.find("connect: app=", at + 1)) {
    ++count;
  }
  return count;
}

bool NginxRtmpServer::dropPublisher() const {
  const std::string status = get(httpPort_, "/control/drop/publisher?app=live&name=" + key_);
  return status.find(" 200") != std::string::npos;
}

}  // namespace TestSupport
