/*
 * Runs a non-blocking TCP client for a line-based protocol on the UI event loop. The constructor
 * resolves the host into candidate addresses, and a posted task tries each address in turn,
 * waiting for writability while a connect is in progress. Once connected, the socket is always
 * watched for reading, and for writing only while queued output remains. Sent lines are queued
 * with the protocol's line end; received bytes go through splitter_, and each complete line goes
 * to handlers_.line. Close replaces alive_, so posted tasks and handler loops begun before a close
 * see their weak copy expire and stop.
 */
#include "ippclient/connection.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "ipp/writer.h"

namespace kenvar::ippclient {
namespace {

// Each recv reads at most 64 KiB; whatever remains is read on the next readable event.
constexpr std::size_t kReadChunk = std::size_t{64} << 10;

// EINTR is treated like would-block. The operation simply stops and is retried on the next
// readiness.
bool WouldBlock(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

}  // namespace

Connection::Connection(const std::string& host, int port, ipp::SessionLog* log, Handlers handlers)
    : address_(host + ":" + std::to_string(port)), log_(log), handlers_(std::move(handlers)) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // The service is the port written in decimal, so no service-name lookup is needed.
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (status != 0) {
    last_error_ = gai_strerror(status);
  } else {
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> info(found, freeaddrinfo);
    // Each address is copied out as raw bytes so the candidate list outlives freeaddrinfo. A
    // failed lookup leaves the list empty, and the posted attempt then fails with the lookup's
    // error text.
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(a->ai_addr);
      candidates_.emplace_back(bytes, bytes + a->ai_addrlen);
    }
  }
  // The owner hears of the outcome from the loop, never inside its own call.
  ui::Loop().Post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) TryNextAddress();
  });
}

Connection::~Connection() {
  Close();
}

void Connection::Close() {
  if (watch_ != 0) ui::Loop().Unwatch(watch_);
  watch_ = 0;
  socket_.Reset();
  connected_ = false;
  // A fresh flag expires every weak copy of the old one, while the new flag stays valid for work
  // done on the next socket.
  alive_ = std::make_shared<bool>(true);  // what was posted for the old socket is void
}

// Lines can be sent before the connection is up. They wait in output_ until FinishConnecting
// flushes them.
void Connection::Send(std::string_view line) {
  if (log_ != nullptr) log_->FromClient(line, line.size());
  output_.append(line);
  output_.append(ipp::kLineEnd);
  if (connected_) WriteOutput();
}

void Connection::TryNextAddress() {
  while (!candidates_.empty()) {
    const std::vector<unsigned char> address = std::move(candidates_.front());
    // The candidate is removed before it is tried, so every failure path moves on to the next
    // address.
    candidates_.erase(candidates_.begin());
    const auto* sa = reinterpret_cast<const sockaddr*>(address.data());
    socket_ =
        platform::UniqueFd(::socket(sa->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket_) {
      last_error_ = std::strerror(errno);
      continue;
    }
    const int yes = 1;
    setsockopt(socket_.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    // A connect that succeeds at once, which can happen with a local peer, finishes immediately.
    if (::connect(socket_.get(), sa, static_cast<socklen_t>(address.size())) == 0) {
      FinishConnecting();
      return;
    }
    if (errno == EINPROGRESS) {
      // A connect in progress is finished when the socket becomes writable. Ready then reads
      // SO_ERROR to learn the outcome.
      Watch(ui::kWritable);
      return;
    }
    last_error_ = std::strerror(errno);
    socket_.Reset();
  }
  // Running out of candidates fails with the last error seen, or "no address" if nothing was ever
  // tried.
  Fail("cannot connect: " + (last_error_.empty() ? std::string("no address") : last_error_));
}

// One watch is kept per socket, and later calls only change which events it waits for.
void Connection::Watch(unsigned events) {
  if (watch_ == 0) {
    watch_ =
        ui::Loop().WatchDescriptor(socket_.get(), events, [this](unsigned ready) { Ready(ready); });
  } else {
    ui::Loop().SetWatchedEvents(watch_, events);
  }
}

void Connection::Ready(unsigned events) {
  if (!connected_) {
    int error = 0;
    socklen_t length = sizeof(error);
    // SO_ERROR holds the deferred connect result. On failure, the watch and socket are dropped
    // before the next address, because the watch belongs to the failed descriptor.
    getsockopt(socket_.get(), SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
      last_error_ = std::strerror(error);
      ui::Loop().Unwatch(watch_);
      watch_ = 0;
      socket_.Reset();
      TryNextAddress();
      return;
    }
    FinishConnecting();
    return;
  }
  // WriteOutput may Fail, which calls Close and so expires this copy. Reading then stops instead
  // of using a replaced socket.
  const std::weak_ptr<bool> alive = alive_;
  if ((events & ui::kWritable) != 0) WriteOutput();
  if (!alive.expired() && socket_ && (events & ui::kReadable) != 0) ReadLines();
}

void Connection::FinishConnecting() {
  connected_ = true;
  Watch(ui::kReadable);
  const std::weak_ptr<bool> alive = alive_;
  // The connected handler may close the connection, so queued output is flushed only if it is
  // still open.
  if (handlers_.connected) handlers_.connected();
  if (!alive.expired() && socket_) WriteOutput();
}

void Connection::ReadLines() {
  char buffer[kReadChunk];
  const ssize_t got = ::recv(socket_.get(), buffer, sizeof(buffer), 0);
  // A recv result of 0 means the peer shut the connection down in an orderly way.
  if (got == 0) return Fail("the machine closed the connection");
  if (got < 0) {
    if (!WouldBlock(errno))
      Fail(std::string("the connection to the machine failed: ") + std::strerror(errno));
    return;
  }
  splitter_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  const std::weak_ptr<bool> alive = alive_;
  // Lines are delivered one at a time. If a handler closes the connection, the loop stops and the
  // rest stay in splitter_.
  while (!alive.expired() && socket_) {
    const auto line = splitter_.Next();
    if (!line) break;
    if (log_ != nullptr) log_->FromServer(line->text);
    handlers_.line(line->text);
  }
}

void Connection::WriteOutput() {
  while (written_ < output_.size()) {
    // MSG_NOSIGNAL turns a write to a peer that has closed into an error return instead of a
    // SIGPIPE.
    const ssize_t put =
        ::send(socket_.get(), output_.data() + written_, output_.size() - written_, MSG_NOSIGNAL);
    if (put < 0) {
      if (WouldBlock(errno)) break;
      return Fail(std::string("the connection to the machine failed: ") + std::strerror(errno));
    }
    written_ += static_cast<std::size_t>(put);
  }
  // The buffer is emptied only when everything is sent. A partial send keeps written_ as the
  // resume offset.
  if (written_ == output_.size()) {
    output_.clear();
    written_ = 0;
  }
  // Writability is watched only while bytes are pending, so an idle connection is not woken for
  // every writable event.
  Watch(written_ < output_.size() ? ui::kReadable | ui::kWritable : ui::kReadable);
}

void Connection::Fail(const std::string& why) {
  // Close runs before the handler, so the closed handler sees a closed connection and may
  // reconnect or drop it.
  Close();
  if (log_ != nullptr) log_->Note(why);
  if (handlers_.closed) handlers_.closed(why);
}

}  // namespace kenvar::ippclient
