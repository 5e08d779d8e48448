#pragma once
// Building an XML document as text, quickly: elements opened and closed in
// order, text and attribute values escaped, characters XML cannot carry
// (controls other than tab and line breaks) dropped. The text gathers in a
// buffer of its own and goes to the output string in large pieces (Flush,
// and at the end).

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kenvar::results {

class XmlText {
 public:
  // `depth`: how deep the first element written stands (its indentation).
  explicit XmlText(std::string& out, std::size_t depth = 0);
  ~XmlText();
  XmlText(const XmlText&) = delete;
  XmlText& operator=(const XmlText&) = delete;

  // `text` as it is: a declaration, a root element's opening.
  XmlText& Raw(std::string_view text);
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
  // Hands the buffered text to the output string.
  void Flush();

 private:
  char* Room(std::size_t count);
  void Put(std::string_view text);
  void PutEscaped(std::string_view text);
  void PutInteger(long value);
  void PutAttribute(std::string_view attribute, std::string_view value);
  void Indent();
  void OpenTag(std::string_view name);
  void CloseTag(std::string_view name);
  void Push(std::string_view name);

  std::string& out_;
  std::size_t depth_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::string open_names_;                 // the open elements' names one after another
  std::vector<std::size_t> name_lengths_;  // and their lengths, innermost last
};

}  // namespace kenvar::results
