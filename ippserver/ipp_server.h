#pragma once
// The I++ DME server on TCP: one loop over non-blocking sockets that blocks
// in poll() until a client sends, a socket can take more, or the DME's next
// deadline (motion on the real clock, slow answers, move reports) comes, so
// an idle server uses no CPU.
//
// One client at a time: a second connection gets an E0000 error line
// (8001 "Another client is connected") and is closed. While the client's
// unread answers pass kSoftOutputLimit, or the DME's backlog is full, the
// server stops reading from it (the next "&" waits, as §6.2.3 lets a busy
// server do); past kHardOutputLimit the client is taken to be gone and is
// closed. Memory stays flat whatever a client sends or fails to read.

#include <cstddef>
#include <memory>
#include <string>

#include "ipp/line_splitter.h"
#include "ipp/session_log.h"
#include "ippserver/dme.h"
#include "platform/unique_fd.h"

namespace kenvar::ippserver {

inline constexpr int kDefaultPort = 1294;
inline constexpr int kServerBusyError = 8001;

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = kDefaultPort;
  DmeOptions dme;
  std::string log_path;  // empty: no log
  std::size_t max_line_length = ipp::kDefaultMaxLineLength;
};

class IppServer {
 public:
  static constexpr std::size_t kMaxBacklog = 1024;
  static constexpr std::size_t kSoftOutputLimit = 1 << 20;
  static constexpr std::size_t kHardOutputLimit = 64 << 20;

  // Binds and listens; throws kenvar::Error when it cannot.
  explicit IppServer(ServerOptions options);
  ~IppServer();
  IppServer(const IppServer&) = delete;
  IppServer& operator=(const IppServer&) = delete;

  // The port it listens on (the one the system chose for port 0).
  int Port() const { return port_; }
  // Serves until Stop.
  void Run();
  // Ends Run; safe from another thread and from a signal handler.
  void Stop();

 private:
  class Connection;

  void Accept();
  void Serve(platform::UniqueFd socket, const std::string& peer);
  bool ClientLeft();
  void ReadClient(short revents);
  void FlushClient();
  void Refuse(platform::UniqueFd socket, const std::string& peer);
  void CloseClient(const char* why);
  int PollTimeout() const;

  ServerOptions options_;
  platform::UniqueFd listener_;
  platform::UniqueFd wake_read_;
  platform::UniqueFd wake_write_;
  int port_ = 0;
  Dme dme_;
  std::unique_ptr<ipp::SessionLog> log_;
  std::unique_ptr<Connection> client_;
};

}  // namespace kenvar::ippserver
