// Conversion of a concrete strength between cube and cylinder specimens.
#pragma once

namespace Tarko::Data::Design {

class CConcGrade
{
public:
    // Converts a characteristic strength (Pa) measured on the other kind of specimen into the kind
    // `type` (CMatConc::TYPE): CYLINDER takes a cube strength, CUBE a cylinder strength. The ratio
    // follows the strength classes of EN 206 / EN 1992-1-1 Table 3.1 (C20/25, C30/37, ...), linearly
    // between neighbouring classes and in proportion to the nearest class outside them. Any other
    // `type`, and a strength that is not positive, give the strength unchanged.
    static double ConvertTo(int type, double strength);
};

} // namespace Tarko::Data::Design
