// A combined material record of earlier files, written field by field (the record itself writes no fields).
#pragma once

#include "tests/common/RecordRoundTrip.h"

namespace PileTest {

// The limiting values of a stored combined record.
struct Limits
{
    float lsfTotal = 0.0f;
    float lebTotal = 0.0f;
    float lsfEff = 0.0f;
    float lebEff = 0.0f;
};

// The whole numbers of a stored combined record: its kind, methods, Nq-phi selection and flags.
struct CombinedNumbers
{
    int type = 2;
    int undrainedShaft = 3;
    int undrainedBase = 2;
    int betaMethod = 1;
    int horizontal = 1;
    int drainedBase = 3;
    int nqPhi = 4;
    int specified[4] = {1, 0, 1, 0}; // skin friction total, end bearing total, skin friction and end bearing effective
};

// A positional combined record of the given version (fields up to that version).
inline PositionalRecord CombinedRecord(int version, const Limits& limits, const char* positiveSF = "YES",
                                       const CombinedNumbers& numbers = {})
{
    PositionalRecord record;
    record.String("Old clay").Int(5).Float(18000.0f).Int(numbers.type).Float(1.2f).Word(positiveSF);
    record.Float(20000.0f).Float(40000.0f).Int(numbers.undrainedShaft).Float(0.45f).Float(limits.lsfTotal);
    record.Int(numbers.undrainedBase).Float(9.0f).Float(limits.lebTotal);
    record.Int(numbers.betaMethod).Float(0.3f).Float(25.0f).Int(numbers.horizontal);
    record.Float(0.6f).Float(0.7f).Float(0.8f).Float(limits.lsfEff);
    record.Int(numbers.drainedBase).Float(35.0f).Float(33.0f).Float(30.0f).Float(0.7f).Float(limits.lebEff);
    if (version >= 4)
        record.Int(numbers.nqPhi);
    if (version >= 6)
        record.Float(31.0f);
    if (version >= 7) {
        for (const int specified : numbers.specified)
            record.Int(specified);
    }
    return record;
}

} // namespace PileTest
