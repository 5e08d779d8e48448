#pragma once
// The numbers of I++ DME lines (§6.1.4.2), read and converted in one pass:
//   Number :== ["+"|"-"]((Num{Num}["."]{Num}) | ("."Num{Num}))[Exponent]
// A number of up to 19 digits whose power of ten is small (nearly every
// number a peer sends) is converted by one exact multiplication or division;
// any other by std::from_chars. Both give the double nearest the text.

namespace kenvar::ipp {

// Reads the number that starts at `first` (which is before `end`) into
// `value`; gives where it ends. Nothing (nullptr) when the characters there
// do not form a number, or its value is beyond a double's range.
const char* ReadNumber(const char* first, const char* end, double& value);

}  // namespace kenvar::ipp
