#pragma once
// Writing I++ DME lines (§6.1.4, §6.2.2): command lines for a client and the
// four kinds of response line for a server, without their CR LF (kLineEnd).
// Items of an argument or data list are separated by ", ", as the standard's
// examples write them. Text that a line may not carry (characters outside
// ASCII 32..126, a double quote inside a string) is replaced by "?", so a
// written line is always legal.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "ipp/errors.h"
#include "ipp/syntax.h"
#include "ipp/tag.h"

namespace kenvar::ipp {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kItemSeparator = ", ";

// "TAG &", "TAG %", "TAG # DATA", "TAG ! Error(S, NNNN, Method, "Text")".
std::string AckLine(const Tag& tag);
std::string DoneLine(const Tag& tag);
std::string DataLine(const Tag& tag, std::string_view data);
std::string ErrorLine(const Tag& tag, const ErrorReport& error);
// "TAG Method(ARGS)"
std::string CommandLineText(const Tag& tag, std::string_view method, std::string_view args);

// The shortest text that reads back to the value (15 significant digits).
void AppendNumber(std::string& out, double value);
// The text in double quotes.
void AppendString(std::string& out, std::string_view text);
// "Name(n1, n2, ...)"; "Name()" without numbers.
void AppendCall(std::string& out, std::string_view name, std::initializer_list<double> numbers);
void AppendCall(std::string& out, std::string_view name, std::span<const double> numbers);
// "Error(S, NNNN, Method, "Text")", as an error line carries it.
void AppendError(std::string& out, const ErrorReport& error);
// The value as it would be read back.
void AppendValue(std::string& out, const Value& value);
// ", " unless `out` holds nothing after `start`.
void AppendSeparator(std::string& out, std::size_t start = 0);

}  // namespace kenvar::ipp
