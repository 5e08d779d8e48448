#pragma once
// Reading results files back as their users would: QIF validated by two
// independent schema readers (libxml2's xmllint and Xerces-C through
// tests/tools/qif_schema_check) and read with libxml2's XPath, CSV by an
// RFC 4180 parser. A suite that includes this links LibXml2 and defines
// QIF_SCHEMA_CHECK (the checker's path) and KENVAR_SOURCE_DIR.
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kenvar::testing {

inline const std::string kQifSchemas = std::string(KENVAR_SOURCE_DIR) + "/tests/data/qif3";

struct CheckRun {
  int status = -1;
  std::string output;
};

inline CheckRun RunCheck(const std::string& command) {
  CheckRun run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
    run.output.append(buffer, got);
  }
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

inline std::string QuotedPaths(const std::vector<std::string>& paths) {
  std::string quoted;
  for (const auto& path : paths) quoted += " '" + path + "'";
  return quoted;
}

// xmllint without the network (it skips the signature schema's import);
// each valid file prints "FILE validates".
inline CheckRun XmllintQif(const std::vector<std::string>& paths) {
  return RunCheck("xmllint --nonet --noout --schema '" + kQifSchemas + "/QIFDocument.xsd'" +
                  QuotedPaths(paths));
}

// Each valid file prints "FILE: valid".
inline CheckRun XercesQif(const std::vector<std::string>& paths) {
  return RunCheck(std::string("'") + QIF_SCHEMA_CHECK + "' '" + kQifSchemas + "'" +
                  QuotedPaths(paths));
}

// Rows of fields; quoted fields may hold commas, doubled quotes and line breaks.
inline std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
    } else if (c != '\r') {
      field.push_back(c);
    }
  }
  if (!field.empty() || !row.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

// A QIF document parsed by libxml2, queried by XPath with the prefix "q" for
// the QIF namespace.
class QifReadBack {
 public:
  explicit QifReadBack(const std::string& path)
      : doc_(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET), xmlFreeDoc) {}

  bool Parsed() const { return doc_ != nullptr; }

  // The text of every node `xpath` selects (attributes: their values).
  std::vector<std::string> Texts(const std::string& xpath) const {
    std::vector<std::string> texts;
    if (!doc_) return texts;
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
        xmlXPathNewContext(doc_.get()), xmlXPathFreeContext);
    xmlXPathRegisterNs(context.get(), reinterpret_cast<const xmlChar*>("q"),
                       reinterpret_cast<const xmlChar*>("http://qifstandards.org/xsd/qif3"));
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> found(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context.get()),
        xmlXPathFreeObject);
    if (!found || found->nodesetval == nullptr) return texts;
    for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
      xmlChar* content = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
      texts.emplace_back(content ? reinterpret_cast<const char*>(content) : "");
      xmlFree(content);
    }
    return texts;
  }

  std::string Text(const std::string& xpath) const {
    const auto texts = Texts(xpath);
    return texts.empty() ? std::string() : texts.front();
  }

 private:
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc_;
};

}  // namespace kenvar::testing
