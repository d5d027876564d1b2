// Field helpers shared by the curve records: part versions, curve names and int-stored flags.
#pragma once

#include "framework/Entity.h"
#include "framework/RecordIo.h"

#include <stdexcept>

namespace Varnek::CurveRecordIo {

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

// Name id of a curve's name in the keyed form.
inline constexpr Tarko::JsonNameID kNameID = 1212;

// Each part of a curve's positional record (the common part, then the part of the kind) opens with
// its own version, so a curve needs no version from its caller. The keyed form carries none.
// Reading: the stored version, checked before anything of the part is read (a newer one than the
// class's throws "read error"); the keyed form reads with -1, which passes every version gate.
inline CFieldReader PartReader(const CDataFile& file, int classVersion)
{
    if (file.IsJson())
        return CFieldReader(file, -1);
    const int stored = file.ReadInt();
    if (stored > classVersion)
        throw std::runtime_error("read error");
    return CFieldReader(file, stored);
}

inline CFieldWriter PartWriter(CDataFile& file, int classVersion)
{
    if (!file.IsJson())
        file.WriteInt(classVersion);
    return CFieldWriter(file, classVersion);
}

// The curve name: positional, a string; keyed, member 1212, where a record without it reads with
// an empty name.
inline void CurveName(const CFieldReader& io, Tarko::NamedEntity& curve)
{
    if (io.IsJson())
        curve.SetName(std::string());
    io.Field(curve.SCStrName());
}

inline void CurveName(const CFieldWriter& io, const Tarko::NamedEntity& curve) { io.Field(curve.SCStrName()); }

// A flag kept only in the positional form, as an int (written 1 or 0; any number but 0 is true).
inline void PositionalIntFlag(const CFieldReader& io, bool& flag)
{
    if (io.IsJson())
        return;
    Tarko::Storage<bool> read(flag, Tarko::StorageName{});
    io.FlagInt(read);
    flag = read.Get();
}

inline void PositionalIntFlag(const CFieldWriter& io, bool flag)
{
    if (!io.IsJson())
        io.File().WriteInt(flag ? 1 : 0);
}

// A flag stored as an int in both forms: positional, the next field; keyed, the int member id
// (written 1 or 0; any number but 0 is true; a missing member keeps the flag).
inline void IntFlag(const CFieldReader& io, Tarko::Storage<bool>& flag, Tarko::JsonNameID id)
{
    Tarko::Storage<bool> named(flag.Get(), id);
    io.FlagNumber(named);
    flag = named.Get();
}

inline void IntFlag(const CFieldWriter& io, const Tarko::Storage<bool>& flag, Tarko::JsonNameID id)
{
    io.FlagNumber(Tarko::Storage<bool>(flag.Get(), id));
}

} // namespace Varnek::CurveRecordIo
