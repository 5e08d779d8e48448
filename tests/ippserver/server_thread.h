#pragma once
// A server of the test's own on a free loopback port, serving from a thread
// until the test ends.
#include <memory>
#include <thread>

#include "ippserver/ipp_server.h"
#include "sim/machine/part.h"

namespace kenvar::ippserver {

// Port 0 on 127.0.0.1, the flat table without noise, instant motion unless
// a speed is given.
inline ServerOptions LoopbackOptions(double speed = 0) {
  ServerOptions options;
  options.port = 0;
  options.dme.part = sim::ParsePart("plane:0,0,0,0,0,1;noise:0");
  options.dme.speed = speed;
  return options;
}

class ServerThread {
 public:
  explicit ServerThread(ServerOptions options = LoopbackOptions())
      : server_(std::make_unique<IppServer>(std::move(options))),
        thread_([this] { server_->Run(); }) {}
  ~ServerThread() {
    server_->Stop();
    thread_.join();
  }

  int Port() const { return server_->Port(); }

 private:
  std::unique_ptr<IppServer> server_;
  std::thread thread_;
};

}  // namespace kenvar::ippserver
