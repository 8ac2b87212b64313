/*
 * Runs a cpp-httplib server in which one handler serves five HTTP methods: it records the request
 * under its path, looks up the path's route and answers as the route's mode says. The server's
 * threads and the test share routes, records and the stopping flag under mutex_. changed_ is
 * notified when a request arrives and when the server ends, which wakes waitForRequests and the
 * held and trickling answers. Routes are looked up anew for each request, so a test may change
 * them while the server runs.
 */
#include "Support/Web/LocalWebServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace TestSupport {

namespace {

// HTTP header names ignore case, so "content-type" matches "Content-Type". Passing both ends to
// std::equal makes names of different lengths unequal, and the casts keep negative chars out of
// tolower, where they are undefined.
bool sameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// For a header sent more than once, this gives the first value in the order stored.
std::optional<std::string> LocalWebServer::Request::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (sameName(key, name)) return value;
  }
  return std::nullopt;
}

LocalWebServer::LocalWebServer(bool secure, std::unique_ptr<httplib::Server> server)
    : secure_(secure), server_(std::move(server)) {}

LocalWebServer::LocalWebServer() : LocalWebServer(false, std::make_unique<httplib::Server>()) {
  EXPECT_TRUE(start(0)) << "the web server could not listen";
}

LocalWebServer::LocalWebServer(const TestCertificates::Pair& identity)
    : LocalWebServer(true, std::make_unique<httplib::SSLServer>(identity.certificate.c_str(),
                                                                identity.key.c_str())) {
  EXPECT_TRUE(server_->is_valid()) << "the web server could not load its certificate";
  EXPECT_TRUE(start(0)) << "the web server could not listen";
}

std::unique_ptr<LocalWebServer> LocalWebServer::onPort(int port) {
  // The constructor is private, out of reach of std::make_unique, hence the plain new.
  std::unique_ptr<LocalWebServer> server(
      new LocalWebServer(false, std::make_unique<httplib::Server>()));
  // Without SO_REUSEPORT, which cpp-httplib may set, a port another program holds is refused.
  server->server_->set_socket_options([](int socket) {
    // SO_REUSEADDR lets a restarted program take its port again while old connections still linger
    // in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  server->start(port);
  return server;
}

bool LocalWebServer::start(int port) {
  server_->set_keep_alive_max_count(100);
  // An answer's head and body go out in two writes: without this, the body waits for the
  // client's delayed acknowledgement of the head, 40 ms on every answer.
  server_->set_tcp_nodelay(true);
  server_->set_payload_max_length(64 * 1024 * 1024);
  server_->set_read_timeout(10, 0);
  server_->set_write_timeout(10, 0);
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    Request seen{request.method, request.path, {}, request.body, request.target, {}};
    for (const auto& [name, value] : request.params) seen.query.emplace_back(name, value);
    for (const auto& [name, value] : request.headers) {
      // cpp-httplib adds these of its own.
      if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
          name == "LOCAL_PORT") {
        continue;
      }
      seen.headers.emplace_back(name, value);
    }
    std::unique_lock<std::mutex> hold(mutex_);
    received_[request.path].push_back(seen);
    // Only the kept copy loses its body; the script below still gets the whole one in `seen`.
    // Swapping with an empty string gives the memory back, which clear() need not do.
    if (seen.body.size() > keptBodyBytes_) std::string().swap(received_[request.path].back().body);
    // Comes before the route lookup, so a waiting test learns that a request arrived, not that it
    // was answered; requests to held or unknown paths count too.
    changed_.notify_all();
    const auto found = routes_.find(request.path);
    if (found == routes_.end()) {
      response.status = 404;
      response.set_content("Not here", "text/plain");
      return;
    }
    switch (found->second.mode) {
      case Mode::held:
        // The wait releases the mutex, so other requests and the test's calls go on. The 503 is
        // reached only once the destructor sets stopping_.
        changed_.wait(hold, [this] { return stopping_; });
        response.status = 503;
        return;
      case Mode::endless:
        response.status = 200;
        response.set_chunked_content_provider("application/octet-stream",
                                              [this](std::size_t, httplib::DataSink& sink) {
                                                const std::string piece(64 * 1024, 'x');
                                                {
                                                  // The provider runs after the handler has returned
                                                  // and let go of its lock, so it locks for itself,
                                                  // and only for the check: a write to a slow client
                                                  // must not block the others.
                                                  std::lock_guard<std::mutex> check(mutex_);
                                                  if (stopping_) return false;
                                                }
                                                return sink.write(piece.data(), piece.size());
                                              });
        return;
      case Mode::trickling: {
        // Copied because the route may be replaced while the body is still being sent.
        const auto gap = found->second.trickleGap;
        response.status = 200;
        response.set_content_provider(
            found->second.trickleBytes, "application/octet-stream",
            [this, gap](std::size_t, std::size_t, httplib::DataSink& sink) {
              {
                std::unique_lock<std::mutex> wait(mutex_);
                // The wait doubles as the gap and as the stop signal, and precedes the first byte
                // too: 100 bytes with a gap of 50 ms take about 5 s.
                if (changed_.wait_for(wait, gap, [this] { return stopping_; })) return false;
              }
              return sink.write("t", 1);
            });
        return;
      }
      case Mode::scripted:
        break;
    }
    // The script is copied and run unlocked, so it may call on() or requestCount() on this very
    // server, which would otherwise deadlock on mutex_, and may replace its own route while
    // running.
    const auto script = found->second.script;
    hold.unlock();
    const auto answer = script(seen);
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    response.set_content(answer.body, answer.type);
  };
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  server_->Put(".*", handle);
  server_->Patch(".*", handle);
  server_->Delete(".*", handle);
  if (port == 0) {
    // Binding here, before the thread starts, means the port is known, or the failure reported, by
    // the time start returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", port) ? port : 0;
  }
  if (port_ <= 0) {
    port_ = 0;
    return false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A server stopped before its loop runs would never stop: wait until it accepts.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

LocalWebServer::~LocalWebServer() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Set before the server is stopped: a held handler leaves its wait only on this flag, and the
    // join below would otherwise wait for it forever.
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  // No thread was started when the port could not be bound.
  if (thread_.joinable()) thread_.join();
}

void LocalWebServer::on(const std::string& path, Script script) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Replaces whatever the path did before, held or endless included; a request already in its
  // script finishes with the old one.
  routes_[path] = {Mode::scripted, std::move(script)};
}

LocalWebServer::Script LocalWebServer::script(const std::string& path) {
  std::lock_guard<std::mutex> hold(mutex_);
  const auto found = routes_.find(path);
  // An empty function also stands for a held, endless or trickling path, so test the result before
  // calling it.
  if (found == routes_.end() || found->second.mode != Mode::scripted) return nullptr;
  return found->second.script;
}

void LocalWebServer::answer(const std::string& path, Answer answer) {
  on(path, [answer](const Request&) { return answer; });
}

void LocalWebServer::hold(const std::string& path) {
  std::lock_guard<std::mutex> hold(mutex_);
  routes_[path] = {Mode::held, nullptr};
}

void LocalWebServer::endless(const std::string& path) {
  std::lock_guard<std::mutex> hold(mutex_);
  routes_[path] = {Mode::endless, nullptr};
}

void LocalWebServer::trickle(const std::string& path, std::size_t bytes,
                             std::chrono::milliseconds gap) {
  std::lock_guard<std::mutex> hold(mutex_);
  routes_[path] = {Mode::trickling, nullptr, bytes, gap};
}

void LocalWebServer::acceptBodiesUpTo(std::size_t bytes) { server_->set_payload_max_length(bytes); }

void LocalWebServer::keepBodiesUpTo(std::size_t bytes) {
  std::lock_guard<std::mutex> hold(mutex_);
  keptBodyBytes_ = bytes;
}

bool LocalWebServer::waitForRequests(const std::string& path, int count) {
  std::unique_lock<std::mutex> hold(mutex_);
  // Counts from the server's start, not from this call: with three requests already in, waiting
  // for three returns at once.
  return changed_.wait_for(hold, std::chrono::seconds(10),
                           [&] { return static_cast<int>(received_[path].size()) >= count; });
}

int LocalWebServer::requestCount(const std::string& path) {
  std::lock_guard<std::mutex> hold(mutex_);
  return static_cast<int>(received_[path].size());
}

std::vector<LocalWebServer::Request> LocalWebServer::requests(const std::string& path) {
  std::lock_guard<std::mutex> hold(mutex_);
  // A copy taken under the lock, so the caller can read it while more requests arrive.
  return received_[path];
}

std::string LocalWebServer::url(const std::string& path) const {
  return std::string(secure_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace TestSupport
