#pragma once
// host::ObjectFactory: creates host objects and agents by ProgID, the way the
// automation runtime did. Implementations register a creator under their
// ProgID (the simulated host registers its classes, the agent library its
// agents, a real host adapter its own); a ProgID nobody registered, a creator
// that fails, or an object that is not of the expected interface is a
// reported kenvar::Error, never a crash. ProgIDs match without regard to
// case, as the registry's class names did.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/object.h"
#include "platform/error.h"

namespace kenvar::host {

// Error numbers of failed creations (the automation runtime's own codes).
inline constexpr long kErrorCannotCreate = 429;  // "ActiveX component can't create object"
inline constexpr long kErrorWrongType = 13;      // type mismatch

class ObjectFactory {
 public:
  using Creator = std::function<std::shared_ptr<Object>()>;

  // Registers (or replaces) the creator of `prog_id`.
  void Register(const std::string& prog_id, Creator creator);
  void Unregister(const std::string& prog_id);
  bool IsRegistered(const std::string& prog_id) const;
  std::vector<std::string> RegisteredProgIds() const;

  // Creates the object; throws kenvar::Error (number 429) when the ProgID is
  // unknown, its creator throws or returns nothing.
  std::shared_ptr<Object> Create(const std::string& prog_id);

  // Creates and checks the interface; a different type throws (number 13).
  template <class T>
  std::shared_ptr<T> CreateAs(const std::string& prog_id) {
    auto object = Create(prog_id);
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) throw WrongType(prog_id);
    return typed;
  }

  // Test fault: the next creation of `prog_id` fails as if it were unknown.
  void FailNextCreate(const std::string& prog_id);

 private:
  static Error WrongType(const std::string& prog_id);

  std::map<std::string, Creator> creators_;  // key: lower-cased ProgID
  std::set<std::string> fail_next_;
};

// The process-wide factory (one host per process, as on the legacy platform).
ObjectFactory& Factory();

}  // namespace kenvar::host
