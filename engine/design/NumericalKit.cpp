// Numerical kit of the capacity analysis: the Weddle weights and the API method 1 friction law.
#include "engine/design/NumericalKit.h"

#include <algorithm>
#include <cmath>

int WeddleWeight(int i)
{
    if (i == 0 || i == kWeddleIntervals)
        return 1;
    // Within a panel of six intervals Weddle's rule weighs 1 5 1 6 1 5 1; two panels share their end
    // point, which therefore counts twice.
    static constexpr int kPattern[6] = {2, 5, 1, 6, 1, 5};
    return kPattern[i % 6];
}

double ApiMethod1UnitFriction(double cu, double sigmaV, double p)
{
    return std::min(cu, 0.5 * std::pow(cu, 1.0 - p) * std::pow(sigmaV, p));
}
