// Varnek::UntypedInputValues: the values of a model's input that a grid made to be typed in and that were left without a number.
#pragma once

#include <string>
#include <vector>

class CPileData;

namespace Varnek {

// The values of the model's input that are not finite: a point of a user curve (t-z, tip-load,
// Nq-Phi) or a (depth, size) pair of a stepped cross-section that a grid added for the user to type
// in and that was left as it was made (NaN). A model file holds finite input numbers only, and a
// file holding such a value would be refused on opening: a model that holds one is not saved. One
// message per value, naming it and what to do, in the order the model holds them.
std::vector<std::string> UntypedInputValues(const CPileData& model);

} // namespace Varnek
