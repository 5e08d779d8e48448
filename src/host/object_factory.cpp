/*
 * Keeps a table of creators keyed by the lower-cased ProgID and turns each creation failure into a
 * kenvar::Error numbered 429. Create first consumes any one-shot refusal queued by FailNextCreate,
 * then looks up the creator and runs a copy of it. A kenvar::Error from the creator is rethrown
 * unchanged, while a std::exception has its message wrapped. Factory hands out one function-local
 * static instance.
 */
#include "host/object_factory.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace kenvar::host {
namespace {

// Lower-cases byte by byte, passing each byte to tolower as unsigned char; for example
// "Grafel.PlotLine" and "GRAFEL.PLOTLINE" both become the key "grafel.plotline".
std::string Key(const std::string& prog_id) {
  std::string key = prog_id;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

Error CannotCreate(const std::string& prog_id, const std::string& why) {
  return Error(kErrorCannotCreate, "ObjectFactory",
               "cannot create object '" + prog_id + "': " + why);
}

}  // namespace

void ObjectFactory::Register(const std::string& prog_id, Creator creator) {
  creators_[Key(prog_id)] = std::move(creator);
}

void ObjectFactory::Unregister(const std::string& prog_id) {
  creators_.erase(Key(prog_id));
}

bool ObjectFactory::IsRegistered(const std::string& prog_id) const {
  return creators_.count(Key(prog_id)) != 0;
}

// Returns the lower-cased keys in the map's sorted order, not the spellings that were passed to
// Register.
std::vector<std::string> ObjectFactory::RegisteredProgIds() const {
  std::vector<std::string> ids;
  for (const auto& entry : creators_) ids.push_back(entry.first);
  return ids;
}

std::shared_ptr<Object> ObjectFactory::Create(const std::string& prog_id) {
  const std::string key = Key(prog_id);
  // erase returns 1 only when a refusal is queued, so the fault fires once and is used up even
  // when the ProgID is not registered.
  if (fail_next_.erase(key) != 0) throw CannotCreate(prog_id, "creation refused");
  const auto found = creators_.find(key);
  if (found == creators_.end()) throw CannotCreate(prog_id, "class not registered");
  // Copy the creator: it may re-register itself or others while it runs.
  const Creator creator = found->second;
  std::shared_ptr<Object> object;
  try {
    object = creator();
  } catch (const Error&) {
    throw;
  } catch (const std::exception& error) {
    throw CannotCreate(prog_id, error.what());
  }
  if (!object) throw CannotCreate(prog_id, "the class returned no object");
  return object;
}

void ObjectFactory::FailNextCreate(const std::string& prog_id) {
  fail_next_.insert(Key(prog_id));
}

Error ObjectFactory::WrongType(const std::string& prog_id) {
  return Error(kErrorWrongType, "ObjectFactory",
               "object '" + prog_id + "' does not have the expected interface");
}

ObjectFactory& Factory() {
  static ObjectFactory factory;
  return factory;
}

}  // namespace kenvar::host
