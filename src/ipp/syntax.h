#pragma once
// Reading I++ DME lines (§6.1.4, §6.2): a command line into its tag, method
// and arguments, and a response line into its tag, kind and data or error.
// Reading never throws: a line that is not a well-formed command becomes the
// fault §8 gives it (illegal character 0007, illegal tag 0001, no space at
// column 6 0002, anything else malformed after column 6 0008).
//
// What is read leniently, as a peer might send it: a method without an
// argument list ("00001 StartSession"), blanks after the closing parenthesis,
// any number of digits in a number or its exponent, an empty string, nested
// argument lists (to a depth of kMaxNesting), dotted method names (company
// extensions, §9.1).
//
// The values are views into the line and into the parser: they stay valid
// while the line's text lives and until the parser reads the next line. The
// parser keeps its storage between lines, so reading allocates nothing once
// it has seen lines of the size it reads.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "ipp/errors.h"
#include "ipp/tag.h"

namespace kenvar::ipp {

// Lines up to this many characters (terminator excluded) must be read (§6.2).
inline constexpr std::size_t kDefaultMaxLineLength = 65536;
inline constexpr int kMaxNesting = 8;

enum class ValueKind {
  kNumber,  // 1, -2.5, .5E-3: `number`, `text` as written
  kString,  // "Probe1": `text` without the quotes
  kName,    // PartCsy, CartCMM: `text`
  kTag,     // E0553: `tag`, `text` as written
  kCall,    // X(), IJK(0,0,1), Tool.PtMeasPar.Speed(100): `text` is the name, `args`
};

struct Value {
  ValueKind kind = ValueKind::kNumber;
  std::string_view text;
  double number = 0;
  Tag tag;
  std::span<const Value> args;

  bool IsCall(std::string_view name) const { return kind == ValueKind::kCall && text == name; }
};

struct Command {
  Tag tag;
  std::string_view method;
  std::span<const Value> args;
};

// Why a line is not a well-formed command.
struct LineFault {
  std::optional<Tag> tag;   // the line's tag, when it could be read
  int error = 0;            // the §8 error number
  std::string_view method;  // the method's name, when it could be read
};

enum class ResponseKind { kAck, kDone, kData, kError };

struct Response {
  Tag tag;
  ResponseKind kind = ResponseKind::kAck;
  std::span<const Value> data;  // kData: the items after "# "
  ErrorReport error;            // kError
};

// Whether every character is one a line may carry (ASCII 32..126).
bool OnlyLegalCharacters(std::string_view line);

class LineParser {
 public:
  // The command on `line` (without its CR LF), or why it is not one.
  std::variant<Command, LineFault> ParseCommand(std::string_view line);
  // The response on `line` (without its CR LF); nothing when it is not one.
  std::optional<Response> ParseResponse(std::string_view line);

 private:
  std::optional<Command> ReadCommand(std::string_view line);
  // Starts reading `line`; gives where its `column` is.
  const char* Start(std::string_view line, std::size_t column);
  // Each Parse function reads from `at` and gives where what it read ends,
  // or nullptr when the text there is not what it reads. The cursor is
  // handed from one to the next, not kept in the parser, so it stays in a
  // register through the line.
  // The items of every list at one depth follow one another in that depth's
  // level, so a list is read where it stays, with no copy; Finish points
  // each call at its arguments once the levels no longer grow.
  const char* ParseList(const char* at, char end, std::size_t depth);
  const char* ParseArgument(const char* at, std::size_t depth);
  const char* ParseNumber(const char* at, std::vector<Value>& items) const;
  const char* ParseString(const char* at, std::vector<Value>& items) const;
  const char* ParseName(const char* first, std::string_view& name) const;
  const char* SkipBlanks(const char* at) const;
  bool AtListEnd(const char* at, char end) const;
  std::span<const Value> Finish();

  const char* end_ = nullptr;
  static constexpr std::size_t kLevels = kMaxNesting + 1;
  std::array<std::vector<Value>, kLevels> levels_;
  // The number of arguments of each call at a depth, in the level's order.
  std::array<std::vector<std::uint32_t>, kLevels> argument_counts_;
  std::size_t deepest_ = 0;  // the levels the line has used
};

}  // namespace kenvar::ipp
