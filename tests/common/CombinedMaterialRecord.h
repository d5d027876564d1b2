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

// A positional combined record of the given version (fields up to that version).
inline PositionalRecord CombinedRecord(int version, const Limits& limits, const char* positiveSF = "YES")
{
    PositionalRecord record;
    record.String("Old clay").Int(5).Float(18000.0f).Int(2).Float(1.2f).Word(positiveSF);
    record.Float(20000.0f).Float(40000.0f).Int(3).Float(0.45f).Float(limits.lsfTotal);
    record.Int(2).Float(9.0f).Float(limits.lebTotal);
    record.Int(1).Float(0.3f).Float(25.0f).Int(1);
    record.Float(0.6f).Float(0.7f).Float(0.8f).Float(limits.lsfEff);
    record.Int(3).Float(35.0f).Float(33.0f).Float(30.0f).Float(0.7f).Float(limits.lebEff);
    if (version >= 4)
        record.Int(4);
    if (version >= 6)
        record.Float(31.0f);
    if (version >= 7)
        record.Int(1).Int(0).Int(1).Int(0);
    return record;
}

} // namespace PileTest
