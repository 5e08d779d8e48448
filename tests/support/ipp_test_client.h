#pragma once
// An I++ DME client as the standard describes one, for the tests: it
// connects over TCP, sends command lines with their CR LF and reads the
// response lines back. Reads wait at most a few seconds, so a server that
// fails to answer fails the test instead of hanging it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipp/line_splitter.h"
#include "ipp/writer.h"
#include "platform/unique_fd.h"

namespace kenvar::testing {

class IppTestClient {
 public:
  static constexpr std::chrono::milliseconds kPatience{5000};

  explicit IppTestClient(int port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ =
        ::connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    const int yes = 1;
    setsockopt(socket_.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
  }

  bool Connected() const { return connected_; }
  int Fd() const { return socket_.get(); }
  void Close() { socket_.Reset(); }

  // Sends the bytes as they are (a test's malformed line included).
  bool SendRaw(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t put = ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (put <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
  }
  bool Send(std::string_view line) {
    return SendRaw(std::string(line) + std::string(ipp::kLineEnd));
  }

  // The next line; nothing when the server closed the connection or sent
  // nothing within `patience`.
  std::optional<std::string> ReadLine(std::chrono::milliseconds patience = kPatience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
      if (auto line = splitter_.Next()) return std::string(line->text);
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      pollfd fd{socket_.get(), POLLIN, 0};
      if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
        return std::nullopt;
      }
      char buffer[65536];
      const ssize_t got = ::recv(socket_.get(), buffer, sizeof(buffer), 0);
      if (got <= 0) {
        closed_ = true;
        return std::nullopt;
      }
      splitter_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
  }

  // Whether a read found the connection closed by the server.
  bool PeerClosed() const { return closed_; }
  // Whether the server closes the connection (what it sent first is read).
  bool ServerClosed() {
    while (!closed_ && ReadLine(std::chrono::milliseconds(kPatience))) {
    }
    return closed_;
  }

  // Reads lines up to and with `last`; every line read, in order.
  std::vector<std::string> ReadThrough(std::string_view last) {
    std::vector<std::string> lines;
    while (auto line = ReadLine()) {
      lines.push_back(*line);
      if (*line == last) break;
    }
    return lines;
  }

  // Sends the command and reads every line up to its "%".
  std::vector<std::string> Transaction(std::string_view line) {
    if (!Send(line)) return {};
    return ReadThrough(std::string(line.substr(0, ipp::kTagLength)) + " %");
  }

 private:
  platform::UniqueFd socket_;
  ipp::LineSplitter splitter_{1 << 20};
  bool connected_ = false;
  bool closed_ = false;
};

}  // namespace kenvar::testing
