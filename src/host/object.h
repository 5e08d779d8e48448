#pragma once
// host::Object: the root of everything the host creates by ProgID (agents,
// the common-data object, the feature library, plot servers, the report
// graphics library). It plays the part of the automation object: the
// factory hands out shared_ptr<Object> and callers ask for the interface
// they expect.

namespace kenvar::host {

class Object {
 public:
  virtual ~Object() = default;
};

}  // namespace kenvar::host
