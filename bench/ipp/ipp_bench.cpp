// The I++ DME protocol and server:
// - the parser on a 10 MB stream of mixed command lines, beside reading and
//   splitting the same stream into lines alone;
// - the server's own time per command (the DME in process, instant motion):
//   Get(X(),Y(),Z()) and PtMeas, 10k PtMeas in a row;
// - the round trip of the same commands over loopback to a server in a
//   thread, from the command's send to its "%".
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <variant>

#include "ipp/line_splitter.h"
#include "ipp/syntax.h"
#include "ipp/writer.h"
#include "ippserver/dme.h"
#include "ippserver/ipp_server.h"
#include "sim/machine/part.h"

namespace kenvar::ippserver {
namespace {

constexpr std::size_t kStreamBytes = 10 << 20;
constexpr std::size_t kChunk = 64 << 10;
constexpr const char* kGet = "00001 Get(X(), Y(), Z())";
constexpr const char* kPtMeas = "00001 PtMeas(X(10), Y(20), Z(0), IJK(0, 0, 1))";

// The command lines the mixed stream repeats.
constexpr const char* kMixedLines[] = {
    "00001 StartSession()",
    "00002 Get(X(), Y(), Z(), Tool.A(), Tool.B())",
    "00003 GoTo(X(100.25), Y(-17.5), Z(3.75e1))",
    "00004 PtMeas(X(200), Y(250), Z(300), IJK(0, 0, 1))",
    "00005 SetProp(Tool.PtMeasPar.Speed(100), Tool.GoToPar.Accel(10))",
    "00006 FindTool(\"Probe1\")",
    "E0007 OnMoveReportE(Time(0.5), Dis(0.2), X(), Y(), Z())",
    "00008 ScanOnLine(0, 0, 0, 100, 0, 0, 0, 0, 1, 0.5)",
};

const std::string& MixedStream() {
  static const std::string stream = [] {
    std::string text;
    for (std::size_t i = 0; text.size() < kStreamBytes; ++i) {
      text += kMixedLines[i % std::size(kMixedLines)];
      text += "\r\n";
    }
    return text;
  }();
  return stream;
}

// Hands the stream to `each_line` in reads of kChunk, as a socket would.
template <typename EachLine>
std::size_t SplitStream(const std::string& stream, EachLine each_line) {
  ipp::LineSplitter splitter;
  std::size_t lines = 0;
  for (std::size_t at = 0; at < stream.size(); at += kChunk) {
    splitter.Feed(std::string_view(stream).substr(at, kChunk));
    while (const auto line = splitter.Next()) {
      each_line(line->text);
      ++lines;
    }
  }
  return lines;
}

void BM_SplitLines(benchmark::State& state) {
  const std::string& stream = MixedStream();
  for (auto _ : state) {
    std::size_t characters = 0;
    benchmark::DoNotOptimize(
        SplitStream(stream, [&](std::string_view line) { characters += line.size(); }));
    benchmark::DoNotOptimize(characters);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond);

void BM_SplitAndParseLines(benchmark::State& state) {
  const std::string& stream = MixedStream();
  ipp::LineParser parser;
  for (auto _ : state) {
    std::size_t commands = 0;
    SplitStream(stream, [&](std::string_view line) {
      commands += std::holds_alternative<ipp::Command>(parser.ParseCommand(line)) ? 1 : 0;
    });
    benchmark::DoNotOptimize(commands);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_SplitAndParseLines)->Unit(benchmark::kMillisecond);

// Each line of the mixed stream parsed alone, over and over: where the
// stream's parsing time goes, line by line.
void BM_ParseOneLine(benchmark::State& state) {
  const std::string_view line = kMixedLines[state.range(0)];
  ipp::LineParser parser;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::holds_alternative<ipp::Command>(parser.ParseCommand(line)));
  }
  state.SetLabel(std::string(line));
}
BENCHMARK(BM_ParseOneLine)->DenseRange(0, std::size(kMixedLines) - 1);

class DiscardingClient : public DmeClient {
 public:
  void SendLine(std::string_view line) override { bytes += line.size(); }
  void Drop() override {}
  std::size_t bytes = 0;
};

DmeOptions FlatTable() {
  DmeOptions options;
  options.part = sim::ParsePart("plane:0,0,0,0,0,1;noise:0");
  return options;
}

// The DME's own time for one command, instant motion.
void ServerTime(benchmark::State& state, const char* command) {
  Dme dme(FlatTable());
  DiscardingClient client;
  dme.Connect(client);
  const TimePoint now{};
  dme.Receive("00001 StartSession()", false, now);
  for (auto _ : state) dme.Receive(command, false, now);
  benchmark::DoNotOptimize(client.bytes);
}

void BM_ServerTimeGet(benchmark::State& state) {
  ServerTime(state, kGet);
}
BENCHMARK(BM_ServerTimeGet)->Unit(benchmark::kMicrosecond);

void BM_ServerTimePtMeas(benchmark::State& state) {
  ServerTime(state, kPtMeas);
}
BENCHMARK(BM_ServerTimePtMeas)->Unit(benchmark::kMicrosecond);

// 10k PtMeas in a row; the time per command is the total over 10k.
void BM_ServerTime10kPtMeas(benchmark::State& state) {
  Dme dme(FlatTable());
  DiscardingClient client;
  dme.Connect(client);
  const TimePoint now{};
  dme.Receive("00001 StartSession()", false, now);
  for (auto _ : state) {
    for (int i = 0; i < 10'000; ++i) dme.Receive(kPtMeas, false, now);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10'000);
}
BENCHMARK(BM_ServerTime10kPtMeas)->Unit(benchmark::kMillisecond);

// A blocking client on loopback that sends one command and reads to its "%".
class LoopbackClient {
 public:
  explicit LoopbackClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ok_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    const int yes = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
  }
  ~LoopbackClient() { ::close(fd_); }
  bool Ok() const { return ok_; }

  bool RoundTrip(const std::string& line) {
    const std::string text = line + "\r\n";
    if (::send(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return false;
    const std::string done = line.substr(0, ipp::kTagLength) + " %";
    for (;;) {
      while (const auto received = splitter_.Next()) {
        if (received->text == done) return true;
      }
      char buffer[4096];
      const ssize_t got = ::recv(fd_, buffer, sizeof(buffer), 0);
      if (got <= 0) return false;
      splitter_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
  }

 private:
  int fd_;
  bool ok_ = false;
  ipp::LineSplitter splitter_;
};

void RoundTrip(benchmark::State& state, const char* command) {
  ServerOptions options;
  options.port = 0;
  options.dme = FlatTable();
  IppServer server(std::move(options));
  std::thread serving([&] { server.Run(); });
  {
    LoopbackClient client(server.Port());
    if (!client.Ok() || !client.RoundTrip("00001 StartSession()")) {
      state.SkipWithError("no server");
    } else {
      for (auto _ : state) {
        if (!client.RoundTrip(command)) state.SkipWithError("connection lost");
      }
    }
  }
  server.Stop();
  serving.join();
}

void BM_RoundTripGet(benchmark::State& state) {
  RoundTrip(state, kGet);
}
BENCHMARK(BM_RoundTripGet)->Unit(benchmark::kMicrosecond);

void BM_RoundTripPtMeas(benchmark::State& state) {
  RoundTrip(state, kPtMeas);
}
BENCHMARK(BM_RoundTripPtMeas)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kenvar::ippserver

BENCHMARK_MAIN();
