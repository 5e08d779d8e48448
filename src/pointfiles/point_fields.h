#pragma once
// Parsers for the comma-separated coordinate texts of the IGES and CADL
// point records. Both keep a fixed number of fields before the last comma
// and take the text after the last comma only for one exact comma count.

#include <string_view>

namespace kenvar::pointfiles {

// x, y, z from "X,Y,Z" with an optional ";" after Z. One or no comma leaves
// the missing values 0, three or four commas ignore what follows the third
// value; a fifth comma or a value that is not a number raises an error.
void ParseXYZ(std::string_view text, double& x, double& y, double& z);

// A CADL point line: the first six characters (the "POINT " prefix) are
// dropped, the rest split at commas; the text after the last comma is a
// value only when there are exactly seven commas. False (nothing read) for a
// short line, a value that is not a number, or more than nine commas.
bool ParseCadlPoint(std::string_view line, double& x, double& y, double& z);

}  // namespace kenvar::pointfiles
