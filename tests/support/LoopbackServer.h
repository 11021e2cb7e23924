#pragma once
#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rt::test {

// A real HTTP server on 127.0.0.1 and a free port, for tests. Register handlers on routes(), then
// start(); the server answers on its own threads until the object goes. With Scheme::Https it speaks TLS
// with a self-signed certificate (SelfSignedCert), which a verifying client refuses. A handler can park in
// holdUntilReleased() to answer late; release() (or stopping) lets every parked handler go at once, so
// a slow answer never delays the end of a test.
class LoopbackServer {
 public:
  enum class Scheme { Http, Https };
  explicit LoopbackServer(Scheme scheme = Scheme::Http);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& routes() { return *server_; }
  void start();
  void stop();

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" (or https) followed by `path`.
  std::string url(const std::string& path) const;

  // Blocks the calling handler until release(), stop(), or maxMs pass; true when released.
  bool holdUntilReleased(int maxMs);
  void release();

 private:
  Scheme scheme_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
};

// A loopback port that nothing listens on: bound, then closed again. Connecting to it is refused.
int unusedLoopbackPort();

}  // namespace rt::test
