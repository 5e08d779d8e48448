/*
 * Writes XML into a 64 KiB buffer that each XmlText owns, and appends it to the caller's string
 * when the buffer fills, on Flush and in the destructor. The caller's string therefore holds the
 * whole document only after a flush or once the writer is gone. The Open methods write an indented
 * start tag and push the element's name. Close pops the innermost name and writes its end tag at
 * the same indentation, so elements must close in the reverse order they opened. Element,
 * NamedValue and Numbers write a whole element on one line and leave the open-name stack alone.
 */
#include "results/xml_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "results/number_text.h"

namespace kenvar::results {
namespace {

// Put sends any piece longer than this straight to the output.
constexpr std::size_t kBufferSize = std::size_t{1} << 16;

// Characters that need an entity, or are dropped.
bool NeedsEscaping(char c) {
  // Tab and the line breaks also count here, so text holding them takes the per-character path
  // even though they pass through unchanged.
  return c == '&' || c == '<' || c == '>' || c == '"' || static_cast<unsigned char>(c) < 0x20;
}

// What `c` becomes in escaped text: its entity, itself, or nothing.
std::string_view EscapedCharacter(const char& c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\t':
    case '\n':
    case '\r':
      // The view points at the caller's character, which is why c is taken by reference: a view of
      // a copy would dangle once this returns.
      return {&c, 1};
    default:
      // Other control characters are dropped. The cast to unsigned keeps bytes of 0x80 and above
      // (UTF-8) from reading as negative, so they pass through.
      return static_cast<unsigned char>(c) < 0x20 ? std::string_view("") : std::string_view(&c, 1);
  }
}

}  // namespace

XmlText::XmlText(std::string& out, std::size_t depth)
    : out_(out), depth_(depth), buffer_(new char[kBufferSize]) {}

XmlText::~XmlText() {
  // This flush is what delivers the last, partly filled buffer.
  Flush();
}

void XmlText::Flush() {
  out_.append(buffer_.get(), used_);
  used_ = 0;
}

// Room for `count` characters at the buffer's end (count <= kBufferSize).
char* XmlText::Room(std::size_t count) {
  // Flushing when the remaining space is too small frees the whole buffer, so any count up to
  // kBufferSize fits.
  if (kBufferSize - used_ < count) Flush();
  return buffer_.get() + used_;
}

void XmlText::Put(std::string_view text) {
  if (text.size() > kBufferSize) {
    // Flushing first keeps the buffered text ahead of the oversized piece in the output.
    Flush();
    out_.append(text);
    return;
  }
  std::memcpy(Room(text.size()), text.data(), text.size());
  used_ += text.size();
}

void XmlText::PutEscaped(std::string_view text) {
  // One scan decides the path: text with nothing to escape is copied in a single piece.
  if (std::none_of(text.begin(), text.end(), NeedsEscaping)) {
    Put(text);
    return;
  }
  for (const char& c : text) Put(EscapedCharacter(c));
}

void XmlText::PutInteger(long value) {
  const fmt::format_int digits(value);
  Put({digits.data(), digits.size()});
}

// ` attribute="value"`, the value escaped.
void XmlText::PutAttribute(std::string_view attribute, std::string_view value) {
  Put(" ");
  Put(attribute);
  Put("=\"");
  PutEscaped(value);
  Put("\"");
}

void XmlText::Indent() {
  // Two spaces per level, counting the constructor's depth plus the open elements. With depth 1
  // and two elements open, that is six spaces.
  const std::size_t count = (depth_ + name_lengths_.size()) * 2;
  std::memset(Room(count), ' ', count);
  used_ += count;
}

void XmlText::OpenTag(std::string_view name) {
  Indent();
  Put("<");
  Put(name);
}

void XmlText::CloseTag(std::string_view name) {
  Put("</");
  Put(name);
  Put(">\n");
}

// The open elements' names share one string: a long document opens and
// closes hundreds of thousands of elements without an allocation.
void XmlText::Push(std::string_view name) {
  open_names_.append(name);
  name_lengths_.push_back(name.size());
}

XmlText& XmlText::Raw(std::string_view text) {
  Put(text);
  return *this;
}

XmlText& XmlText::Open(std::string_view name) {
  OpenTag(name);
  Put(">\n");
  Push(name);
  return *this;
}

XmlText& XmlText::Open(std::string_view name, std::string_view attribute, std::string_view value) {
  return Open(name, {{attribute, value}});
}

XmlText& XmlText::Open(
    std::string_view name,
    std::initializer_list<std::pair<std::string_view, std::string_view>> attributes) {
  OpenTag(name);
  for (const auto& [attribute, value] : attributes) PutAttribute(attribute, value);
  Put(">\n");
  Push(name);
  return *this;
}

XmlText& XmlText::OpenList(std::string_view name, std::size_t count) {
  // The count's text lives in a temporary until the full expression ends, by which time Open has
  // already copied it.
  return Open(name, "n", fmt::format_int(count).c_str());
}

XmlText& XmlText::OpenWithId(std::string_view name, long id) {
  OpenTag(name);
  Put(" id=\"");
  // An id is an integer with nothing to escape, so it bypasses PutAttribute.
  PutInteger(id);
  Put("\">\n");
  Push(name);
  return *this;
}

XmlText& XmlText::NamedValue(std::string_view element, std::string_view name,
                             std::string_view value) {
  OpenTag(element);
  PutAttribute("name", name);
  PutAttribute("value", value);
  Put("/>\n");
  return *this;
}

XmlText& XmlText::Close() {
  const std::size_t length = name_lengths_.back();
  name_lengths_.pop_back();
  // The name is popped before indenting, so the end tag lines up with its start tag. The name is
  // read from the end of open_names_ before that string is shrunk.
  Indent();
  CloseTag(std::string_view(open_names_).substr(open_names_.size() - length));
  open_names_.resize(open_names_.size() - length);
  return *this;
}

XmlText& XmlText::Element(std::string_view name, std::string_view text) {
  OpenTag(name);
  Put(">");
  PutEscaped(text);
  CloseTag(name);
  return *this;
}

XmlText& XmlText::Element(std::string_view name, double value) {
  // A single double goes through Numbers as a list of one, so single values and lists share one
  // number format.
  return Numbers(name, &value, 1);
}

XmlText& XmlText::Element(std::string_view name, long value) {
  OpenTag(name);
  Put(">");
  PutInteger(value);
  CloseTag(name);
  return *this;
}

XmlText& XmlText::Numbers(std::string_view name, const double* values, std::size_t count) {
  OpenTag(name);
  Put(">");
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) Put(" ");
    // Reserving room for the longest number text lets WriteNumber write straight into the buffer.
    // The end pointer it returns gives the count of characters used.
    char* const at = Room(kMaxNumberTextLength);
    used_ += static_cast<std::size_t>(WriteNumber(at, values[i]) - at);
  }
  CloseTag(name);
  return *this;
}

}  // namespace kenvar::results
