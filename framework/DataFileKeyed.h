// Tarko::FileIO::CDataFileKeyed: the keyed (JSON) encoding of a data file.
#pragma once

#include "framework/DataFileForm.h"
#include "framework/FileText.h"
#include "framework/JsonSpans.h"

#include <rapidjson/document.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarko::FileIO {

// Arrays whose text passes this are read an element at a time (bytes).
inline constexpr std::size_t kLongJsonArrayBytes = std::size_t{1} << 20;
// Long arrays whose first element's text reaches this have the elements after it parsed ahead of
// the reader by a thread of their own (bytes).
inline constexpr std::size_t kParseAheadBytes = std::size_t{64} << 10;

// The layout is described at CDataFile (DataFile.h). A file is either written (events go straight
// to a compact writer whose text goes to a sink, kept in memory or passed on to a file as it is
// written; the root object open until the text is taken or the file finished) or read (a parsed
// document and a stack of the values entered); reads of a file being written find nothing.
//
// Reading keeps the text. Its long arrays (of longArrayBytes or more: a large model's stored
// results) are not parsed with the document: each stands in it as a placeholder and is parsed an
// element at a time as a read walks it, each element into a document of its own that the next one
// reuses. The memory of reading such a file is that of the rest of the document and one element.
class CDataFileKeyed final : public CDataFileForm
{
public:
    // Empty root object, for writing: the text kept in memory, or going to the sink (which outlives the file).
    CDataFileKeyed();
    explicit CDataFileKeyed(CDataFileSink& sink);
    // Parses a copy of the text, for reading; throws
    // std::runtime_error "read error (json): ..." when it is not JSON.
    explicit CDataFileKeyed(std::string_view text, std::size_t longArrayBytes = kLongJsonArrayBytes);
    explicit CDataFileKeyed(CFileText text, std::size_t longArrayBytes = kLongJsonArrayBytes);
    ~CDataFileKeyed() override;

    bool IsJson() const override { return true; }
    std::string_view Contents() override;
    void Finish() override;

    void WriteFileHeader(const CFileHeader& header) override;
    void ReadFileHeader(CFileHeader& header) override;
    void WriteHeader(const Data::CKeyParam& header) override;
    bool ReadHeader(Data::CKeyParam& header) const override;
    // Keyed modules carry no end: every module is at its end.
    bool ReadToEnd() const override { return true; }
    bool PeekModuleEnd() const override { return false; }
    bool SkipModuleEnd() const override { return false; }

    std::optional<int> ReadInt(JsonNameID id) const override;
    std::optional<float> ReadFloat(JsonNameID id) const override;
    std::optional<double> ReadDouble(JsonNameID id) const override;
    std::optional<std::string> ReadString(JsonNameID id) const override;
    std::optional<bool> ReadBool(JsonNameID id, bool ignoreCase, std::string_view yes,
                                 std::string_view no) const override;
    void ReadFloats(std::span<float> values) const override;
    void ReadDoubles(std::span<double> values) const override;

    void WriteInt(int value, JsonNameID id) override;
    void WriteFloat(float value, JsonNameID id) override;
    void WriteDouble(double value, JsonNameID id) override;
    void WriteString(std::string_view value, JsonNameID id) override;
    void WriteBool(bool value, std::string_view yes, std::string_view no, JsonNameID id) override;
    void WriteFloats(std::span<const float> values) override;
    void WriteDoubles(std::span<const double> values) override;

    // Keyed records have no ends.
    void WriteEnd(bool) override {}

    bool SelectCurrent(JsonNameID id, bool array) const override;
    void FinishCurrent() const override;
    const rapidjson::Value& CurrentValue() const override;
    void PushCurrent(const rapidjson::Value& value) const override;
    bool PushCurrentArray(const rapidjson::Value& value) const override;
    bool PushFirstElement() const override;
    const rapidjson::Value* ElementAt(std::size_t index) const override;
    std::size_t CurrentSize() const override;
    void CheckWhole() const override;
    void SetMemberRules(const CMemberRules& rules) override { m_Rules = rules; }
    bool HasMember(JsonNameID id) const override;
    void LeaveCurrent() const override;
    const std::string& MemberFault() const override { return m_MemberFault; }
    void HoldCount(JsonNameID countID, int count, std::size_t elements) const override;
    void RefuseMember(const std::string& fault) const override { MemberFault(fault); }
    bool MisfitsRefused() const override { return m_Rules.m_MisfitRefused; }
    void WriteObjectStart(JsonNameID id) override { StartStructure(id, false); }
    void WriteObjectEnd() override { EndStructure(false); }
    void WriteArrayStart(JsonNameID id) override { StartStructure(id, true); }
    void WriteArrayEnd() override { EndStructure(true); }

private:
    struct WriteFrame
    {
        bool m_Array = false;
        int m_Unnamed = 0;
    };

    class CElementCursor;

    struct ReadFrame
    {
        explicit ReadFrame(const rapidjson::Value* value = nullptr) : m_Value(value) {}
        const rapidjson::Value* m_Value = nullptr;
        std::size_t m_NextElement = 0;
        int m_Unnamed = 0;
        // Where the member after the last one found stands.
        rapidjson::SizeType m_NextMember = 0;
        // Whether the object names a member by an id's digits (as files written before the id had
        // a readable name do): a member missing under its readable name is looked for so only
        // then. Unknown until asked.
        std::optional<bool> m_DecimalNames;
        // The walk of a long array, from its first element read.
        std::shared_ptr<CElementCursor> m_Cursor;
        // Where the object's bits stand in m_Found, one a member, set when a read finds the member;
        // kNoBits until a read looks a member up (an object no read asks is not held to its reader).
        std::size_t m_FoundAt = kNoBits;
    };
    static constexpr std::size_t kNoBits = static_cast<std::size_t>(-1);

    // The writer's output, rapidjson's stream over the sink. The writer hands over a byte at a
    // time: they gather here and go to the sink a few kB at a time, and whenever the writer ends the
    // document (the root closed, or a parsed document written out), before the sink is read.
    struct SinkStream
    {
        using Ch = char;
        explicit SinkStream(CDataFileSink* sink) : m_Sink(sink) {}
        void Put(char byte)
        {
            if (m_Used == m_Bytes.size())
                Flush();
            m_Bytes[m_Used++] = byte;
        }
        void Write(std::string_view text)
        {
            if (text.size() > m_Bytes.size() - m_Used)
                Flush();
            if (text.size() > m_Bytes.size()) {
                m_Sink->Append(text);
                return;
            }
            std::copy(text.begin(), text.end(), m_Bytes.begin() + static_cast<std::ptrdiff_t>(m_Used));
            m_Used += text.size();
        }
        void Flush()
        {
            if (m_Used == 0)
                return;
            m_Sink->Append(std::string_view(m_Bytes.data(), m_Used));
            m_Used = 0;
        }
        CDataFileSink* m_Sink;
        std::array<char, 4096> m_Bytes{};
        std::size_t m_Used = 0;
    };

    // rapidjson's writer, with member names and numbers whose text needs no escaping handed to the
    // sink whole rather than a byte at a time (most of a file of results is names and numbers).
    class CWriter : public rapidjson::Writer<SinkStream>
    {
    public:
        using rapidjson::Writer<SinkStream>::Writer;
        // name: letters and digits only.
        void PlainKey(std::string_view name)
        {
            Prefix(rapidjson::kStringType);
            os_->Put('"');
            os_->Write(name);
            os_->Put('"');
        }
        // text: a JSON number.
        void PlainNumber(std::string_view text)
        {
            Prefix(rapidjson::kNumberType);
            os_->Write(text);
            EndValue(true);
        }
    };

    // Writing.
    void StartRoot();
    void CloseRoot();
    void Key(JsonNameID id);
    void JsonString(std::string_view text);
    void JsonFloat(float value);
    void JsonDouble(double value);
    void StartStructure(JsonNameID id, bool array);
    void EndStructure(bool array);

    // Reading: the document of the text, long arrays left as placeholders.
    void Parse(std::string_view text, std::size_t longArrayBytes);
    // The long array a placeholder stands for; nullptr for any other value.
    const CJsonSpan* LongArray(const rapidjson::Value& value) const;
    // Whether the value is a number too small for a double that is not zero, which stands in the
    // document as a string pointing at its own text (see PassNumber).
    bool IsVanishedNumber(const rapidjson::Value& value) const;
    // What holds a value a read found, for a message: the current object's member by its name as
    // the file spells it ("the member \"Level\""), or "a value" (a bare element).
    std::string Holder(const rapidjson::Value& value) const;
    // The text of a value for a message: a string quoted, a number as written.
    std::string ValueText(const rapidjson::Value& value) const;
    bool IsArray(const rapidjson::Value& value) const { return value.IsArray() || LongArray(value) != nullptr; }
    // The frame's walk of the long array it holds, begun at its first read.
    CElementCursor& Walk(ReadFrame& frame, const CJsonSpan& span) const;
    // Throws the text's first fault (as a parse of the whole text finds it; this message when that
    // parse finds none) and remembers it for CheckWhole (a reader may catch it and go on).
    [[noreturn]] void Fault(const std::string& message) const;
    // The value a read takes, the member named by the id (id 0: the next unnamed member)
    // or the next element inside an array; nullptr when there is none.
    const rapidjson::Value* Find(JsonNameID id) const;
    const rapidjson::Value& FindRequired(JsonNameID id) const;
    // Find, for a read of a value: a member missing from an object is a fault under the rules.
    const rapidjson::Value* FindValue(JsonNameID id) const;
    // The number a read of a value takes, held to what a field of the type holds; none for a
    // missing member the rules let pass.
    template <class T>
    std::optional<T> FindNumber(JsonNameID id) const;
    // The number the value holds for a field of type T, or none when it holds no number. Under the
    // rules a value that is no number, or one the field cannot hold, is refused (MemberFault), the
    // message naming the value as holder() says ("the member \"Level\"").
    template <class T, class Naming>
    std::optional<T> TakeNumber(const rapidjson::Value& value, const Naming& holder) const;
    // Marks a member of the current object as read (index: the object's member count for none).
    void MarkFound(ReadFrame& frame, rapidjson::SizeType index) const;
    // Where reading stands, for a message: the module, the record in it and the members and
    // elements entered, "module \"Stages\", record 1, \"Layers\", element 3".
    std::string Place() const;
    // Throws "read error (member): <place>: <fault>", and keeps the message for MemberFault.
    [[noreturn]] void MemberFault(const std::string& fault) const;
    template <class T>
    void ReadComponents(std::span<T> values) const;

    CDataFileSink m_Memory; // the text of a file kept in memory
    CDataFileSink* m_Sink = &m_Memory;
    SinkStream m_Output{m_Sink};
    CWriter m_Writer{m_Output};
    std::vector<WriteFrame> m_WriteStack;
    bool m_Finished = false;

    // A parsed document's values lie in one region reserved for all it may take (see Parse), freed
    // after the document.
    struct CRegion
    {
        CRegion() = default;
        explicit CRegion(std::size_t bytes);
        CRegion(const CRegion&) = delete;
        CRegion& operator=(const CRegion&) = delete;
        ~CRegion();
        void* m_Start = nullptr;
        std::size_t m_Bytes = 0;
    };
    CFileText m_Text;
    // The long arrays, in the order of their starts, and whether each was read whole without a fault.
    std::vector<CJsonSpan> m_LongArrays;
    mutable std::vector<bool> m_Checked;
    mutable std::string m_Fault;
    std::unique_ptr<CRegion> m_Region;
    std::unique_ptr<rapidjson::MemoryPoolAllocator<>> m_Pool;
    rapidjson::Document m_Document;
    mutable std::vector<ReadFrame> m_ReadStack;
    // The bits of the objects entered (ReadFrame::m_FoundAt), in the order they were entered.
    mutable std::vector<std::uint64_t> m_Found;
    CMemberRules m_Rules;
    mutable std::string m_MemberFault;
    mutable std::size_t m_NextModuleMember = 0;
};

} // namespace Tarko::FileIO
