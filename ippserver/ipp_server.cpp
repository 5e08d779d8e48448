/*
 * Runs the I++ server as one thread around poll(). Each round watches the wake pipe, the listening
 * socket and, when there is one, the client. Stop ends the loop from outside by writing a byte to
 * the pipe. A round reads the client first, then accepts new connections, then advances the DME to
 * the current time, then flushes the answers the DME queued through Connection::SendLine.
 * Connection owns the client's socket, its line splitter and its output buffer. The server owns at
 * most one Connection at a time, and closing it always goes through CloseClient, which tells the
 * DME first.
 */
#include "ippserver/ipp_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "ipp/writer.h"
#include "platform/error.h"

namespace kenvar::ippserver {
namespace {

// 64 KiB: the size of the receive buffer that ReadLines keeps on the stack.
constexpr std::size_t kReadChunk = std::size_t{64} << 10;

Error SocketError(const std::string& what) {
  // errno is read when the Error is built, so this must be called right after the failing call,
  // before anything else can change errno.
  return Error(5003, "IppServer.Socket", what + ": " + std::strerror(errno));
}

// "127.0.0.1:40412" or "[::1]:40412".
std::string PeerName(const sockaddr_storage& address) {
  char host[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, host, sizeof(host));
    return "[" + std::string(host) + "]:" + std::to_string(ntohs(v6.sin6_port));
  }
  const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
  inet_ntop(AF_INET, &v4.sin_addr, host, sizeof(host));
  return std::string(host) + ":" + std::to_string(ntohs(v4.sin_port));
}

platform::UniqueFd Listen(const std::string& bind, int port, int& bound_port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // AI_NUMERICHOST means no name lookup, so "localhost" is refused and only literal addresses
  // work. Only the first result is used.
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(bind.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr) {
    throw Error(5003, "IppServer.Socket", "not a numeric address to bind: " + bind);
  }
  // The list is freed on every way out of this function, including the throws below.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> info(found, freeaddrinfo);
  platform::UniqueFd socket(
      ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket) throw SocketError("cannot create a socket");
  const int yes = 1;
  // This lets a restarted server bind its port again while old connections linger. A failure here
  // is ignored.
  setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  if (::bind(socket.get(), found->ai_addr, found->ai_addrlen) != 0) {
    throw SocketError("cannot bind " + bind + " port " + service);
  }
  if (::listen(socket.get(), SOMAXCONN) != 0) throw SocketError("cannot listen");
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  // For port 0 the system picks the port, and only getsockname can report which one it chose.
  getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length);
  bound_port =
      ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(address).sin6_port
                                          : reinterpret_cast<const sockaddr_in&>(address).sin_port);
  return socket;
}

}  // namespace

// The connected client: its socket, the lines it sent not yet read, and the
// answers it has not yet taken.
class IppServer::Connection : public DmeClient {
 public:
  Connection(platform::UniqueFd socket, std::string peer, std::size_t max_line,
             ipp::SessionLog* log)
      : socket_(std::move(socket)), peer_(std::move(peer)), splitter_(max_line), log_(log) {}

  void SendLine(std::string_view line) override {
    // Lines are logged when queued, not when the socket actually takes them.
    if (log_ != nullptr) log_->FromServer(line);
    output_.append(line);
    output_.append(ipp::kLineEnd);
  }
  // Drop only marks the connection. FlushClient writes what is queued and then closes it.
  void Drop() override { dropped_ = true; }

  int Fd() const { return socket_.get(); }
  const std::string& Peer() const { return peer_; }
  bool Dropped() const { return dropped_; }
  bool HasOutput() const { return written_ < output_.size(); }
  std::size_t Unsent() const { return output_.size() - written_; }

  // Reads what has arrived and hands its lines to the DME; false when the
  // client closed its side.
  bool ReadLines(Dme& dme) {
    char buffer[kReadChunk];
    const ssize_t got = ::recv(socket_.get(), buffer, sizeof(buffer), 0);
    // recv returning 0 means the client shut down its sending side.
    if (got == 0) return false;
    // Would-block and interrupted reads mean the connection is still open but nothing arrived. Any
    // other error reports the client as gone.
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    splitter_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    // Once a line has made the DME drop the connection, the lines after it stay in the splitter
    // and are never handed on.
    while (!dropped_) {
      const auto line = splitter_.Next();
      if (!line) break;
      if (log_ != nullptr) log_->FromClient(line->text, line->length);
      dme.Receive(line->text, line->too_long, Clock::now());
    }
    return true;
  }

  // Writes what the socket takes; false when the client is gone.
  bool WriteOutput() {
    // send may take only part of the buffer. written_ advances by what it took, and the loop stops
    // when the socket would block.
    while (HasOutput()) {
      const ssize_t put =
          ::send(socket_.get(), output_.data() + written_, output_.size() - written_, MSG_NOSIGNAL);
      if (put < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
      written_ += static_cast<std::size_t>(put);
    }
    // Once everything is sent, the buffer starts again from empty.
    output_.clear();
    written_ = 0;
    return true;
  }

  // Forgets what has been written once it is most of the buffer, so a client
  // that reads slowly but steadily keeps the buffer small.
  void ForgetWritten() {
    if (written_ < kReadChunk || written_ * 2 < output_.size()) return;
    output_.erase(0, written_);
    written_ = 0;
  }

 private:
  platform::UniqueFd socket_;
  std::string peer_;
  ipp::LineSplitter splitter_;
  ipp::SessionLog* log_;
  std::string output_;
  std::size_t written_ = 0;
  bool dropped_ = false;
};

// options_ is declared before dme_, so dme_ is built from the options already moved in.
IppServer::IppServer(ServerOptions options) : options_(std::move(options)), dme_(options_.dme) {
  listener_ = Listen(options_.bind, options_.port, port_);
  int pipe_fds[2];
  // This pipe lets Stop wake the poll() in Run. The write end is non-blocking, so Stop never
  // blocks even when the pipe is full.
  if (::pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) throw SocketError("cannot create a pipe");
  wake_read_ = platform::UniqueFd(pipe_fds[0]);
  wake_write_ = platform::UniqueFd(pipe_fds[1]);
  if (!options_.log_path.empty()) log_ = std::make_unique<ipp::SessionLog>(options_.log_path);
}

IppServer::~IppServer() = default;

void IppServer::Stop() {
  const char wake = 1;
  // The result is ignored: when the pipe is full it already holds a byte, so poll still wakes.
  [[maybe_unused]] const ssize_t written = ::write(wake_write_.get(), &wake, 1);
}

// Takes every connection waiting: the first while none is served becomes
// the client, the others are refused.
void IppServer::Accept() {
  // Loops until accept4 fails, which on the non-blocking listener means no more connections are
  // waiting.
  for (;;) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    platform::UniqueFd socket(::accept4(listener_.get(), reinterpret_cast<sockaddr*>(&address),
                                        &length, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!socket) return;
    const std::string peer = PeerName(address);
    // When the current client has already gone, ClientLeft closes it here, so the new connection
    // is served instead of refused.
    if (client_ && !ClientLeft()) {
      Refuse(std::move(socket), peer);
    } else {
      Serve(std::move(socket), peer);
    }
  }
}

// Whether the client has gone (its connection closed or reset): a client
// that has just left makes room for a new one even when the loop has not yet
// seen it go. Lines it sent before leaving go unanswered, as no one would
// read the answers.
bool IppServer::ClientLeft() {
  pollfd fd{client_->Fd(), POLLRDHUP, 0};
  // A timeout of 0 only samples the socket. POLLRDHUP reports that the peer shut down its sending
  // side.
  if (::poll(&fd, 1, 0) <= 0 || (fd.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0) return false;
  CloseClient("the client closed the connection");
  return true;
}

void IppServer::Serve(platform::UniqueFd socket, const std::string& peer) {
  const int yes = 1;
  // Disables Nagle's delay so each short answer line leaves at once.
  setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
  if (log_) log_->Note("connection from " + peer);
  client_ =
      std::make_unique<Connection>(std::move(socket), peer, options_.max_line_length, log_.get());
  // The Connection is stored in client_ before the DME is given it, so the loop sees the new
  // client at once.
  dme_.Connect(*client_);
}

// A second client: one error line, then the connection is closed.
void IppServer::Refuse(platform::UniqueFd socket, const std::string& peer) {
  // Severity 3 with error 8001, reported on the E0000 tag.
  const ipp::ErrorReport busy{3, kServerBusyError, "Connect", "Another client is connected"};
  const std::string line = ipp::ErrorLine(ipp::kServerEventTag, busy);
  if (log_) log_->Note("refused " + peer + ": " + line);
  const std::string text = line + std::string(ipp::kLineEnd);
  // A single send on the new non-blocking socket, with its result ignored. The socket closes when
  // `socket` goes out of scope.
  [[maybe_unused]] const ssize_t put = ::send(socket.get(), text.data(), text.size(), MSG_NOSIGNAL);
}

void IppServer::CloseClient(const char* why) {
  if (!client_) return;
  if (log_) log_->Note("closed " + client_->Peer() + ": " + why);
  // The DME is told before the Connection it was handed in Connect is destroyed.
  dme_.Disconnect(Clock::now());
  client_.reset();
}

int IppServer::PollTimeout() const {
  const TimePoint now = Clock::now();
  const auto deadline = dme_.NextDeadline(now);
  if (!deadline) return -1;
  // A deadline already passed gives 0, so poll returns at once. No deadline gives -1, so poll
  // waits only for socket events.
  if (*deadline <= now) return 0;
  const double ms = std::chrono::duration<double, std::milli>(*deadline - now).count();
  // Rounding up keeps poll from waking just before the deadline: 2.3 ms becomes 3. The wait is
  // capped at 60 s.
  return static_cast<int>(std::min(std::ceil(ms), 60'000.0));
}

void IppServer::Run() {
  for (;;) {
    // Slot 2 is only filled when there is a client. Without one, poll is given only the first two
    // slots.
    pollfd fds[3] = {{wake_read_.get(), POLLIN, 0}, {listener_.get(), POLLIN, 0}, {-1, 0, 0}};
    if (client_) {
      // When the backlog reaches 1024 commands or 1 MiB of answers is unsent, the client is no
      // longer read, so its sends wait in the socket instead of in memory.
      const bool can_take_more =
          dme_.Backlog() < kMaxBacklog && client_->Unsent() < kSoftOutputLimit;
      fds[2] = {
          client_->Fd(),
          static_cast<short>((can_take_more ? POLLIN : 0) | (client_->HasOutput() ? POLLOUT : 0)),
          0};
    }
    // On EINTR the loop goes on. The revents fields were set to 0 just above, so nothing is
    // handled this round except the DME's deadlines.
    if (::poll(fds, client_ ? 3 : 2, PollTimeout()) < 0 && errno != EINTR) {
      throw SocketError("poll failed");
    }
    // Any event on the wake pipe ends Run, even when the client still has unsent answers.
    if (fds[0].revents != 0) {
      CloseClient("the server stopped");
      return;
    }
    // The client first: one that has just left makes room for the next.
    if (client_ && fds[2].fd == client_->Fd()) ReadClient(fds[2].revents);
    if (fds[1].revents & POLLIN) Accept();
    // Advance runs on every wake-up, timeouts included, so motion and delayed answers keep moving
    // when no socket is ready.
    dme_.Advance(Clock::now());
    if (client_) FlushClient();
  }
}

void IppServer::ReadClient(short revents) {
  // A hang-up or error closes the client at once, without writing what is queued.
  if (revents & (POLLHUP | POLLERR)) {
    CloseClient("the connection was closed or reset");
  } else if ((revents & POLLIN) && !client_->ReadLines(dme_)) {
    // When the client has only closed its sending side, the queued answers get one last write
    // attempt before the connection closes.
    client_->WriteOutput();
    CloseClient("the client closed the connection");
  }
}

void IppServer::FlushClient() {
  // Writing comes first, so a connection dropped by the drop fault still sends what was queued
  // before it closes.
  if (!client_->WriteOutput()) {
    CloseClient("the connection failed");
  } else if (client_->Dropped()) {
    CloseClient("dropped by the drop fault");
  } else if (client_->Unsent() > kHardOutputLimit) {
    // More than 64 MiB unsent means the client is taken to be gone.
    CloseClient("the client reads none of its answers");
  }
}

}  // namespace kenvar::ippserver
