#pragma once
// Turns an error into the text the operator reads: an error that carries a
// string number gets that string with its arguments filled in.

#include <string>

#include "platform/error.h"

namespace kenvar::i18n {

// The error's text. Before the strings are ready, a string error falls back
// to its plain description so that no error is ever shown empty.
std::string DescribeError(const kenvar::Error& error);

}  // namespace kenvar::i18n
