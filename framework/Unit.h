// Tarko::Data::CUnit: unit services; for now the stored spelling of dimension ids.
#pragma once

#include "framework/Dimension.h"

#include <string>
#include <string_view>

namespace Tarko::Data {

class CUnit
{
public:
    // The stored text of a dimension id: a readable word for the known ids, the decimal text
    // for any other id, so that DimensionID(DimensionString(d)) == d for every d.
    static std::string DimensionString(Dimension dimension);

    // The id of a stored dimension text: a known word or a decimal integer. Any other text
    // (damaged or from a newer program) gives DIMENSION_NONE.
    static Dimension DimensionID(std::string_view text);
};

} // namespace Tarko::Data
