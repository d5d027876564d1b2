// Tarko::FileIO::CDataFileForm: what each encoding of a data file (positional, keyed) gives CDataFile.
#pragma once

#include "framework/DataFile.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tarko::FileIO {

// One encoding of a data file. CDataFile holds one and forwards every call to it; what the two
// forms share (the header's VersionFile and binary flag, the element version, the byte stream, which
// is a null stream in the keyed form) lives here, and what differs is a virtual call. The contracts
// are those of CDataFile (DataFile.h); the notes below say only how the calls map onto them.
class CDataFileForm
{
public:
    CDataFileForm() = default;
    CDataFileForm(const CDataFileForm&) = delete;
    CDataFileForm& operator=(const CDataFileForm&) = delete;
    virtual ~CDataFileForm() = default;

    int m_VersionFile = 2;
    bool m_Binary = true;
    mutable CFile m_File;
    mutable int m_ElementVersion = 0;

    virtual bool IsJson() const = 0;
    // The whole file: the positional bytes, or the keyed text (closing what is still open).
    virtual std::string_view Contents() = 0;
    // Ends writing: closes what is still open and flushes the sink the file writes to.
    virtual void Finish() = 0;

    virtual void WriteFileHeader(const CFileHeader& header) = 0;
    // Reading the header also sets the form's VersionFile and binary flag.
    virtual void ReadFileHeader(CFileHeader& header) = 0;
    virtual void WriteHeader(const Data::CKeyParam& header) = 0;
    virtual bool ReadHeader(Data::CKeyParam& header) const = 0;
    virtual bool ReadToEnd() const = 0;
    virtual bool PeekModuleEnd() const = 0;
    virtual bool SkipModuleEnd() const = 0;

    // Reads of one value: positional, the next field (a damaged field throws "read error"; the id
    // is not used); keyed, the member of the id (0: the next unnamed value, in an array the next
    // element), nothing when it is missing or cannot be read as the type asked for. A flag is one
    // of the words listed in yes or no (separated by '|'), or in the keyed form also a JSON boolean,
    // a number or one of the words YES, Y, NO, N.
    virtual std::optional<int> ReadInt(JsonNameID id) const = 0;
    virtual std::optional<float> ReadFloat(JsonNameID id) const = 0;
    virtual std::optional<double> ReadDouble(JsonNameID id) const = 0;
    virtual std::optional<std::string> ReadString(JsonNameID id) const = 0;
    virtual std::optional<bool> ReadBool(JsonNameID id, bool ignoreCase, std::string_view yes,
                                         std::string_view no) const = 0;
    // The components of the next vector field (keyed: the next unnamed value); throws "read error".
    virtual void ReadFloats(std::span<float> values) const = 0;
    virtual void ReadDoubles(std::span<double> values) const = 0;

    // Writes of one value: positional, the next field; keyed, the member of the id (0: the next
    // unnamed value; in an array a bare element).
    virtual void WriteInt(int value, JsonNameID id) = 0;
    virtual void WriteFloat(float value, JsonNameID id) = 0;
    virtual void WriteDouble(double value, JsonNameID id) = 0;
    virtual void WriteString(std::string_view value, JsonNameID id) = 0;
    virtual void WriteBool(bool value, std::string_view yes, std::string_view no, JsonNameID id) = 0;
    virtual void WriteFloats(std::span<const float> values) = 0;
    virtual void WriteDoubles(std::span<const double> values) = 0;

    virtual void WriteEnd(bool element) = 0;

    // Keyed structure; the positional form answers true and consumes nothing.
    virtual bool SelectCurrent(JsonNameID id, bool array) const = 0;
    virtual void FinishCurrent() const = 0;
    virtual const rapidjson::Value& CurrentValue() const = 0;
    virtual void PushCurrent(const rapidjson::Value& value) const = 0;
    virtual bool PushCurrentArray(const rapidjson::Value& value) const = 0;
    virtual bool PushFirstElement() const = 0;
    // Keyed: the element at index of the current array (nullptr past the last, or when the current
    // value is no array). Positional: nullptr.
    virtual const rapidjson::Value* ElementAt(std::size_t index) const = 0;
    // Keyed: the number of elements of the current array (0 when it is no array). Positional: 0.
    virtual std::size_t CurrentSize() const = 0;
    // Keyed: throws the first fault found in the text since it was parsed (in a long array as it
    // was read), and checks the long arrays no read walked to their end. Positional: nothing.
    virtual void CheckWhole() const = 0;
    // Keyed: what a record's members are held to, whether the current object holds member id (not
    // counted as a read of it), the return to the parent after a read that failed (the object not
    // held to its reader) and the message of the last fault of a member. Positional: nothing, true
    // (a field is where its version puts it), the plain return, nothing.
    virtual void SetMemberRules(const CMemberRules&) {}
    virtual bool HasMember(JsonNameID) const { return true; }
    virtual void LeaveCurrent() const { FinishCurrent(); }
    virtual void HoldCount(JsonNameID, int, std::size_t) const {}
    // Keyed: throws the fault, placed where reading stands, as a member's fault. Positional: throws
    // "read error".
    virtual void RefuseMember(const std::string&) const { throw std::runtime_error("read error"); }
    // Keyed: whether the rules refuse a value its field cannot hold. Positional: false.
    virtual bool MisfitsRefused() const { return false; }
    virtual const std::string& MemberFault() const
    {
        static const std::string kNone;
        return kNone;
    }
    virtual void WriteObjectStart(JsonNameID id) = 0;
    virtual void WriteObjectEnd() = 0;
    virtual void WriteArrayStart(JsonNameID id) = 0;
    virtual void WriteArrayEnd() = 0;

    // Shared by both forms.
    [[noreturn]] static void ThrowReadError(const char* what = "read error");
    // Whether word is one of the words in list (separated by '|'), compared without letter case
    // when ignoreCase is set.
    static bool WordIn(std::string_view word, std::string_view list, bool ignoreCase);
};

} // namespace Tarko::FileIO
