// Test helpers for records: the typed round trip in both file forms, and a writer for hand-made old records.
#pragma once

#include "framework/DataFile.h"
#include "framework/ElementReaders.h"
#include "framework/KeyParam.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace PileTest {

// The records read back from one sample, and what each form looked like.
template <class R>
struct RoundTrip
{
    R m_Positional;
    R m_Keyed;
    std::string m_Bytes;            // the positional module
    std::string m_Json;             // the keyed file
    bool m_PositionalExact = false; // the record read took every byte up to the module end
};

// The version a record class writes: its static GetVersion() (an int or an int storage).
template <class R>
int ClassVersion()
{
    return static_cast<int>(R::GetVersion());
}

// The version a record writes: its own StoredVersion() where the version depends on what it holds
// (the pile geometry), else its class's.
template <class R>
int RecordVersion(const R& record)
{
    if constexpr (requires { record.StoredVersion(); })
        return record.StoredVersion();
    else
        return ClassVersion<R>();
}

// Writes the sample the way the shell writes a record of a list (module header, object start, the
// record's Write, object end, record end, array end, module end) in each form, and reads it back
// the way the shell reads one: into a default-constructed record, with the class version in the
// positional form and -1 in the keyed form (which carries no versions), then the record end.
// wrapInObject false is for records whose Write opens their own object. openingRules: the keyed read
// is held to the rules an opening of a file of this version sets (a member it does not know, misses
// or cannot take refused), as a module read when a document opens a file.
template <class R>
RoundTrip<R> RoundTripRecord(const R& sample, bool wrapInObject = true, bool openingRules = false)
{
    using Tarko::FileIO::CDataFile;
    RoundTrip<R> result;
    const Tarko::Data::CKeyParam header{1, "Records", 1, Tarko::Data::CVersion(RecordVersion(sample), 1)};

    auto writeModule = [&](CDataFile& file) {
        file.WriteHeader(header, false);
        if (wrapInObject)
            file.WriteObjectStart();
        sample.Write(file);
        if (wrapInObject)
            file.WriteObjectEnd();
        file.WriteEnd(false);
        file.WriteArrayEnd();
        file.WriteEnd(false);
    };

    CDataFile positional = CDataFile::CreatePositional();
    writeModule(positional);
    result.m_Bytes = positional.Bytes();
    {
        const CDataFile in = CDataFile::OpenPositional(result.m_Bytes);
        Tarko::Data::CKeyParam read;
        if (in.ReadHeader(read, false)) {
            Tarko::FileIO::ReadInto(result.m_Positional, in, read.m_Version.m_Major);
            in.ReadEnd(false, false);
            result.m_PositionalExact = in.PeekModuleEnd();
        }
    }

    CDataFile keyed = CDataFile::CreateJson();
    writeModule(keyed);
    result.m_Json = keyed.Text();
    {
        CDataFile in = CDataFile::ParseJson(result.m_Json);
        if (openingRules)
            in.SetMemberRules({.m_UnknownRefused = true, .m_MissingRefused = true, .m_MisfitRefused = true});
        Tarko::Data::CKeyParam read;
        if (in.ReadHeader(read, false) && in.SetBaseArrayRJItem()) {
            Tarko::FileIO::ReadInto(result.m_Keyed, in, -1);
            in.FinishCurrentObject(true);
        }
    }
    return result;
}

// A positional record written field by field, for "a version-n record with ... reads as ..." tests:
//     auto layer = PositionalRecord().Float(2.5f).Int(1).Int(0).Int(3).ReadAs<PileGeoLayer>(6);
class PositionalRecord
{
public:
    PositionalRecord& Int(int value)
    {
        m_File.WriteInt(value);
        return *this;
    }
    PositionalRecord& Float(float value)
    {
        m_File.WriteFloat(value);
        return *this;
    }
    PositionalRecord& Double(double value)
    {
        m_File.WriteDouble(value);
        return *this;
    }
    PositionalRecord& String(std::string_view value)
    {
        m_File.WriteString(value);
        return *this;
    }
    PositionalRecord& Char(char value)
    {
        m_File.WriteChar(value);
        return *this;
    }
    PositionalRecord& Word(std::string_view word)
    {
        m_File.WriteBool(true, word, word);
        return *this;
    }
    PositionalRecord& RawFloat(float value)
    {
        Tarko::FileIO::WriteFloatToFile(m_File.File(), &value);
        return *this;
    }
    PositionalRecord& RawInt(int value)
    {
        Tarko::FileIO::WriteIntToFile(m_File.File(), &value);
        return *this;
    }
    PositionalRecord& End()
    {
        m_File.WriteEnd(true);
        return *this;
    }
    // Anything else: the writer itself.
    Tarko::FileIO::CDataFile& Writer() { return m_File; }

    std::string Bytes() const { return std::string(m_File.Bytes()); }
    // The bytes so far, reopened for reading (VersionFile 2, binary).
    Tarko::FileIO::CDataFile Open() const { return Tarko::FileIO::CDataFile::OpenPositional(m_File.Bytes()); }

    // A default record that reads these bytes as the given version; leftover, when given, receives
    // the number of bytes the read did not take.
    template <class R>
    R ReadAs(int version, std::size_t* leftover = nullptr) const
    {
        const Tarko::FileIO::CDataFile in = Open();
        R record{};
        Tarko::FileIO::ReadInto(record, in, version);
        if (leftover != nullptr)
            *leftover = in.File()->Remaining();
        return record;
    }

private:
    Tarko::FileIO::CDataFile m_File = Tarko::FileIO::CDataFile::CreatePositional();
};

} // namespace PileTest
