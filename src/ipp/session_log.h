#pragma once
// The log of an I++ DME session (the server's `--log FILE`, the client's
// `--ipp-log FILE`): every line the client sent and the server sent, with
// the time and its direction, and the connection opening and closing, so a
// person reads what a client did:
//
//   2026-12-13 11:50:14.123456Z --      connection from 127.0.0.1:40412
//   2026-12-13 11:50:14.123502Z client> 00001 StartSession()
//   2026-12-13 11:50:14.123601Z server> 00001 &
//
// (UTC time stamps)
//
// Characters a line may not carry are written as \xNN; a line cut at the
// line limit ends with "... (N characters)".

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kenvar::ipp {

class SessionLog {
 public:
  // Opens `path` for appending; throws kenvar::Error when it cannot.
  explicit SessionLog(const std::string& path);
  ~SessionLog();
  SessionLog(const SessionLog&) = delete;
  SessionLog& operator=(const SessionLog&) = delete;

  // A line the client sent; `length` is the whole line's when it was cut.
  void FromClient(std::string_view line, std::size_t length);
  void FromServer(std::string_view line);
  void Note(std::string_view text);

 private:
  void Write(std::string_view direction, std::string_view text, std::size_t length);

  std::FILE* file_ = nullptr;
};

}  // namespace kenvar::ipp
