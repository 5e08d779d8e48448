/*
 * Turns values into the text stored after "name=" and back. EncodeSettingsValue keeps a value as
 * it stands unless NeedsQuotes finds something that would not read back, and then quotes it with
 * AppendQuotedText. DecodeSettingsValue reverses that quoting escape by escape. Bytes of 0x80 and
 * above pass through raw both ways.
 */
#include "platform/settings_value_text.h"

#include <charconv>

#include "platform/text_util.h"

namespace kenvar::platform {
namespace {

bool IsControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// A leading quote is quoted because decoding treats any leading quote as the start of quoted text;
// a quote further in, as in a"b, stays raw and reads back unchanged.
bool NeedsQuotes(std::string_view value) {
  if (value.empty()) return false;
  if (value.front() == '"' || value.front() == ' ' || value.front() == '\t') return true;
  if (value.back() == ' ' || value.back() == '\t') return true;
  for (char c : value) {
    if (IsControl(c)) return true;
  }
  return false;
}

// Four hex digits cap code at 0xFFFF, so at most three bytes: 0xE9 gives C3 A9.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Decodes the escape starting after the backslash at `raw[i]`; advances `i`
// past it. False for an unknown or incomplete escape.
bool DecodeEscape(std::string_view raw, std::size_t& i, std::string& out) {
  if (i >= raw.size()) return false;
  switch (raw[i++]) {
    case '"':
      out += '"';
      return true;
    case '\\':
      out += '\\';
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 't':
      out += '\t';
      return true;
    case 'u': {
      unsigned code = 0;
      if (i + 4 > raw.size()) return false;
      const auto [ptr, ec] = std::from_chars(raw.data() + i, raw.data() + i + 4, code, 16);
      if (ec != std::errc() || ptr != raw.data() + i + 4) return false;
      // Surrogate halves have no UTF-8 form of their own, so they are refused.
      if (code >= 0xD800 && code <= 0xDFFF) return false;
      AppendUtf8(out, code);
      i += 4;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

std::string EncodeSettingsValue(std::string_view value) {
  if (!NeedsQuotes(value)) return std::string(value);
  std::string out;
  AppendQuotedText(out, value);
  return out;
}

std::optional<std::string> DecodeSettingsValue(std::string_view raw) {
  if (raw.empty() || raw.front() != '"') return std::string(raw);
  // A lone quote, or text without a closing quote, is malformed.
  if (raw.size() < 2 || raw.back() != '"') return std::nullopt;
  std::string out;
  const std::string_view body = raw.substr(1, raw.size() - 2);
  for (std::size_t i = 0; i < body.size();) {
    const char c = body[i++];
    if (c == '"') return std::nullopt;  // an unescaped quote inside
    if (c != '\\') {
      out += c;
    } else if (!DecodeEscape(body, i, out)) {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace kenvar::platform
