// Tarko::FileIO::CDataFile: one data file, positional (".pls") or keyed (JSON), read and written field by field.
#pragma once

#include "framework/DataFileSink.h"
#include "framework/Dimension.h"
#include "framework/File.h"
#include "framework/KeyParam.h"
#include "framework/Storage.h"

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Tarko::FileIO {

class CDataFileForm;

// The largest data file read (bytes): a thousand times the largest model seen, and small enough
// that reading it whole stays within a desktop's memory. A larger file is refused before a byte of
// it is read.
inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{256} << 20;

// The file header: which program wrote the file, and the format of the positional form
// (VersionFile above 1: table points are raw 4-byte floats; binary: raw values are present).
struct CFileHeader
{
    std::string m_ProgramName;
    std::string m_ProgramVersion;
    int m_VersionFile = 2;
    bool m_Binary = true;

    bool operator==(const CFileHeader&) const = default;
};

// What a keyed file holds a record's members to, once the file's version is known: a member no read
// of the record looks up is refused (unknown); a member a read looks up and the record lacks is
// refused (missing); a value its field cannot hold is refused (misfit: a number that is not whole
// for an integer or beyond the field's range, a text that is no number for a number, a word that is
// no flag). Each refusal names the module, the record and the member. Until the rules are set, a
// keyed file passes over all three, as it reads a file's header. A read of an optional member asks
// HasMember first.
struct CMemberRules
{
    bool m_UnknownRefused = false;
    bool m_MissingRefused = false;
    bool m_MisfitRefused = false;
};

// Positional form: a byte buffer with one cursor shared by text fields and raw 4-byte values.
//   int            decimal text, LF
//   float, double  "%.9g" / "%.17g" in the C locale, LF; NaN and infinities as "NaN", "-NaN",
//                  "Infinity", "-Infinity" (every special spelling of NumberText.h is read)
//   char           its decimal code, LF
//   vector         components separated by one space, LF
//   flag word      the word given ("YES"/"NO"), LF
//   string         <byte length>:<bytes>, LF (any text, line ends included, round-trips)
//   raw values     4 bytes little-endian, no separator
//   record end     "E\n"; module end "#ME\n"
//   module header  "#M <key> <count> <major> <minor> <body length>\n" then the description as a string
//   file header    "#F <VersionFile> <binary>\n" then the program name and version as strings
//
// Keyed form: a JSON document, pretty-printed. Named values are members whose name comes from
// JsonNames.h (the reader also accepts the id's decimal text, and ignores members it does not know).
// Values without a name id inside an object are members "Value", "Value1", "Value2", ... in the
// order written (and read back in that order); inside an array every value is a bare element and
// name ids are not used. NaN and infinities are written as the special spellings. Counts, versions
// of elements, record ends and raw values belong to the positional form: raw writes are discarded
// (and report success), ends are not written. A module is an array member of the root object named
// by the header's description (its key's decimal text when the description is empty).
//
// Reading is const (records take const CDataFile&); the cursor and the JSON position are the
// file's mutable state. Every read throws std::runtime_error on damaged or missing input
// ("read error", "read error (vector)", ...); the Storage overloads of the keyed form leave the
// storage as it was when its member is missing. Dimension arguments are metadata: no unit is converted.
class CDataFile
{
public:
    // Positional, empty, for writing; VersionFile 2 and binary unless a header says otherwise. Its
    // bytes are kept in memory (Bytes()), or go to the sink as they are written (the sink outlives
    // the file; Finish() passes the last of them on).
    static CDataFile CreatePositional();
    static CDataFile CreatePositional(CDataFileSink& sink);
    // Positional, for reading a copy of the given bytes, or a file (mapped where the system can map
    // it; throws when it cannot be read or is larger than MaxDataFileBytes()).
    static CDataFile OpenPositional(std::string_view bytes);
    static CDataFile OpenPositionalFile(const std::filesystem::path& path);
    // Keyed, empty root object, for writing: its text kept in memory (Text()), or going to the sink
    // as it is written (Finish() closes it).
    static CDataFile CreateJson();
    static CDataFile CreateJson(CDataFileSink& sink);
    // Keyed, for reading; throws std::runtime_error "read error (json)" when the text is not JSON.
    // Arrays of longArrayBytes or more are parsed an element at a time as they are read (a fault in
    // one is thrown then, and again by CheckWhole); the default is the keyed form's own bound.
    static CDataFile ParseJson(std::string_view text);
    static CDataFile ParseJson(std::string_view text, std::size_t longArrayBytes);
    static CDataFile ParseJsonFile(const std::filesystem::path& path);

    CDataFile(CDataFile&&) noexcept;
    CDataFile& operator=(CDataFile&&) noexcept;
    ~CDataFile();

    // The positional bytes written so far (or those read).
    std::string_view Bytes() const;
    // The keyed text: closes every structure still open and the root object. Writing ends here.
    std::string Text();
    // Ends writing (the keyed form closes every structure still open and the root object) and
    // passes every byte on to the sink's file; throws as the sink does (CDataFileSink).
    void Finish();

    bool IsJson() const;
    bool IsBinary() const;
    int VersionFile() const;
    void SetVersionFile(int versionFile);
    void SetBinary(bool binary);
    // The byte stream under the file (a null stream in the keyed form).
    CFile* File() const;

    // File header, written first and read first by the shell.
    void WriteFileHeader(const CFileHeader& header);
    void ReadFileHeader(CFileHeader& header) const;

    // Modules. WriteHeader starts one; WriteEnd(false) ends the open record or, when no record is
    // open, the module. ReadHeader gives the next module's header, false after the last module.
    // ReadToEnd skips to the end of the current module (whatever the scope: records carry no length)
    // and says whether it found it; it is true at once when the module end was already consumed.
    void WriteHeader(const Data::CKeyParam& header, bool reserved = false);
    bool ReadHeader(Data::CKeyParam& header, bool reserved = false) const;
    bool ReadToEnd(Scope scope) const;
    bool PeekModuleEnd() const;
    // Consumes a module end that follows, and marks the module as ended; false when none follows.
    bool SkipModuleEnd() const;

    // Positional reads of the next field (keyed: the next unnamed value).
    int ReadInt() const;
    float ReadFloat(Dimension dimension = DIMENSION_NONE) const;
    double ReadDouble(Dimension dimension = DIMENSION_NONE) const;
    std::string ReadString() const;
    char ReadChar() const;
    std::array<float, 2> ReadVsingle2(Dimension dimension = DIMENSION_NONE) const;
    std::array<float, 3> ReadVsingle3(Dimension dimension = DIMENSION_NONE) const;
    std::array<double, 2> ReadVdouble2(Dimension dimension = DIMENSION_NONE) const;
    // A flag word: yes and no list the accepted words separated by '|' ("YES|Y", "NO|N"); ignoreCase
    // compares without letter case. A word in neither list throws "read error".
    bool ReadBool(bool ignoreCase, std::string_view yes, std::string_view no) const;

    // Storage reads: the next field (positional) or the member named by the storage (keyed; a
    // missing member leaves the storage as it was). Flags: the words YES/Y and NO/N, JSON booleans
    // and numbers (any number other than 0 is true). True when the storage was set.
    bool ReadInt(Storage<int>& value, Dimension dimension = DIMENSION_NONE) const;
    bool ReadFloat(Storage<float>& value, Dimension dimension = DIMENSION_NONE) const;
    bool ReadDouble(Storage<double>& value, Dimension dimension = DIMENSION_NONE) const;
    bool ReadString(Storage<std::string>& value) const;
    bool ReadBool(Storage<bool>& value) const;

    // Positional writes of the next field (keyed: an unnamed value).
    void WriteInt(int value);
    void WriteFloat(float value, Dimension dimension = DIMENSION_NONE);
    void WriteDouble(double value, Dimension dimension = DIMENSION_NONE);
    void WriteString(std::string_view value);
    void WriteChar(char value);
    void WriteVsingle2(float x, float y, Dimension dimension = DIMENSION_NONE);
    void WriteVsingle3(float x, float y, float z, Dimension dimension = DIMENSION_NONE);
    void WriteVdouble2(double x, double y, Dimension dimension = DIMENSION_NONE);
    void WriteBool(bool value, std::string_view yes, std::string_view no);

    // Storage writes: the next field (positional) or the member named by the storage (keyed).
    void WriteInt(const Storage<int>& value, Dimension dimension = DIMENSION_NONE);
    void WriteFloat(const Storage<float>& value, Dimension dimension = DIMENSION_NONE);
    void WriteDouble(const Storage<double>& value, Dimension dimension = DIMENSION_NONE);
    void WriteString(const Storage<std::string>& value);
    void WriteBool(const Storage<bool>& value, std::string_view yes, std::string_view no);

    // Record ends (positional only; keyed records have none). ReadEnd consumes "E\n" and throws
    // "read error" at a damaged end. WriteEnd(true) always writes a record end (the end of an element
    // inside a record); WriteEnd(false) ends the open record, or the module when no record is open.
    // SetVersion records the version of the element whose end follows (kept for the caller).
    void ReadEnd(bool element = false, bool reserved = false) const;
    void WriteEnd(bool element = false);
    void SetVersion(int version, bool element = true) const;
    int GetVersion() const;

    // Keyed structure. Selections find a member of the current object by name id (id 0: the next
    // unnamed value; in an array: the next element) and make it current; they answer false when
    // it is missing or of another kind. Finish returns to the parent. In the positional form the
    // selections answer true and consume nothing, and the structure writes write nothing.
    bool SelectCurrentObject(JsonNameID id) const;
    bool SelectCurrentArray(JsonNameID id) const;
    void FinishCurrentObject(bool reserved = true) const;
    void FinishCurrentArray(bool reserved = true) const;
    // The current JSON value (a null value in the positional form), whose elements are walked by
    // making each current with SetCurrentRJObject and leaving it with FinishCurrentObject.
    const rapidjson::Value& GetCurrentRJObject() const;
    void SetCurrentRJObject(const rapidjson::Value& value) const;
    bool SetCurrentRJArray(const rapidjson::Value& value) const;
    // Makes the first element of the current array current (positional: true, nothing happens).
    bool SetBaseArrayRJItem() const;
    // The element at index of the current array, to make current with SetCurrentRJObject; nullptr
    // past the last, when the current value is no array, and in the positional form. Walks of the
    // elements take them here, in order: a long array's value is a placeholder, not an array, and
    // its elements are parsed one at a time, each valid until another is taken (going back to an
    // earlier one parses the array again from its start).
    const rapidjson::Value* GetRJElement(std::size_t index) const;
    // The number of elements of the current array (0 when it is no array, and in the positional
    // form); a long array's are counted from its text, up to any damage in it, which a walk of it
    // or CheckWhole throws.
    std::size_t GetRJArraySize() const;
    // Keyed form: throws std::runtime_error "read error (json): ..." with the first fault found in
    // the text since it was parsed (long arrays are checked as they are read), after checking the
    // long arrays no read walked to their end. A reader that opens a file whole calls it last.
    void CheckWhole() const;
    // Keyed form: the rules the reads after it hold records to (CMemberRules); positional: nothing.
    void SetMemberRules(const CMemberRules& rules);
    // Keyed form: whether the current object holds member id (a read of it may follow); it is not
    // taken as read. Positional: true.
    bool HasMember(JsonNameID id) const;
    // Returns to the parent after a read of the current object failed: the object is not held to
    // its reader. (FinishCurrentObject refuses an object holding a member no read took, under the
    // rules.)
    void LeaveCurrentObject() const;
    // Keyed form: the message of the last fault of a member found ("read error (member): module
    // \"Stages\", record 1, ...: ..."); empty when none was. A reader that catches a record's fault
    // may name the member with it. Positional: empty.
    const std::string& MemberFault() const;
    // Keyed form, under the misfit rule: a list's count, stored as member countID beside the list,
    // must be the number of elements read; refused naming the member otherwise. Positional: nothing.
    void HoldCount(JsonNameID countID, int count, std::size_t elements) const;
    // Refuses what the current record holds: keyed form, throws "read error (member): <place>:
    // <fault>", naming where reading stands, and keeps the message for MemberFault; positional
    // form, throws "read error".
    [[noreturn]] void RefuseMember(const std::string& fault) const;
    // Keyed form: whether the rules refuse a value its field cannot hold (CMemberRules), which a
    // reader holding a record's lists to one another asks first. Positional: false.
    bool MisfitsRefused() const;

    void WriteObjectStart(Dimension dimension = DIMENSION_NONE);
    void WriteObjectStart(JsonNameID id, Dimension dimension);
    void WriteObjectEnd(Dimension dimension = DIMENSION_NONE);
    void WriteArrayStart(JsonNameID id, Dimension dimension = DIMENSION_NONE);
    void WriteArrayEnd(Dimension dimension = DIMENSION_NONE);

private:
    // The encoding: positional (DataFilePositional.h) or keyed (DataFileKeyed.h).
    explicit CDataFile(std::unique_ptr<CDataFileForm> form);
    std::unique_ptr<CDataFileForm> m_Form;
};

// The tolerant record end, for records whose end may be damaged in older files: reads the record
// end; when that fails, steps back over the byte the failed read took (if it took one) and, when a
// module end follows, steps over it too and marks the module as ended. After an intact record end
// only that end is consumed, so the caller still finds the module's end. Never throws a read error.
void ObjectEndErrorTolerantReadEnd(const CDataFile& file);

} // namespace Tarko::FileIO
