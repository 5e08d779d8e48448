/*
 * Tests LineParser on command and response lines, and the writer functions that build lines. Each
 * parsed command is written out again with the writer and compared as text, so structure, spacing
 * and number formatting are all checked in one string. A malformed command must give a LineFault
 * with the expected error and, when it could be read, the tag. A malformed response gives no
 * value, and written error and data lines must parse back to what was written.
 */
#include "ipp/syntax.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "ipp/writer.h"

namespace kenvar::ipp {
namespace {

// The command as the writer puts it back: "TAG Method(args)".
std::string Rewritten(const Command& command) {
  std::string args;
  for (const Value& arg : command.args) {
    // The separator is appended before every argument, the first included, so it must add nothing
    // to an empty string: one argument rewrites as "GoTo(X(100))".
    AppendSeparator(args);
    AppendValue(args, arg);
  }
  return CommandLineText(command.tag, command.method, args);
}

TEST(IppSyntaxTest, TagsAreFiveCharactersInTheirRanges) {
  const struct {
    const char* text;
    bool valid;
    bool client;
  } cases[] = {
      {"04711", true, true},   {"01710", true, true},   {"00020", true, true},
      {"99999", true, true},   {"20", false, false},    {"00000", false, false},
      {"E3333", true, true},   {"E0456", true, true},   {"E0000", true, false},
      {"E20", false, false},   {"A4711", false, false}, {"E12345", false, false},
      {"0001x", false, false}, {"e0001", false, false},
  };
  // Command tags are five digits from 00001; event tags are E and four digits. E0000 parses but is
  // not a client tag, and a short, long, lower-case or wrongly lettered tag does not parse.
  for (const auto& c : cases) {
    const auto tag = ParseTag(c.text);
    EXPECT_EQ(tag.has_value(), c.valid) << c.text;
    if (!tag) continue;
    EXPECT_EQ(IsClientTag(*tag), c.client) << c.text;
    // TagText must give back the exact five characters, leading zeros and the E included.
    EXPECT_EQ(TagText(*tag), c.text);
  }
}

TEST(IppSyntaxTest, CommandLinesReadIntoTheirParts) {
  const struct {
    const char* line;
    const char* rewritten;
  } cases[] = {
      // The standard's own command lines.
      {"00001 Home()", "00001 Home()"},
      {"00002 GoTo(X(100))", "00002 GoTo(X(100))"},
      {"00005 Get(X(), Y())", "00005 Get(X(), Y())"},
      {"00001 StartSession", "00001 StartSession()"},
      {"E0553 OnMoveReportE(Time(1),Dis(20),X(), Y(), Z())",
       "E0553 OnMoveReportE(Time(1), Dis(20), X(), Y(), Z())"},
      {"00049 StopDaemon(E0553)", "00049 StopDaemon(E0553)"},
      {"E0053 AbortE()", "E0053 AbortE()"},
      {"00010 SetCoordSystem(PartCsy)", "00010 SetCoordSystem(PartCsy)"},
      {"00015 PtMeas(X(200),Y(250),Z(300),IJK(0,0,1))",
       "00015 PtMeas(X(200), Y(250), Z(300), IJK(0, 0, 1))"},
      {"00015 SetProp(Tool.PtMeasPar.Speed(100))", "00015 SetProp(Tool.PtMeasPar.Speed(100))"},
      {"00016 FindTool(\"Probe1\")", "00016 FindTool(\"Probe1\")"},
      {"00016 ScanOnCircle (100, 0, -3, 120, 0, -3, 0, 0, 1, 360, 180, 0.5)",
       "00016 ScanOnCircle(100, 0, -3, 120, 0, -3, 0, 0, 1, 360, 180, 0.5)"},
      {"00009 SetCsyTransformation(PartCsy, 10, 20,30, 0, 0, 0)",
       "00009 SetCsyTransformation(PartCsy, 10, 20, 30, 0, 0, 0)"},
      // Blanks where §6.1.4.2 allows them, and a lenient trailing blank.
      {"00003 GoTo ( X ( 1 ) , Y( 2 ) ) ", "00003 GoTo(X(1), Y(2))"},
      // Numbers in every form the grammar has.
      {"00004 GoTo(X(+1.), Y(-.5), Z(1e3), R(2.5E-02))",
       "00004 GoTo(X(1), Y(-0.5), Z(1000), R(0.025))"},
      {"00005 F(\"\", \"a b,c()\")", "00005 F(\"\", \"a b,c()\")"},
      {"00006 BS.Special(1)", "00006 BS.Special(1)"},
  };
  // One parser reads every line, so any state it keeps between calls must not change a later
  // result.
  LineParser parser;
  for (const auto& c : cases) {
    const auto parsed = parser.ParseCommand(c.line);
    const auto* command = std::get_if<Command>(&parsed);
    // On failure the variant holds a LineFault instead, and its error number goes into the
    // message.
    ASSERT_NE(command, nullptr) << c.line << " -> error " << std::get<LineFault>(parsed).error;
    // The writer normalizes: arguments are joined by ", ", blanks around names and parentheses
    // vanish, a bare "StartSession" gains "()", and numbers print from their value, so "+1."
    // becomes "1" and "2.5E-02" becomes "0.025".
    EXPECT_EQ(Rewritten(*command), c.rewritten) << c.line;
  }
}

TEST(IppSyntaxTest, ArgumentsAreTyped) {
  LineParser parser;
  // Each argument kind is told apart. 1.5e2 is the number 150, a quoted string loses its quotes, a
  // bare word is a name and E0553 an event tag. A name with parentheses, dotted or not, is a call
  // holding its own arguments.
  const auto parsed =
      parser.ParseCommand("00007 M(1.5e2, \"Tool2\", PartCsy, E0553, IJK(0, 0, 1), Tool.A())");
  const auto& command = std::get<Command>(parsed);
  ASSERT_EQ(command.args.size(), 6u);
  EXPECT_EQ(command.args[0].kind, ValueKind::kNumber);
  EXPECT_EQ(command.args[0].number, 150);
  EXPECT_EQ(command.args[1].kind, ValueKind::kString);
  EXPECT_EQ(command.args[1].text, "Tool2");
  EXPECT_EQ(command.args[2].kind, ValueKind::kName);
  EXPECT_EQ(command.args[3].kind, ValueKind::kTag);
  EXPECT_EQ(command.args[3].tag, Tag::Event(553));
  EXPECT_TRUE(command.args[4].IsCall("IJK"));
  ASSERT_EQ(command.args[4].args.size(), 3u);
  EXPECT_EQ(command.args[4].args[2].number, 1);
  EXPECT_TRUE(command.args[5].IsCall("Tool.A"));
  EXPECT_TRUE(command.args[5].args.empty());
}

// Short numbers take a quicker road than long ones or those with a large
// exponent; every one must read as the nearest double, as std::from_chars
// reads it.
TEST(IppSyntaxTest, NumbersReadAsTheNearestDouble) {
  const char* cases[] = {
      "0",
      "-0",
      "-.0",
      "+0.0e-0",
      "0.1",
      "0.30000000000000004",
      "100.25",
      "-17.5",
      "3.75e1",
      "+.5e-3",
      "1.",
      "1.e5",
      "9007199254740992",      // 2^53: still exact
      "9007199254740993",      // 2^53 + 1: rounds
      "1234567890123456789",   // 19 digits
      "12345678901234567890",  // 20
      "00000000000000000000000001.5",
      "0.0000000000000000000000123",
      "1e22",
      "1e23",
      "1e-22",
      "1e-23",
      "123.456e-20",
      "1.7976931348623157e308",
      "2.2250738585072014e-308",
      "4.9e-324",
      "0e999",
  };
  LineParser parser;
  // The Value keeps the source text unchanged beside the double, so both are checked.
  for (const std::string text : cases) {
    const std::string line = "00001 X(" + text + ")";
    const auto parsed = parser.ParseCommand(line);
    const auto* command = std::get_if<Command>(&parsed);
    ASSERT_NE(command, nullptr) << text;
    ASSERT_EQ(command->args.size(), 1u);
    const Value& value = command->args[0];
    EXPECT_EQ(value.text, text);
    double expected = 0;
    // std::from_chars refuses a leading '+', so the reference value skips it; the parser itself
    // must accept the sign.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    std::from_chars(first, text.data() + text.size(), expected);
    // Bits are compared rather than values, so "-0" and "-.0" must keep the negative sign, 2^53 +
    // 1 must round as from_chars rounds it, and "0e999" must read as zero rather than overflow.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value.number), std::bit_cast<std::uint64_t>(expected))
        << text << " read as " << value.number;
  }
}

TEST(IppSyntaxTest, MalformedCommandLinesGetTheirErrors) {
  // A 20-letter name is still a legal command, so names have no short length cap.
  const std::string long_name = "00009 M(" + std::string(20, 'A') + ")";
  std::string nested = "00009 M(";
  // The kMaxNesting + 1 calls inside M( go one level past the limit, and kMaxNesting + 2 closing
  // parentheses balance them all with M's own. The depth is therefore the only fault.
  for (int i = 0; i < kMaxNesting + 1; ++i) nested += "A(";
  nested += std::string(kMaxNesting + 2, ')');
  const struct {
    std::string line;
    const char* tag;  // "" when no tag could be read
    int error;
  } cases[] = {
      {"20 Home()", "", error::kIllegalTag},
      {"00000 Home()", "", error::kIllegalTag},
      {"E0000 AbortE()", "", error::kIllegalTag},
      {"A4711 Home()", "", error::kIllegalTag},
      {"", "", error::kIllegalTag},
      {"00001Home()", "00001", error::kNoSpaceAtPos6},
      {"00001", "00001", error::kNoSpaceAtPos6},
      {"00001 Home()\a", "00001", error::kIllegalCharacter},
      {"00001 Ho\rme()", "00001", error::kIllegalCharacter},
      {"0000\x80 Home()", "", error::kIllegalCharacter},
      {"00001 Home(\xC3\xA9)", "00001", error::kIllegalCharacter},
      {"00001 FindTool(\"T\x01\")", "00001", error::kIllegalCharacter},
      {"00001 FindTool(\"T\x7F\"", "00001", error::kIllegalCharacter},
      {"0000\x01 FindTool(\"T\")", "", error::kIllegalCharacter},
      {"00001 ", "00001", error::kProtocolError},
      {"00001  Home()", "00001", error::kProtocolError},
      {"00001 Home(", "00001", error::kProtocolError},
      {"00001 Home())", "00001", error::kProtocolError},
      {"00001 Home() x", "00001", error::kProtocolError},
      {"00001 GoTo(X(1),)", "00001", error::kProtocolError},
      {"00001 GoTo(,X(1))", "00001", error::kProtocolError},
      {"00001 GoTo(X(1) Y(2))", "00001", error::kProtocolError},
      {"00001 GoTo(X(1.2.3))", "00001", error::kProtocolError},
      {"00001 GoTo(X(1e))", "00001", error::kProtocolError},
      {"00001 GoTo(X(-))", "00001", error::kProtocolError},
      {"00001 GoTo(X(.))", "00001", error::kProtocolError},
      {"00001 GoTo(X(1e999))", "00001", error::kProtocolError},
      {"00001 GoTo(X(1e-999))", "00001", error::kProtocolError},
      {"00001 GoTo(X(1e+))", "00001", error::kProtocolError},
      {"00001 GoTo(X(+-1))", "00001", error::kProtocolError},
      {"00001 GoTo(X(1.5.))", "00001", error::kProtocolError},
      {"00001 FindTool(\"Tool1)", "00001", error::kProtocolError},
      {"00001 1Home()", "00001", error::kProtocolError},
      {"00001 Tool.(1)", "00001", error::kProtocolError},
      {nested, "00009", error::kProtocolError},
  };
  LineParser parser;
  for (const auto& c : cases) {
    // Character checks outrank syntax: an unterminated string holding 0x7F still reports
    // kIllegalCharacter, and a bad byte inside the first five characters leaves no tag. A \r kept
    // in a line by the splitter is refused here.
    const auto parsed = parser.ParseCommand(c.line);
    const auto* fault = std::get_if<LineFault>(&parsed);
    ASSERT_NE(fault, nullptr) << c.line;
    // Numbers that overflow or underflow a double, such as 1e999 or 1e-999, are protocol errors
    // like any other malformed number.
    EXPECT_EQ(fault->error, c.error) << c.line;
    // Once five valid tag characters are read, the tag is reported whatever fails after it: a
    // missing space, an illegal byte or any syntax fault.
    EXPECT_EQ(fault->tag ? TagText(*fault->tag) : "", c.tag) << c.line;
  }
  EXPECT_TRUE(std::holds_alternative<Command>(parser.ParseCommand(long_name)));
}

TEST(IppSyntaxTest, AFaultNamesTheMethodWhenItCanBeRead) {
  LineParser parser;
  // The method name already read is kept in the fault even though its arguments fail to parse.
  const auto parsed = parser.ParseCommand("00001 GoTo(X(1),)");
  EXPECT_EQ(std::get<LineFault>(parsed).method, "GoTo");
}

TEST(IppSyntaxTest, ResponseLinesReadIntoTheirParts) {
  LineParser parser;
  // The standard's examples.
  auto ack = parser.ParseResponse("00001 &");
  ASSERT_TRUE(ack);
  EXPECT_EQ(ack->kind, ResponseKind::kAck);
  EXPECT_EQ(ack->tag, Tag::Command(1));
  EXPECT_EQ(parser.ParseResponse("E0053 %")->kind, ResponseKind::kDone);

  auto data = parser.ParseResponse("00004 # X(99.93), Y(17.148)");
  ASSERT_TRUE(data);
  ASSERT_EQ(data->data.size(), 2u);
  EXPECT_TRUE(data->data[1].IsCall("Y"));
  EXPECT_EQ(data->data[1].args[0].number, 17.148);

  // Data items may be bare numbers as well as calls, and a blank after a comma is optional, giving
  // eight values.
  auto scan = parser.ParseResponse("00016 # 118.4992,0.1614,3.0002, 0,118.4971,0.3228,3.0002,100");
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->data.size(), 8u);
  EXPECT_EQ(scan->data[7].number, 100);

  auto strings = parser.ParseResponse("00014 # \"Speed\", \"Number\"");
  ASSERT_TRUE(strings);
  EXPECT_EQ(strings->data[0].text, "Speed");

  auto version = parser.ParseResponse("00051 # DMEVersion(\"1.4\")");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->data[0].args[0].text, "1.4");

  // An error response keeps the tag E0000 as kServerEventTag; severity and number become ints, the
  // third field is the method, and the quoted text is kept.
  auto error = parser.ParseResponse("E0000 ! Error(3, 500, HealthCheck, \"Emergency Stop\")");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->tag, kServerEventTag);
  EXPECT_EQ(error->kind, ResponseKind::kError);
  EXPECT_EQ(error->error, (ErrorReport{3, 500, "HealthCheck", "Emergency Stop"}));

  // The padded number "0006" reads as 6.
  auto aborted = parser.ParseResponse("00051 ! Error(2,0006,GoTo,\"Transaction aborted\")");
  ASSERT_TRUE(aborted);
  EXPECT_EQ(aborted->error.number, 6);

  // Severity and number must fit an int: -2147483648.5 still yields INT_MIN and 2147483647 is
  // INT_MAX, while the malformed cases refuse 2147483648 and larger magnitudes.
  auto extreme = parser.ParseResponse("00052 ! Error(-2147483648.5, 2147483647, M, \"t\")");
  ASSERT_TRUE(extreme);
  EXPECT_EQ(extreme->error.severity, std::numeric_limits<int>::min());
  EXPECT_EQ(extreme->error.number, std::numeric_limits<int>::max());
}

TEST(IppSyntaxTest, MalformedResponseLinesAreNotResponses) {
  const char* cases[] = {
      "00001",
      "00001&",
      "00001 &x",
      "00001 & x",
      "00001 ?",
      "0001 &",
      "00001 #",
      "00001 #X(1)",
      "00001 # X(1",
      "00001 ! Error(3)",
      "00001 ! 1, 2",
      "00001 ! Error(a, 500, M, \"t\")",
      "00001 # X(1)\r",
      "x0001 %",
      "00001 # \"a\tb\"",
      "00001 ! Error(3, 8, M, \"\x80\")",
      // Severity and number beyond an int.
      "00001 ! Error(3e10, 8, M, \"t\")",
      "00001 ! Error(3, -1.1e10, M, \"t\")",
      "00001 ! Error(2147483648, 8, M, \"t\")",
  };
  LineParser parser;
  // Each line breaks one rule. Among them are a missing or doubled blank around the sign, an
  // unknown sign, a trailing \r, a tab or a byte above 0x7F inside a string, and an Error with
  // fewer than four fields or a non-number severity.
  for (const char* line : cases) EXPECT_FALSE(parser.ParseResponse(line)) << line;
}

TEST(IppSyntaxTest, WrittenLinesReadBack) {
  // Ack and done lines are just the tag, a space and the sign.
  EXPECT_EQ(AckLine(Tag::Command(4)), "00004 &");
  EXPECT_EQ(DoneLine(Tag::Event(53)), "E0053 %");
  std::string data;
  AppendCall(data, "X", {99.93});
  AppendSeparator(data);
  // The number 1e-5 is written as "1E-05", and reading the data line back gives exactly the same
  // double.
  AppendCall(data, "IJK", {0, -0.5, 1e-5});
  AppendSeparator(data);
  AppendCall(data, "ER", {});
  EXPECT_EQ(DataLine(Tag::Command(4), data), "00004 # X(99.93), IJK(0, -0.5, 1E-05), ER()");
  const ErrorReport report = MakeError(error::kTransactionAborted, "GoTo");
  const std::string error_line = ErrorLine(Tag::Command(51), report);
  // ErrorLine pads the number to four digits and writes the method bare and the text quoted; the
  // line parses back into a report equal to the one written.
  EXPECT_EQ(
      error_line,
      "00051 ! Error(2, 0006, GoTo, \"Transaction aborted (Use ClearAllErrors To Continue)\")");

  LineParser parser;
  EXPECT_EQ(parser.ParseResponse(error_line)->error, report);
  const auto read = parser.ParseResponse(DataLine(Tag::Command(4), data));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->data[1].args[2].number, 1e-5);
}

TEST(IppSyntaxTest, WrittenTextIsAlwaysLegal) {
  std::string text;
  // Writers put '?' in place of any byte a line may not hold: the quote and tab inside a string
  // and each of the two bytes of the UTF-8 é.
  AppendString(text, "a\"b\tc\xC3\xA9");
  EXPECT_EQ(text, "\"a?b?c??\"");
  // CR and LF inside data become '?' too, so the written line cannot be split in two.
  EXPECT_EQ(DataLine(Tag::Command(1), "x\r\ny"), "00001 # x??y");
  // A report with an empty method is written with "Server" in its place.
  EXPECT_EQ(ErrorLine(Tag::Command(1), {3, 8, "", "t"}), "00001 ! Error(3, 0008, Server, \"t\")");
}

}  // namespace
}  // namespace kenvar::ipp
