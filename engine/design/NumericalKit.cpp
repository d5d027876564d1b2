// Numerical kit of the capacity analysis: the API method 1 friction law.
#include "engine/design/NumericalKit.h"

#include <algorithm>
#include <cmath>

double ApiMethod1UnitFriction(double cu, double sigmaV, double p)
{
    return std::min(cu, 0.5 * std::pow(cu, 1.0 - p) * std::pow(sigmaV, p));
}
