#include "results/xml_text.h"

#include <fmt/format.h>

#include <iterator>

#include "results/number_text.h"

namespace kenvar::results {

void XmlText::AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
          out.push_back(c);
        }
    }
  }
}

void XmlText::Indent() {
  out_.append((depth_ + open_count_) * 2, ' ');
}

void XmlText::OpenTag(std::string_view name) {
  Indent();
  out_.push_back('<');
  out_.append(name);
}

// The names of closed elements keep their storage for the next ones: a long
// document opens and closes hundreds of thousands of elements.
void XmlText::Push(std::string_view name) {
  if (open_count_ == open_.size()) open_.emplace_back();
  open_[open_count_++].assign(name);
}

XmlText& XmlText::Open(std::string_view name) {
  OpenTag(name);
  out_.append(">\n");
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
  for (const auto& [attribute, value] : attributes) {
    out_.push_back(' ');
    out_.append(attribute);
    out_.append("=\"");
    AppendEscaped(out_, value);
    out_.push_back('"');
  }
  out_.append(">\n");
  Push(name);
  return *this;
}

XmlText& XmlText::OpenList(std::string_view name, std::size_t count) {
  return Open(name, "n", fmt::format_int(count).c_str());
}

XmlText& XmlText::OpenWithId(std::string_view name, long id) {
  return Open(name, "id", fmt::format_int(id).c_str());
}

XmlText& XmlText::NamedValue(std::string_view element, std::string_view name,
                             std::string_view value) {
  OpenTag(element);
  out_.append(" name=\"");
  AppendEscaped(out_, name);
  out_.append("\" value=\"");
  AppendEscaped(out_, value);
  out_.append("\"/>\n");
  return *this;
}

XmlText& XmlText::Close() {
  --open_count_;
  Indent();
  out_.append("</");
  out_.append(open_[open_count_]);
  out_.append(">\n");
  return *this;
}

XmlText& XmlText::Element(std::string_view name, std::string_view text) {
  OpenTag(name);
  out_.push_back('>');
  AppendEscaped(out_, text);
  out_.append("</");
  out_.append(name);
  out_.append(">\n");
  return *this;
}

XmlText& XmlText::Element(std::string_view name, double value) {
  return Numbers(name, &value, 1);
}

XmlText& XmlText::Element(std::string_view name, long value) {
  return Element(name, std::string_view(fmt::format_int(value).c_str()));
}

XmlText& XmlText::Numbers(std::string_view name, const double* values, std::size_t count) {
  OpenTag(name);
  out_.push_back('>');
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out_.push_back(' ');
    AppendNumber(out_, values[i]);
  }
  out_.append("</");
  out_.append(name);
  out_.append(">\n");
  return *this;
}

}  // namespace kenvar::results
