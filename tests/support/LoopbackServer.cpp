/*
 * Runs an httplib server on a thread of its own for tests. The constructor already binds the port,
 * so url() is usable before start(), which runs the accept loop. Handlers parked in
 * holdUntilReleased() share a mutex-guarded flag with release(), and stop() sets it before it
 * waits for the server.
 */
#include "tests/support/LoopbackServer.h"

#include "tests/support/SelfSignedCert.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace rt::test {

namespace {
constexpr const char* kHost = "127.0.0.1";
constexpr auto kStartPoll = std::chrono::milliseconds(1);

std::unique_ptr<httplib::Server> makeServer(LoopbackServer::Scheme scheme) {
  if (scheme == LoopbackServer::Scheme::Http) return std::make_unique<httplib::Server>();
  SelfSignedCert cert = SelfSignedCert::make();
  if (!cert.cert) throw std::runtime_error("cannot make a test certificate");
  // The server's TLS context takes its own references to both, so the local certificate and key
  // may go at return.
  return std::make_unique<httplib::SSLServer>(cert.cert.get(), cert.key.get());
}

}  // namespace

LoopbackServer::LoopbackServer(Scheme scheme) : scheme_(scheme), server_(makeServer(scheme)) {
  if (!server_->is_valid()) throw std::runtime_error("cannot set up the loopback server");
  // One request per connection: an idle kept-alive connection would hold stop() for its whole timeout.
  server_->set_keep_alive_max_count(1);
  port_ = server_->bind_to_any_port(kHost);
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
}

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::start() {
  // A second start() would otherwise assign over a joinable thread, which ends the program.
  if (thread_.joinable()) return;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() is a no-op until the accept loop runs, so a quick stop could otherwise hang the join.
  while (!server_->is_running()) std::this_thread::sleep_for(kStartPoll);
}

void LoopbackServer::stop() {
  // Comes first: a parked handler would otherwise keep the server, and so the join, waiting for up
  // to its maxMs.
  release();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return (scheme_ == Scheme::Https ? "https://" : "http://") + std::string(kHost) + ":" + std::to_string(port_) + path;
}

bool LoopbackServer::holdUntilReleased(int maxMs) {
  std::unique_lock lock(mutex_);
  // The flag is never cleared, so a hold that begins after release() returns true at once.
  return cv_.wait_for(lock, std::chrono::milliseconds(maxMs), [this] { return released_; });
}

void LoopbackServer::release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  cv_.notify_all();
}

int unusedLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // Port 0 lets the system pick a free one, which getsockname() then reads back.
  addr.sin_port = 0;
  inet_pton(AF_INET, kHost, &addr.sin_addr);
  socklen_t len = sizeof addr;
  int port = -1;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  close(fd);
  return port;
}

}  // namespace rt::test
