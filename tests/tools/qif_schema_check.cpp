// qif_schema_check SCHEMA_FOLDER FILE...: validates each FILE against the QIF 3.0
// schemas in SCHEMA_FOLDER with Xerces-C, a schema reader of its own beside
// libxml2's. The schemas import the W3C signature schema from the network;
// no results document uses it, so the import is answered with an empty
// schema of that namespace and nothing is fetched. The schemas are read once
// for all files. Prints every error; exit 0 when every file is valid, 1 when
// one is not, 2 on usage errors.
#include <cstdio>
#include <memory>
#include <string>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

namespace {

using namespace xercesc;

std::string Text(const XMLCh* text) {
  char* local = XMLString::transcode(text);
  std::string result = local ? local : "";
  XMLString::release(&local);
  return result;
}

constexpr char kEmptySignatureSchema[] =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "targetNamespace=\"http://www.w3.org/2000/09/xmldsig#\"/>";

class OfflineResolver : public EntityResolver {
 public:
  InputSource* resolveEntity(const XMLCh*, const XMLCh* system_id) override {
    const std::string id = system_id ? Text(system_id) : "";
    if (id.rfind("http://", 0) != 0 && id.rfind("https://", 0) != 0) return nullptr;
    return new MemBufInputSource(reinterpret_cast<const XMLByte*>(kEmptySignatureSchema),
                                 sizeof kEmptySignatureSchema - 1, "empty-signature-schema");
  }
};

class Errors : public ErrorHandler {
 public:
  void warning(const SAXParseException&) override {}
  void error(const SAXParseException& e) override { Report("error", e); }
  void fatalError(const SAXParseException& e) override { Report("fatal error", e); }
  void resetErrors() override { count = 0; }
  int count = 0;

 private:
  void Report(const char* what, const SAXParseException& e) {
    ++count;
    std::fprintf(stderr, "%s:%llu:%llu: %s: %s\n", Text(e.getSystemId()).c_str(),
                 static_cast<unsigned long long>(e.getLineNumber()),
                 static_cast<unsigned long long>(e.getColumnNumber()), what,
                 Text(e.getMessage()).c_str());
  }
};

int CheckAll(const std::string& schema_folder, char** files, int count) {
  XercesDOMParser parser;
  OfflineResolver resolver;
  Errors errors;
  parser.setEntityResolver(&resolver);
  parser.setErrorHandler(&errors);
  parser.setValidationScheme(XercesDOMParser::Val_Always);
  parser.setDoNamespaces(true);
  parser.setDoSchema(true);
  parser.setValidationSchemaFullChecking(true);
  parser.setValidationConstraintFatal(false);
  parser.cacheGrammarFromParse(true);
  parser.useCachedGrammarInParse(true);
  const std::string location =
      "http://qifstandards.org/xsd/qif3 " + schema_folder + "/QIFDocument.xsd";
  XMLCh* external = XMLString::transcode(location.c_str());
  parser.setExternalSchemaLocation(external);
  XMLString::release(&external);
  int status = 0;
  for (int i = 0; i < count; ++i) {
    errors.resetErrors();
    parser.parse(files[i]);
    if (errors.count == 0) {
      std::printf("%s: valid\n", files[i]);
    } else {
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: qif_schema_check SCHEMA_FOLDER FILE...\n");
    return 2;
  }
  XMLPlatformUtils::Initialize();
  int status = 1;
  try {
    status = CheckAll(argv[1], argv + 2, argc - 2);
  } catch (...) {
    std::fprintf(stderr, "the parser failed\n");
  }
  XMLPlatformUtils::Terminate();
  return status;
}
