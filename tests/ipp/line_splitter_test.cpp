/*
 * Tests LineSplitter, which is fed a byte stream in arbitrary pieces and hands back whole lines
 * through Next(). Each stream is cut at several piece sizes, so a line end split across two Feed
 * calls must give the same lines. A line over the limit comes back cut to the limit and marked too
 * long, with its full length kept.
 */
#include "ipp/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kenvar::ipp {
namespace {

struct Line {
  std::string text;
  bool too_long;
  std::size_t length;
  friend bool operator==(const Line&, const Line&) = default;
};

// Feeds `stream` in pieces of `piece` bytes and collects every line.
std::vector<Line> Split(const std::string& stream, std::size_t piece, std::size_t limit) {
  LineSplitter splitter(limit);
  std::vector<Line> lines;
  // The last piece may be shorter, because substr clamps it. Next is drained after every Feed
  // since any piece can complete one or more lines.
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    splitter.Feed(std::string_view(stream).substr(at, piece));
    while (auto line = splitter.Next()) {
      lines.push_back({std::string(line->text), line->too_long, line->length});
    }
  }
  return lines;
}

TEST(IppLineSplitterTest, LinesEndWithCrLfOrALenientLf) {
  // A lone \n also ends a line, a \r not followed by \n stays in the text, and the unterminated
  // "rest" is never returned.
  const std::string stream = "00001 Home()\r\n00002 GoTo(X(1))\n\r\n00003 A\rB()\r\nrest";
  const std::vector<Line> expected = {{"00001 Home()", false, 12},
                                      {"00002 GoTo(X(1))", false, 16},
                                      {"", false, 0},
                                      {"00003 A\rB()", false, 11}};
  for (std::size_t piece : {1u, 2u, 3u, 7u, 1000u}) {
    EXPECT_EQ(Split(stream, piece, 64), expected) << "pieces of " << piece;
  }
}

TEST(IppLineSplitterTest, ALineOverTheLimitIsCutAndMarked) {
  const std::string long_line(100, 'x');
  const std::string stream = "00001 A()\r\n" + long_line + "\r\n" + std::string(16, 'y') + "\r\n";
  for (std::size_t piece : {1u, 5u, 33u, 1000u}) {
    const auto lines = Split(stream, piece, 16);
    ASSERT_EQ(lines.size(), 3u) << piece;
    EXPECT_EQ(lines[1], (Line{std::string(16, 'x'), true, 100})) << piece;
    // A line of exactly the limit, 16 bytes, is not too long.
    EXPECT_EQ(lines[2], (Line{std::string(16, 'y'), false, 16})) << piece;
  }
}

TEST(IppLineSplitterTest, MemoryStaysBoundedWhileALineNeverEnds) {
  LineSplitter splitter(1024);
  const std::string chunk(4096, 'z');
  for (int i = 0; i < 1000; ++i) {
    splitter.Feed(chunk);
    EXPECT_FALSE(splitter.Next());
    // Over 4 MB pass without a line end, yet at most limit + 1 bytes stay pending, while the count
    // behind length keeps growing.
    ASSERT_LE(splitter.Pending(), 1025u);
  }
  splitter.Feed("\r\n00001 A()\r\n");
  auto line = splitter.Next();
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->too_long);
  EXPECT_EQ(line->length, 4096u * 1000);
  line = splitter.Next();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, "00001 A()");
}

}  // namespace
}  // namespace kenvar::ipp
