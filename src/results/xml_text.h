#pragma once
// Building an XML document as text, quickly: elements opened and closed in
// order, text and attribute values escaped, characters XML cannot carry
// (controls other than tab and line breaks) dropped.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kenvar::results {

class XmlText {
 public:
  // `depth`: how deep the first element written stands (its indentation).
  explicit XmlText(std::string& out, std::size_t depth = 0) : out_(out), depth_(depth) {}

  // <name> on a line of its own, indented by depth.
  XmlText& Open(std::string_view name);
  // <name a="v">, the attribute value escaped.
  XmlText& Open(std::string_view name, std::string_view attribute, std::string_view value);
  // <name a="v" b="w">.
  XmlText& Open(std::string_view name,
                std::initializer_list<std::pair<std::string_view, std::string_view>> attributes);
  XmlText& Close();
  // <name>text</name>, the text escaped.
  XmlText& Element(std::string_view name, std::string_view text);
  XmlText& Element(std::string_view name, double value);
  XmlText& Element(std::string_view name, long value);
  // <name>a b c</name>: numbers separated by blanks.
  XmlText& Numbers(std::string_view name, const double* values, std::size_t count);
  // <name n="count">: the count attribute QIF lists carry.
  XmlText& OpenList(std::string_view name, std::size_t count);
  // <element name="name" value="value"/>.
  XmlText& NamedValue(std::string_view element, std::string_view name, std::string_view value);
  // <name id="id">.
  XmlText& OpenWithId(std::string_view name, long id);

  static void AppendEscaped(std::string& out, std::string_view text);

 private:
  void Indent();
  void OpenTag(std::string_view name);
  void Push(std::string_view name);

  std::string& out_;
  std::size_t depth_;
  std::vector<std::string> open_;  // names may be built on the fly
  std::size_t open_count_ = 0;     // open_[0, open_count_) are open
};

}  // namespace kenvar::results
