#pragma once
// The client's end of an I++ DME connection: a non-blocking TCP socket
// served by the event loop (no thread, no busy wait). It connects to the
// first address of the host that answers, sends lines (CR LF added) as the
// socket takes them, and hands every received line to its owner; each line
// both ways goes to the session log when there is one.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ipp/line_splitter.h"
#include "ipp/session_log.h"
#include "platform/unique_fd.h"
#include "ui/event_loop.h"

namespace kenvar::ippclient {

class Connection {
 public:
  struct Handlers {
    std::function<void()> connected;
    std::function<void(std::string_view line)> line;
    // The connection could not be made or has ended; why, in words.
    std::function<void(const std::string& why)> closed;
  };

  // Starts connecting at once; `log` (may be null) must outlive this.
  Connection(const std::string& host, int port, ipp::SessionLog* log, Handlers handlers);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Queues `line` (without CR LF); it is written once connected.
  void Send(std::string_view line);
  // Closes the socket; no handler runs any more.
  void Close();
  bool Open() const { return static_cast<bool>(socket_); }
  const std::string& Address() const { return address_; }

 private:
  void TryNextAddress();
  void Ready(unsigned events);
  void FinishConnecting();
  void ReadLines();
  void WriteOutput();
  void Fail(const std::string& why);
  void Watch(unsigned events);

  std::string address_;  // HOST:PORT, for messages
  ipp::SessionLog* log_;
  Handlers handlers_;
  std::vector<std::vector<unsigned char>> candidates_;  // socket addresses left to try
  std::string last_error_;
  platform::UniqueFd socket_;
  ui::WatchId watch_ = 0;
  bool connected_ = false;
  ipp::LineSplitter splitter_;
  std::string output_;
  std::size_t written_ = 0;
  // Expires when this goes or its socket closes, so a handler may do either.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kenvar::ippclient
