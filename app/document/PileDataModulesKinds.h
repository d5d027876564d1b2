// The kinds of module element the pile model's data file is made of: one record, a list of records,
// records only read from earlier files. The named elements (PileDataModulesElements.h) are these
// kinds over one target each.
#pragma once

#include "app/document/PileDataModules.h"

#include "framework/ElementReaders.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>

// What the elements of one write or one read work on.
struct PileDataTargets
{
    IUserPrompt& m_Prompt;
    CPileData& m_Model;
    Tarko::Data::CHistory& m_History;
    Tarko::Data::CUnit& m_Units;
};

// The constants of a kind of module: its key, its description (the module's name in the keyed form,
// so stored files depend on every character) and the record version written in its header.
struct PileDataModuleInfo
{
    int m_Key = 0;
    const char* m_Description = "";
    int m_Version = 1;
};

// How a record of a module ends: PLAIN throws at a damaged end; TOLERANT forgives one, as some
// earlier files end their curve and label records badly.
enum class PileDataRecordEnd { PLAIN, TOLERANT };

inline void ReadRecordEnd(const Tarko::FileIO::CDataFile& file, PileDataRecordEnd end)
{
    if (end == PileDataRecordEnd::TOLERANT)
        CPileData::ObjectEndErrorTolerantReadEnd(file);
    else
        file.ReadEnd(false, false);
}

// How often a module of one record reads it: as often as a positional header counts it, so that a
// header counting none leaves the record before the module's end and one counting more reads into
// that end, either refusing the module (DataItemHelper::ReadData); the keyed form holds it once.
inline int SingleRecordReads(const Tarko::FileIO::CDataFile& file, int count)
{
    return file.IsJson() ? 1 : Tarko::FileIO::CheckCount(file, count);
}

// An element whose key, description and version are constants.
class PileDataInfoElement : public PileDataElement
{
public:
    PileDataInfoElement(IUserPrompt& prompt, const PileDataModuleInfo& info) : PileDataElement(prompt), m_Info(info) {}

    std::string GetDataDescription() const override { return m_Info.m_Description; }
    int GetDataKey() const override { return m_Info.m_Key; }
    int GetDataBinary() const override { return m_Info.m_Version; }

private:
    PileDataModuleInfo m_Info;
};

// One record of the model (analysis options, pile geometry, convergence control), written as the
// module's one object and read in place (a copy of some records leaves members out). A record
// without a file form of its own to write (the general data of earlier files) is only read.
template <class R>
class PileDataSingle : public PileDataInfoElement
{
public:
    PileDataSingle(IUserPrompt& prompt, const PileDataModuleInfo& info, R& record)
        : PileDataInfoElement(prompt, info), m_Record(record)
    {
    }

    int GetNumDataItems() const override { return kWritable ? 1 : 0; }

    bool WriteDataElement(Tarko::FileIO::CDataFile& file) override
    {
        if constexpr (kWritable) {
            file.WriteObjectStart();
            m_Record.Write(file);
            file.WriteObjectEnd();
            file.WriteEnd(false);
            return true;
        } else {
            return false;
        }
    }

    bool ReadDataElements(const Tarko::FileIO::CDataFile& file, int count, int version) override
    {
        const int reads = SingleRecordReads(file, count);
        for (int time = 0; time < reads; ++time) {
            if (!file.SetBaseArrayRJItem())
                return false;
            m_Record.Read(file, version);
            file.FinishCurrentObject(true);
            ReadRecordEnd(file, PileDataRecordEnd::TOLERANT);
        }
        return true;
    }

private:
    static constexpr bool kWritable = requires(const R& record, Tarko::FileIO::CDataFile& file) { record.Write(file); };

    R& m_Record;
};

// A list of the model (a vector or a list): record k is entry k (from 1); a record read is appended.
// By default each record is its own object holding the entry's Write, and is read by the entry's
// class (Tarko::FileIO::MakeElement: its reading constructor, Read(file, version) or Read(file)).
template <class List>
class PileDataList : public PileDataInfoElement
{
public:
    using Record = typename List::value_type;
    using Reader = std::function<Record(const Tarko::FileIO::CDataFile&, int version)>;
    // Writes one entry; the element ends the record.
    using Writer = std::function<void(Tarko::FileIO::CDataFile&, const Record&)>;
    // The most records to write, when fewer than the whole list.
    using Limit = std::function<std::size_t()>;

    PileDataList(IUserPrompt& prompt, const PileDataModuleInfo& info, List& list, PileDataRecordEnd end,
                 Reader read = &Tarko::FileIO::MakeElement<Record>, Writer write = &WriteInObject, Limit limit = {})
        : PileDataInfoElement(prompt, info),
          m_List(list),
          m_End(end),
          m_Read(std::move(read)),
          m_Write(std::move(write)),
          m_Limit(std::move(limit))
    {
    }

    int GetNumDataItems() const override
    {
        const std::size_t count = m_Limit ? std::min(m_List.size(), m_Limit()) : m_List.size();
        return static_cast<int>(count);
    }

    bool WriteDataElementRecord(Tarko::FileIO::CDataFile& file, int record) override
    {
        if (record < 1 || record > GetNumDataItems())
            return false;
        m_Write(file, *std::next(m_List.begin(), record - 1));
        file.WriteEnd(false);
        return true;
    }

    bool ReadElementRecord(const Tarko::FileIO::CDataFile& file, int version) override
    {
        Record record = m_Read(file, version);
        ReadRecordEnd(file, m_End);
        m_List.push_back(std::move(record));
        return true;
    }

    static void WriteInObject(Tarko::FileIO::CDataFile& file, const Record& record)
    {
        file.WriteObjectStart();
        record.Write(file);
        file.WriteObjectEnd();
    }

private:
    List& m_List;
    PileDataRecordEnd m_End;
    Reader m_Read;
    Writer m_Write;
    Limit m_Limit;
};

// Records of earlier files that the model keeps elsewhere or no longer keeps: none are written; each
// record read is handed to the element's own store (which reads the record's end).
class PileDataEarlierRecords : public PileDataInfoElement
{
public:
    using Store = std::function<void(const Tarko::FileIO::CDataFile&, int version)>;

    PileDataEarlierRecords(IUserPrompt& prompt, const PileDataModuleInfo& info, Store store)
        : PileDataInfoElement(prompt, info), m_Store(std::move(store))
    {
    }

    bool ReadElementRecord(const Tarko::FileIO::CDataFile& file, int version) override
    {
        m_Store(file, version);
        return true;
    }

private:
    Store m_Store;
};
