// CDataFile: the calls records make, forwarded to the encoding the file was made with.
#include "framework/DataFile.h"
#include "framework/DataFileBound.h"

#include "framework/DataFileForm.h"
#include "framework/DataFileKeyed.h"
#include "framework/DataFilePositional.h"
#include "framework/FileText.h"
#include "framework/FiniteNumbersOnly.h"

#include "support/PhysicalMemory.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace Tarko::FileIO {

namespace {

// The value of a read that must find its field.
template <class T>
T Required(std::optional<T> value)
{
    // Reads without a storage have no earlier value to fall back on, so a missing field has to be
    // an error here, whereas Assign merely reports it.
    if (!value)
        CDataFileForm::ThrowReadError();
    return *std::move(value);
}

// A storage read: the value when there is one, else the storage as it was.
template <class T>
bool Assign(Storage<T>& storage, std::optional<T> value)
{
    // Leaving before the assignment is what lets a record keep its default when a keyed member is
    // missing.
    if (!value)
        return false;
    storage = *std::move(value);
    return true;
}

// Whether this thread's reads take finite numbers only (CFiniteNumbersOnly).
thread_local bool finiteOnly = false;

// A number read, held to CFiniteNumbersOnly.
template <class T>
std::optional<T> Checked(std::optional<T> value)
{
    // An empty optional passes through untouched, so Required or Assign still decides what a
    // missing field means. Without the thread's finite rule, NaN and infinities pass too.
    if (value && finiteOnly && !std::isfinite(*value))
        CDataFileForm::ThrowReadError("read error (not finite)");
    return value;
}

// Each component goes through the single-number check above. Its result is dropped because only
// the throw matters: one NaN refuses the whole vector.
template <class T, std::size_t N>
std::array<T, N> Checked(std::array<T, N> values)
{
    for (const T value : values)
        Checked(std::optional<T>(value));
    return values;
}

} // namespace

namespace {
// The bound a test set; 0 while none is set.
std::atomic<std::uintmax_t> testBound{0};
} // namespace

// The bound is shared by all threads, unlike the finite rule. Zero stands for "not set", so
// passing 0 leaves the normal bound in force. The destructor clears the bound instead of restoring
// an earlier one, so two of these objects should not overlap.
CDataFileBoundForTest::CDataFileBoundForTest(std::uintmax_t bytes) { testBound = bytes; }
CDataFileBoundForTest::~CDataFileBoundForTest() { testBound = 0; }

std::uintmax_t MaxDataFileBytes()
{
    // The atomic is read once into a local, so the value tested is the value returned even if
    // another thread changes it in between.
    if (const std::uintmax_t bound = testBound; bound != 0)
        return bound;
    // Half of the physical memory is the budget for reading, divided by the memory one file byte
    // costs. If that cost were 16, a machine with 16 GiB would allow 8 GiB / 16 = 512 MiB.
    const double budget = Kelm::PhysicalMemoryBytes() / 2.0;
    const auto bound = static_cast<std::uintmax_t>(budget / static_cast<double>(kReadingBytesPerFileByte));
    // The constant acts as a floor: at the same assumed cost, 4 GiB of memory gives 128 MiB and
    // the answer is still 256 MiB.
    return std::max(bound, kMaxDataFileBytes);
}

// ObjectEndErrorTolerantReadEnd catches exactly this exception type and its descendants; throwing
// an unrelated type would let damaged record ends escape it.
void CDataFileForm::ThrowReadError(const char* what) { throw std::runtime_error(what); }

// Tries the alternatives from left to right and needs a whole-word match. For "Y" in "YES|Y",
// "YES" fails, the list shrinks to "Y", and that matches. An empty list still holds one empty
// candidate, so only an empty word is found in it.
bool CDataFileForm::WordIn(std::string_view word, std::string_view list, bool ignoreCase)
{
    const auto same = [ignoreCase](char a, char b) {
        if (!ignoreCase)
            return a == b;
        // The casts are needed because std::toupper is undefined for negative values, which a
        // plain char above 127 can have.
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    while (true) {
        const auto bar = list.find('|');
        // Without a further bar, find gives npos and substr takes the whole remainder, so the last
        // alternative needs no case of its own.
        const std::string_view candidate = list.substr(0, bar);
        if (std::ranges::equal(word, candidate, same))
            return true;
        if (bar == std::string_view::npos)
            return false;
        list.remove_prefix(bar + 1);
    }
}

// Takes sole ownership of the form. The calls below use the pointer unchecked, so a file that has
// been moved from may only be assigned to or destroyed.
CDataFile::CDataFile(std::unique_ptr<CDataFileForm> form) : m_Form(std::move(form)) {}
// The moves and the destructor are defaulted here, not in the header, because unique_ptr needs the
// complete CDataFileForm to delete it and the header only declares that class.
CDataFile::CDataFile(CDataFile&&) noexcept = default;
CDataFile& CDataFile::operator=(CDataFile&&) noexcept = default;
CDataFile::~CDataFile() = default;

CDataFile CDataFile::CreatePositional() { return CDataFile(std::make_unique<CDataFilePositional>()); }

CDataFile CDataFile::CreatePositional(CDataFileSink& sink)
{
    return CDataFile(std::make_unique<CDataFilePositional>(sink));
}

CDataFile CDataFile::OpenPositional(std::string_view bytes)
{
    // The bytes are copied into a string the file text takes over, so the caller's buffer need not
    // outlive this call.
    return CDataFile(std::make_unique<CDataFilePositional>(CFileText(std::string(bytes))));
}

CDataFile CDataFile::OpenPositionalFile(const std::filesystem::path& path)
{
    return CDataFile(std::make_unique<CDataFilePositional>(CFileText::Load(path)));
}

CDataFile CDataFile::CreateJson() { return CDataFile(std::make_unique<CDataFileKeyed>()); }

CDataFile CDataFile::CreateJson(CDataFileSink& sink) { return CDataFile(std::make_unique<CDataFileKeyed>(sink)); }

CDataFile CDataFile::ParseJson(std::string_view text) { return CDataFile(std::make_unique<CDataFileKeyed>(text)); }

CDataFile CDataFile::ParseJson(std::string_view text, std::size_t longArrayBytes)
{
    return CDataFile(std::make_unique<CDataFileKeyed>(text, longArrayBytes));
}

CDataFile CDataFile::ParseJsonFile(const std::filesystem::path& path)
{
    return CDataFile(std::make_unique<CDataFileKeyed>(CFileText::Load(path)));
}

std::string_view CDataFile::Bytes() const { return m_Form->m_File.Bytes(); }
// A positional file answers with empty text; its content is available from Bytes.
std::string CDataFile::Text() { return IsJson() ? std::string(m_Form->Contents()) : std::string(); }
void CDataFile::Finish() { m_Form->Finish(); }

bool CDataFile::IsJson() const { return m_Form->IsJson(); }
bool CDataFile::IsBinary() const { return m_Form->m_Binary; }
int CDataFile::VersionFile() const { return m_Form->m_VersionFile; }
// This and SetBinary only change the stored setting; what has already been read or written is not
// converted.
void CDataFile::SetVersionFile(int versionFile) { m_Form->m_VersionFile = versionFile; }
void CDataFile::SetBinary(bool binary) { m_Form->m_Binary = binary; }
CFile* CDataFile::File() const { return &m_Form->m_File; }

void CDataFile::WriteFileHeader(const CFileHeader& header) { m_Form->WriteFileHeader(header); }
void CDataFile::ReadFileHeader(CFileHeader& header) const { m_Form->ReadFileHeader(header); }

void CDataFile::WriteHeader(const Data::CKeyParam& header, bool) { m_Form->WriteHeader(header); }
bool CDataFile::ReadHeader(Data::CKeyParam& header, bool) const { return m_Form->ReadHeader(header); }
bool CDataFile::ReadToEnd(Scope) const { return m_Form->ReadToEnd(); }

bool CDataFile::PeekModuleEnd() const { return m_Form->PeekModuleEnd(); }

bool CDataFile::SkipModuleEnd() const { return m_Form->SkipModuleEnd(); }

// ---- reads ----

CFiniteNumbersOnly::CFiniteNumbersOnly(bool only) : m_bOuter(finiteOnly) { finiteOnly = only; }
// Restoring the saved value lets these objects nest, provided they end in reverse order. The flag
// is per thread, so each must be destroyed on the thread that created it.
CFiniteNumbersOnly::~CFiniteNumbersOnly() { finiteOnly = m_bOuter; }
bool CFiniteNumbersOnly::Active() { return finiteOnly; }

// The id 0 in this group stands for the next unnamed value. Integers skip the finite check, which
// could not fail for them.
int CDataFile::ReadInt() const { return Required(m_Form->ReadInt(0)); }
// Checked runs inside Required, so a non-finite number is reported as such, while a missing one
// gives the plain read error.
float CDataFile::ReadFloat(Dimension) const { return Required(Checked(m_Form->ReadFloat(0))); }
double CDataFile::ReadDouble(Dimension) const { return Required(Checked(m_Form->ReadDouble(0))); }
std::string CDataFile::ReadString() const { return Required(m_Form->ReadString(0)); }

char CDataFile::ReadChar() const
{
    const int code = ReadInt();
    // The range spans signed and unsigned spellings of a byte: 233 and -23 both become the same
    // char, while 300 is refused rather than cut down to 44.
    if (code < -128 || code > 255)
        CDataFileForm::ThrowReadError();
    return static_cast<char>(code);
}

std::array<float, 2> CDataFile::ReadVsingle2(Dimension) const
{
    std::array<float, 2> values{};
    // No result comes back from the form, so it has to report a damaged vector by throwing;
    // otherwise the zeros set above would pass for data.
    m_Form->ReadFloats(values);
    return Checked(values);
}

std::array<float, 3> CDataFile::ReadVsingle3(Dimension) const
{
    std::array<float, 3> values{};
    m_Form->ReadFloats(values);
    return Checked(values);
}

std::array<double, 2> CDataFile::ReadVdouble2(Dimension) const
{
    std::array<double, 2> values{};
    m_Form->ReadDoubles(values);
    return Checked(values);
}

bool CDataFile::ReadBool(bool ignoreCase, std::string_view yes, std::string_view no) const
{
    // The caller supplies both word lists, and a flag the form cannot supply is an error, unlike
    // in the Storage overload.
    return Required(m_Form->ReadBool(0, ignoreCase, yes, no));
}

bool CDataFile::ReadInt(Storage<int>& value, Dimension) const
{
    // The storage brings its own name id, so the same call serves both encodings. The dimension is
    // not used.
    return Assign(value, m_Form->ReadInt(value.GetJsonNameID()));
}

bool CDataFile::ReadFloat(Storage<float>& value, Dimension) const
{
    return Assign(value, Checked(m_Form->ReadFloat(value.GetJsonNameID())));
}

bool CDataFile::ReadDouble(Storage<double>& value, Dimension) const
{
    // The check comes before the assignment, so a refused NaN leaves the storage with its earlier
    // value.
    return Assign(value, Checked(m_Form->ReadDouble(value.GetJsonNameID())));
}

bool CDataFile::ReadString(Storage<std::string>& value) const
{
    return Assign(value, m_Form->ReadString(value.GetJsonNameID()));
}

bool CDataFile::ReadBool(Storage<bool>& value) const
{
    // The accepted words are fixed here, with case ignoring turned off, whereas the Storage
    // WriteBool takes its words from the caller. A positional flag reads back only if it was
    // written with one of these words.
    return Assign(value, m_Form->ReadBool(value.GetJsonNameID(), false, "YES|Y", "NO|N"));
}

// ---- writes ----

void CDataFile::WriteInt(int value) { m_Form->WriteInt(value, 0); }
void CDataFile::WriteFloat(float value, Dimension) { m_Form->WriteFloat(value, 0); }
void CDataFile::WriteDouble(double value, Dimension) { m_Form->WriteDouble(value, 0); }
void CDataFile::WriteString(std::string_view value) { m_Form->WriteString(value, 0); }
// The cast keeps codes in 0 to 255 whether or not char is signed: byte 0xE9 is written as 233,
// never -23, and ReadChar turns it back into the same byte.
void CDataFile::WriteChar(char value) { WriteInt(static_cast<unsigned char>(value)); }

// The components go out in one call because a positional vector is one line; separate WriteFloat
// calls would produce one line each.
void CDataFile::WriteVsingle2(float x, float y, Dimension) { m_Form->WriteFloats(std::array{x, y}); }
void CDataFile::WriteVsingle3(float x, float y, float z, Dimension) { m_Form->WriteFloats(std::array{x, y, z}); }
void CDataFile::WriteVdouble2(double x, double y, Dimension) { m_Form->WriteDoubles(std::array{x, y}); }

void CDataFile::WriteBool(bool value, std::string_view yes, std::string_view no)
{
    m_Form->WriteBool(value, yes, no, 0);
}

// The storage is passed twice, once converted to its plain value and once for its name id, which
// the keyed form uses as the member name.
void CDataFile::WriteInt(const Storage<int>& value, Dimension) { m_Form->WriteInt(value, value.GetJsonNameID()); }

void CDataFile::WriteFloat(const Storage<float>& value, Dimension) { m_Form->WriteFloat(value, value.GetJsonNameID()); }

void CDataFile::WriteDouble(const Storage<double>& value, Dimension)
{
    m_Form->WriteDouble(value, value.GetJsonNameID());
}

void CDataFile::WriteString(const Storage<std::string>& value)
{
    m_Form->WriteString(value.Get(), value.GetJsonNameID());
}

void CDataFile::WriteBool(const Storage<bool>& value, std::string_view yes, std::string_view no)
{
    m_Form->WriteBool(value, yes, no, value.GetJsonNameID());
}

// ---- record ends ----

// The null stream of the keyed form reads no end marks.
void CDataFile::ReadEnd(bool, bool) const { ReadScopeEnd(&m_Form->m_File, SCOPE_RECORD); }
void CDataFile::WriteEnd(bool element) { m_Form->WriteEnd(element); }
// This can be const because the version lives in the form, behind a pointer that does not pass
// constness on. There is a single slot, so the version of a nested element replaces that of the
// outer one; fetch it with GetVersion before the next SetVersion.
void CDataFile::SetVersion(int version, bool) const { m_Form->m_ElementVersion = version; }
int CDataFile::GetVersion() const { return m_Form->m_ElementVersion; }

// ---- keyed structure ----

bool CDataFile::SelectCurrentObject(JsonNameID id) const { return m_Form->SelectCurrent(id, false); }
// The second argument of SelectCurrent tells an expected array from an expected object. Both
// finish calls below do the same thing, so pairing them correctly is up to the caller.
bool CDataFile::SelectCurrentArray(JsonNameID id) const { return m_Form->SelectCurrent(id, true); }
void CDataFile::FinishCurrentObject(bool) const { m_Form->FinishCurrent(); }
void CDataFile::FinishCurrentArray(bool) const { m_Form->FinishCurrent(); }
void CDataFile::SetMemberRules(const CMemberRules& rules) { m_Form->SetMemberRules(rules); }
bool CDataFile::HasMember(JsonNameID id) const { return m_Form->HasMember(id); }
void CDataFile::LeaveCurrentObject() const { m_Form->LeaveCurrent(); }
const std::string& CDataFile::MemberFault() const { return m_Form->MemberFault(); }
void CDataFile::HoldCount(JsonNameID countID, int count, std::size_t elements) const
{
    m_Form->HoldCount(countID, count, elements);
}
void CDataFile::RefuseMember(const std::string& fault) const
{
    m_Form->RefuseMember(fault);
    // Returning from a [[noreturn]] function is undefined behaviour, so this throw must stay as
    // the backstop for any form whose RefuseMember comes back.
    throw std::runtime_error("read error"); // no form returns
}
bool CDataFile::MisfitsRefused() const { return m_Form->MisfitsRefused(); }
const rapidjson::Value& CDataFile::GetCurrentRJObject() const { return m_Form->CurrentValue(); }
// Each call pushes one more level, so an element must be finished before the next is set;
// otherwise the levels pile up and later finishes return to the wrong parent.
void CDataFile::SetCurrentRJObject(const rapidjson::Value& value) const { m_Form->PushCurrent(value); }
bool CDataFile::SetCurrentRJArray(const rapidjson::Value& value) const { return m_Form->PushCurrentArray(value); }
bool CDataFile::SetBaseArrayRJItem() const { return m_Form->PushFirstElement(); }
const rapidjson::Value* CDataFile::GetRJElement(std::size_t index) const { return m_Form->ElementAt(index); }
std::size_t CDataFile::GetRJArraySize() const { return m_Form->CurrentSize(); }
void CDataFile::CheckWhole() const { m_Form->CheckWhole(); }

void CDataFile::WriteObjectStart(Dimension) { m_Form->WriteObjectStart(0); }
void CDataFile::WriteObjectStart(JsonNameID id, Dimension) { m_Form->WriteObjectStart(id); }
void CDataFile::WriteObjectEnd(Dimension) { m_Form->WriteObjectEnd(); }
void CDataFile::WriteArrayStart(JsonNameID id, Dimension) { m_Form->WriteArrayStart(id); }
void CDataFile::WriteArrayEnd(Dimension) { m_Form->WriteArrayEnd(); }

// ---- tolerant record end ----

void ObjectEndErrorTolerantReadEnd(const CDataFile& file)
{
    // In the keyed form the null stream has no end to read and no module end to skip.
    CFile* stream = file.File();
    // The position is kept to tell a failed read that took a byte from one that took none, as at
    // the end of the data. Stepping back in the second case would reopen the field before.
    const std::size_t before = stream->GetPosition();
    try {
        // For an intact "E\n" the function returns right after this read, leaving any module end
        // to the caller. Where "#ME\n" stands instead, the read takes "#" and throws, the position
        // goes back by one, and SkipModuleEnd then consumes the whole mark.
        file.ReadEnd(false, false);
        return;
    } catch (const std::runtime_error&) {
        // A damaged end: give back the byte that was not the end mark, then step over a module end
        // that stands there instead (older files end a module without ending its last record).
        if (stream->GetPosition() > before)
            stream->Seek(-1, CFile::CURRENT);
    }
    // The answer is ignored on purpose: if no module end follows, the damaged end is simply passed
    // over and reading goes on from the byte given back.
    file.SkipModuleEnd();
}

} // namespace Tarko::FileIO
