/*
 * Writes each logged line to a file opened for appending, prefixed by a UTC time stamp to the
 * microsecond and a direction label. Bytes outside printable ASCII become \xNN, and a client line
 * that was cut gets its whole length appended. Every line is built in one string, written with a
 * single fwrite and flushed at once, so the file is up to date after each call.
 */
#include "ipp/session_log.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/error.h"

namespace kenvar::ipp {

SessionLog::SessionLog(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
  if (file_ == nullptr) {
    // errno is read right after fopen fails, before any other call can change it.
    throw Error(5002, "Ipp.Log", "cannot open the log file " + path + ": " + std::strerror(errno));
  }
}

SessionLog::~SessionLog() {
  std::fclose(file_);
}

void SessionLog::FromClient(std::string_view line, std::size_t length) {
  Write("client>", line, length);
}

void SessionLog::FromServer(std::string_view line) {
  Write("server>", line, line.size());
}

void SessionLog::Note(std::string_view text) {
  Write("--     ", text, text.size());
}

void SessionLog::Write(std::string_view direction, std::string_view text, std::size_t length) {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // The remainder is the fraction of the current second: 5'000'123 microseconds since the epoch
  // gives 123, printed as .000123.
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count() % 1'000'000;
  const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
  std::tm utc{};
  // gmtime_r fills the caller's own std::tm instead of a shared static one.
  gmtime_r(&seconds, &utc);
  std::string out = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:06}Z {} ",
                                utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                                utc.tm_min, utc.tm_sec, micros, direction);
  for (const char c : text) {
    if (c >= ' ' && c <= '~') {
      out += c;
    } else {
      fmt::format_to(std::back_inserter(out), "\\x{:02X}", static_cast<unsigned char>(c));
    }
  }
  // Only FromClient passes a length larger than the text, when the splitter cut the line; the
  // other two callers pass the text's own size.
  if (length > text.size()) fmt::format_to(std::back_inserter(out), "... ({} characters)", length);
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), file_);
  std::fflush(file_);
}

}  // namespace kenvar::ipp
