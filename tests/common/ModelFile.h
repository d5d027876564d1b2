// Test and fuzz helper: a whole model as one data file, each record list a module, in either form.
#pragma once

#include "engine/model/PileData.h"
#include "framework/DataFile.h"
#include "framework/ElementReaders.h"
#include "framework/KeyParam.h"

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include <iterator>

// The file holds every record kind of the model the way the shell stores a list of records: a
// module per list (header with the key, a name, the number of records and the class version), each
// record in an object (unless it opens its own) followed by its record end, then the module end.
// Single records are lists of one. The combined materials are left out (their record writes
// nothing: saved files never hold them); the general data, which only old positional files hold,
// is written here field by field (a keyed file holds an empty module). The colour record takes its count from the module header and
// the limiting-friction record, the Nq-phi curves and the colours open their own objects.
// Reading takes the modules in the order written into the given model; damage throws a standard
// exception at the first record that cannot be read.
namespace PileTest {

namespace ModelFileDetail {

using Tarko::FileIO::CDataFile;

enum class EWrap { BY_MODULE, BY_RECORD };

template <class R>
int ModuleVersion(const R&)
{
    return static_cast<int>(R::GetVersion());
}
inline int ModuleVersion(const Tarko::Data::GeoCurve&) { return Tarko::Data::GeoCurve::GetVersion(); }

// Writes records (a range) as module key.
template <class Range>
void WriteModule(CDataFile& file, int key, const char* name, const Range& records, EWrap wrap = EWrap::BY_MODULE)
{
    using R = std::remove_cvref_t<decltype(*std::begin(records))>;
    const int count = static_cast<int>(std::distance(std::begin(records), std::end(records)));
    // A record whose version depends on what it holds (the pile geometry) gives its own.
    int version = ModuleVersion(R{});
    if constexpr (requires(const R& record) { record.StoredVersion(); }) {
        if (count > 0)
            version = std::begin(records)->StoredVersion();
    }
    file.WriteHeader(Tarko::Data::CKeyParam{key, name, count, Tarko::Data::CVersion(version, 1)});
    for (const R& record : records) {
        if (wrap == EWrap::BY_MODULE)
            file.WriteObjectStart();
        record.Write(file);
        if (wrap == EWrap::BY_MODULE)
            file.WriteObjectEnd();
        file.WriteEnd(false);
    }
    file.WriteArrayEnd();
    file.WriteEnd(false);
}

// Reads the next module: readOne(version) reads each of its records in turn (keyed: made current,
// version -1).
template <class ReadOne>
void ReadModuleRecords(const CDataFile& file, ReadOne&& readOne)
{
    Tarko::Data::CKeyParam header;
    if (!file.ReadHeader(header))
        throw std::runtime_error("read error (module missing)");
    if (file.IsJson()) {
        Tarko::FileIO::ForEachCurrentElement(file, std::numeric_limits<std::size_t>::max(),
                                             [&](std::size_t) { readOne(-1); });
    } else {
        const int count = Tarko::FileIO::CheckCount(file, header.m_Count,
                                                    Tarko::FileIO::kMinElementBytes + Tarko::FileIO::kRecordEndBytes);
        for (int i = 0; i < count; ++i) {
            readOne(header.m_Version.m_Major);
            file.ReadEnd(false, false);
        }
    }
    file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE);
}

// A list module into records (emptied first).
template <class List>
void ReadModule(const CDataFile& file, List& records)
{
    records.clear();
    ReadModuleRecords(file, [&](int version) { Tarko::FileIO::ReadInto(records.emplace_back(), file, version); });
}

// A single record stored as a module of one: the module must hold exactly one.
template <class R>
void ReadSingle(const CDataFile& file, R& record)
{
    int count = 0;
    ReadModuleRecords(file, [&](int version) {
        if (count++ > 0)
            throw std::runtime_error("read error (single record)");
        Tarko::FileIO::ReadInto(record, file, version);
    });
    if (count != 1)
        throw std::runtime_error("read error (single record)");
}

// The modules in file order; io is a writer (model const) or a reader.
template <class Model, class Io>
void WalkModel(Model& m, Io&& io)
{
    int key = 700;
    io.Single(++key, "AnalysisOptions", m.m_AnalysisOptions);
    io.Single(++key, "PileGeometry", m.m_PileGeometry);
    io.List(++key, "UndrainedMaterials", m.m_UndrainedMaterials);
    io.List(++key, "DrainedMaterials", m.m_DrainedMaterials);
    io.List(++key, "Stages", m.m_Stages);
    io.List(++key, "StageResults", m.m_StageResults);
    io.List(++key, "ComparisonStageResults", m.m_ComparisonStageResults);
    io.List(++key, "CyclicStageData", m.m_CyclicStageData);
    io.List(++key, "VerticalChartLabels", m.m_VerticalChartLabels);
    io.List(++key, "HorizontalChartLabels", m.m_HorizontalChartLabels);
    io.List(++key, "NqPhiCurves", m.m_NqPhiCurves, EWrap::BY_RECORD);
    io.List(++key, "ElasPlasTZCurves", m.m_ElasPlasTZCurves);
    io.List(++key, "UserTZCurves", m.m_UserTZCurves);
    io.List(++key, "API1993TZCurves", m.m_API1993TZCurves);
    io.List(++key, "VijayvergiyaTZCurves", m.m_VijayvergiyaTZCurves);
    io.List(++key, "ChinPoulosTZCurves", m.m_ChinPoulosTZCurves);
    io.List(++key, "LogTZCurves", m.m_LogTZCurves);
    io.List(++key, "ElasPlasTipLoadCurves", m.m_ElasPlasTipLoadCurves);
    io.List(++key, "UserTipLoadCurves", m.m_UserTipLoadCurves);
    io.List(++key, "APITipLoadCurves", m.m_APITipLoadCurves);
    io.List(++key, "VijayvergiyaTipLoadCurves", m.m_VijayvergiyaTipLoadCurves);
    io.List(++key, "ChinPoulosTipLoadCurves", m.m_ChinPoulosTipLoadCurves);
    io.List(++key, "LogTipLoadCurves", m.m_LogTipLoadCurves);
    io.List(++key, "AkBkCurves", m.m_AkBkCurves);
    io.Colours(++key, "Colours", m.m_ItemColours);
    io.List(++key, "LegacyLimitingShaftFriction", m.m_LegacyLimitingShaftFriction, EWrap::BY_RECORD);
    io.Single(++key, "ConvergenceControl", m.m_ConvergenceControl);
    io.General(++key, "GeneralData", m.m_GeneralData);
}

struct CModelWriter
{
    CDataFile& m_File;

    template <class R>
    void Single(int key, const char* name, const R& record) const
    {
        WriteModule(m_File, key, name, std::vector<R>{record});
    }
    template <class Records>
    void List(int key, const char* name, const Records& records, EWrap wrap = EWrap::BY_MODULE) const
    {
        WriteModule(m_File, key, name, records, wrap);
    }
    // The colours are the module's records, counted by its header; the record writes them all.
    void Colours(int key, const char* name, const CItemColourN& colours) const
    {
        m_File.WriteHeader(Tarko::Data::CKeyParam{key, name, colours.NumItems(),
                                                  Tarko::Data::CVersion(CItemColourN::GetVersion(), 1)});
        colours.Write(m_File);
        m_File.WriteEnd(false);
    }
    // The record is only read; its positional fields in their order (version 4).
    void General(int key, const char* name, const CGeneralData& general) const
    {
        m_File.WriteHeader(Tarko::Data::CKeyParam{key, name, 1, Tarko::Data::CVersion(CGeneralData::GetVersion(), 1)});
        m_File.WriteObjectStart();
        if (!m_File.IsJson()) {
            for (double value : {general.GetRigidBoundaryLevel(), general.GetPoissonRatio(),
                                 general.GetYoungsModulus_Above_ToeLevel(), general.GetYoungsModulus_Below_ToeLevel(),
                                 general.GetDiameter_Shaft(), general.GetDiameter_Base(), general.GetPile_Length()})
                m_File.WriteDouble(value);
            m_File.WriteInt(general.GetNum_Pile_Elements());
            m_File.WriteDouble(general.GetYoungsModulus_Pile());
            m_File.WriteInt(general.GetNum_Load_Inc());
            m_File.WriteBool(general.GetIncludeSoilAboveBase(), "YES", "NO");
        }
        m_File.WriteObjectEnd();
        m_File.WriteEnd(false);
        m_File.WriteArrayEnd();
        m_File.WriteEnd(false);
    }
};

struct CModelReader
{
    const CDataFile& m_File;

    template <class R>
    void Single(int, const char*, R& record) const
    {
        ReadSingle(m_File, record);
    }
    template <class Records>
    void List(int, const char*, Records& records, EWrap = EWrap::BY_MODULE) const
    {
        ReadModule(m_File, records);
    }
    void Colours(int, const char*, CItemColourN& colours) const
    {
        Tarko::Data::CKeyParam header;
        if (!m_File.ReadHeader(header))
            throw std::runtime_error("read error (module missing)");
        if (m_File.IsJson() && !m_File.SetBaseArrayRJItem())
            throw std::runtime_error("read error (colours)");
        colours.Read(m_File, m_File.IsJson() ? -1 : header.m_Version.m_Major, header.m_Count);
        m_File.ReadToEnd(Tarko::FileIO::SCOPE_MODULE);
    }
    void General(int, const char*, CGeneralData& general) const { ReadSingle(m_File, general); }
};

} // namespace ModelFileDetail

// The model as one file: the positional bytes, or the keyed text.
inline std::string WriteModelFile(const CPileData& model, bool keyed)
{
    using Tarko::FileIO::CDataFile;
    CDataFile file = keyed ? CDataFile::CreateJson() : CDataFile::CreatePositional();
    file.WriteFileHeader(Tarko::FileIO::CFileHeader{"Pile", "1.0"});
    ModelFileDetail::WalkModel(model, ModelFileDetail::CModelWriter{file});
    return keyed ? file.Text() : std::string(file.Bytes());
}

// Reads a model file into model; throws a standard exception at damage.
inline void ReadModelFile(const Tarko::FileIO::CDataFile& file, CPileData& model)
{
    Tarko::FileIO::CFileHeader header;
    file.ReadFileHeader(header);
    ModelFileDetail::WalkModel(model, ModelFileDetail::CModelReader{file});
}
inline void ReadModelFile(const std::string& bytes, bool keyed, CPileData& model)
{
    using Tarko::FileIO::CDataFile;
    ReadModelFile(keyed ? CDataFile::ParseJson(bytes) : CDataFile::OpenPositional(bytes), model);
}

} // namespace PileTest
