/*
 * Small text helpers for the platform layer, several of them built on shared pieces: case folding
 * that touches only ASCII letters, trims built on one routine, comma splitting through
 * ForEachCommaField, cutting by UTF-8 lead bytes, literal replacement, and JSON-style quoting.
 */
#include "platform/text_util.h"

#include <algorithm>

namespace kenvar::platform {
namespace {

// Only A to Z change, so UTF-8 bytes are never altered and the result does not depend on the
// locale.
char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Text made only of trimmed characters gives empty: "  a b\t" trimmed of " \t" is "a b", and " \t"
// gives "".
std::string_view TrimCharacters(std::string_view text, std::string_view characters) {
  const auto first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(characters);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  return TrimCharacters(text, " \t");
}

std::string_view TrimSpaces(std::string_view text) {
  return TrimCharacters(text, " ");
}

std::string_view TrimWhitespace(std::string_view text) {
  return TrimCharacters(text, " \t\r\n");
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Bytes compare after lowering and as unsigned values, so CompareIgnoreCase("B", "_") is 1 because
// b (0x62) follows _ (0x5F); on an equal prefix the shorter text sorts first, so "ab" against
// "ABC" is -1.
int CompareIgnoreCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char x = LowerAscii(a[i]);
    const char y = LowerAscii(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string ToLowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerAscii(c);
  return result;
}

// Empty fields are kept: "a,,b" gives "a", "", "b"; "" gives one empty field; "a," gives "a" and
// "".
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  ForEachCommaField(text, [&fields](std::string_view field) {
    fields.push_back(field);
    return true;
  });
  return fields;
}

std::string ToUpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string_view CutToCharacters(std::string_view text, std::size_t max_characters) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte that does not continue a UTF-8 sequence starts a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == max_characters) {
      return text.substr(0, i);
    }
  }
  return text;
}

std::string ReplaceText(std::string_view text, std::string_view find,
                        std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (auto at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
    // The search resumes after the matched text and never rescans the replacement: "aaa" with "aa"
    // replaced by "b" gives "ba".
    from = at + find.size();
  }
  result.append(text.substr(from));
  return result;
}

void AppendQuotedText(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace kenvar::platform
