// Tarko::FileIO::CDataFilePositional: the positional (".pls") encoding of a data file.
#pragma once

#include "framework/DataFileForm.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Tarko::FileIO {

// The layout is described at CDataFile (DataFile.h). Writing fills in each module header's body
// length when the module ends, so that a reader can skip to the module's end.
class CDataFilePositional final : public CDataFileForm
{
public:
    // Empty, for writing.
    CDataFilePositional() = default;
    // Empty, for writing to the sink.
    explicit CDataFilePositional(CDataFileSink& sink);
    // The given text, for reading.
    explicit CDataFilePositional(CFileText text);

    bool IsJson() const override { return false; }
    std::string_view Contents() override { return m_File.Bytes(); }
    void Finish() override;

    void WriteFileHeader(const CFileHeader& header) override;
    void ReadFileHeader(CFileHeader& header) override;
    void WriteHeader(const Data::CKeyParam& header) override;
    bool ReadHeader(Data::CKeyParam& header) const override;
    bool ReadToEnd() const override;
    bool PeekModuleEnd() const override;
    bool SkipModuleEnd() const override;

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

    void WriteEnd(bool element) override;

    bool SelectCurrent(JsonNameID, bool) const override { return true; }
    void FinishCurrent() const override {}
    const rapidjson::Value& CurrentValue() const override;
    void PushCurrent(const rapidjson::Value&) const override {}
    bool PushCurrentArray(const rapidjson::Value&) const override { return true; }
    bool PushFirstElement() const override { return true; }
    const rapidjson::Value* ElementAt(std::size_t) const override { return nullptr; }
    std::size_t CurrentSize() const override { return 0; }
    void CheckWhole() const override {}
    // An object start opens a record (so that the next WriteEnd(false) ends it); the rest writes nothing.
    void WriteObjectStart(JsonNameID) override { m_RecordOpen = true; }
    void WriteObjectEnd() override {}
    void WriteArrayStart(JsonNameID) override {}
    void WriteArrayEnd() override {}

private:
    enum class ModuleState { NONE, OPEN, ENDED };

    // Writing: the sink of a file written to one (null when the bytes stay in m_File).
    CDataFileSink* m_Sink = nullptr;

    std::string_view ReadLine() const;
    void WriteLine(std::string_view text);
    std::string ReadText() const;
    void WriteText(std::string_view text);

    // Writing.
    bool m_RecordOpen = false;
    bool m_ModuleOpen = false;
    std::size_t m_ModuleLengthAt = 0; // where the header's body length goes
    std::size_t m_ModuleBodyStart = 0;

    // Reading.
    mutable ModuleState m_ModuleState = ModuleState::NONE;
    mutable std::size_t m_ModuleEnd = 0;
    mutable bool m_ModuleEndKnown = false;
};

} // namespace Tarko::FileIO
