#include "sim/companions/companion_registry.h"

#include <memory>
#include <utility>

#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "sim/companions/output_agents.h"

namespace kenvar::sim::companions {
namespace {

template <typename T>
std::pair<const char*, host::ObjectFactory::Creator> Entry(const char* prog_id) {
  return {prog_id, []() -> std::shared_ptr<host::Object> { return std::make_shared<T>(); }};
}

std::vector<std::pair<const char*, host::ObjectFactory::Creator>> Entries() {
  return {
      Entry<OutputToAgent>(host::progid::kOutputTo),
      Entry<WriteAgent>(host::progid::kWrite),
  };
}

}  // namespace

void RegisterCompanions() {
  for (auto& [prog_id, creator] : Entries()) host::Factory().Register(prog_id, std::move(creator));
}

void UnregisterCompanions() {
  for (const auto& entry : Entries()) host::Factory().Unregister(entry.first);
}

}  // namespace kenvar::sim::companions
