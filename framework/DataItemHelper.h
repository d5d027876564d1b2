// DataItemHelper: one module of a data file (its key, description, records); Tarko::CQvDocArgs: a
// registry of them in write order; DataHelperJsonSchema: the module that describes a registry.
#pragma once

#include "framework/DataFile.h"
#include "framework/KeyParam.h"

#include <memory>
#include <string>
#include <vector>

// A module element writes its records under one module header and reads a module's records back.
// The operations are virtual so that an element overrides only what differs from a list of records
// numbered from StartElementRecord() to GetTotalDataItems(): single records, whole-module reads.
class DataItemHelper
{
public:
    DataItemHelper() = default;
    DataItemHelper(const DataItemHelper&) = delete;
    DataItemHelper& operator=(const DataItemHelper&) = delete;
    virtual ~DataItemHelper() = default;

    // Writes the whole module: nothing (and 1) when GetNumDataItems() is 0 or less; else the header
    // (KeyInfo of the key with the count, description and GetDataBinary() as the record version),
    // WriteDataElement, the array end and the module end. A failure or an exception shows
    // "Error writing data - " + the description and gives 0; success gives 1. A file its sink cannot
    // take (Tarko::FileIO::CDataFileTooLarge, CDataFileWriteError) is no fault of the module: the
    // exception passes on to the caller, who names the file and the reason.
    virtual int WriteData(Tarko::FileIO::CDataFile& file);
    // Tarko::FileIO::ReadModuleRecords (ModuleRecords.h): the module's records through
    // ReadDataElements, then (positional) the module's end, which must follow them at once. 1 when it
    // does; 0 when a record cannot be read or throws (a damaged record, a count beyond the file, a
    // record read into the module's end), records stand before the end, or the end is missing.
    virtual int ReadData(const Tarko::FileIO::CDataFile& file, int count, int version);
    virtual std::string GetDataDescription() const = 0;
    virtual int GetDataKey() const = 0;
    // The message of a failed write or read (an OK box); the base shows nothing.
    virtual void DisplayMessageBox(const std::string& text) const;
    virtual bool CanWrite() const { return true; }
    virtual int GetNumDataItems() const { return 0; }
    virtual int GetNumDataItemsToWrite() const { return CanWrite() ? GetNumDataItems() : 0; }
    virtual int GetTotalDataItems() const { return GetNumDataItems(); }
    // The record version written in the module header.
    virtual int GetDataBinary() const { return 1; }
    virtual int StartElementRecord() const { return 1; }
    virtual bool WriteDataElement(Tarko::FileIO::CDataFile& file) { return WriteDataElementArray(file); }
    virtual bool WriteDataElementRecord(Tarko::FileIO::CDataFile& file, int record);
    // WriteDataElementRecord for StartElementRecord() to GetTotalDataItems(); stops at the first failure.
    virtual bool WriteDataElementArray(Tarko::FileIO::CDataFile& file);
    virtual bool ReadDataElement(const Tarko::FileIO::CDataFile& file, int count, int version)
    {
        return ReadDataElementArray(file, count, version);
    }
    // Keyed file: ReadJsonDataElement; positional: ReadDataElement.
    virtual bool ReadDataElements(const Tarko::FileIO::CDataFile& file, int count, int version);
    // One record; the base reads nothing and fails.
    virtual bool ReadDataElementRecord(const Tarko::FileIO::CDataFile& file, int version);
    // count records (checked against the bytes left first) while each succeeds.
    virtual bool ReadDataElementArray(const Tarko::FileIO::CDataFile& file, int count, int version);
    virtual bool ReadJsonDataElement(const Tarko::FileIO::CDataFile& file, int /*version*/)
    {
        return ReadJsonDataElementArray(file);
    }
    // Each item of the current array made current in turn and read as a record of version -1; true.
    // A record that throws makes the module fail through ReadData.
    virtual bool ReadJsonDataElementArray(const Tarko::FileIO::CDataFile& file);
    virtual bool ReadJsonDataElementRecord(const Tarko::FileIO::CDataFile& file)
    {
        return ReadDataElementRecord(file, -1);
    }
};

namespace Tarko {

// The module elements of a document's file, in write order; the registry owns them.
class CQvDocArgs
{
public:
    using Elements = std::vector<std::unique_ptr<DataItemHelper>>;

    virtual ~CQvDocArgs() = default;

    const Elements& GetElements() const { return m_Elements; }
    Elements& GetElements() { return m_Elements; }

    // The header of a module named name in a keyed file (its array's member name).
    virtual Data::CKeyParam KeyFromName(const std::string& name) const { return KeyFromHelpers(m_Elements, name); }

    // The header of the first element whose description is name: its key, the description, count 1
    // and GetDataBinary() as the version; KeyInfo(0) when no element has that description.
    static Data::CKeyParam KeyFromHelpers(const Elements& elements, const std::string& name);

protected:
    Elements m_Elements;
};

} // namespace Tarko

// Module 12, "JSON Schema": a short description of the modules that follow it, one record each
// (key, description, record version), so that a reader can see what the file's modules are.
// Constructed with the registry, the mode (1 writing, 2 reading) and a spare 0. Reading changes
// nothing but the list it keeps (Listed()).
// Version 2 (written now) lists exactly the modules written after it, in order, so that a reader can
// tell a file cut between two modules from a whole one; version 1 listed every element of the
// registry, written or not.
// Records: positional, key (int), description (string), version (int), record end; keyed, objects
// {"SchemaModuleKey", "SchemaModuleName", "SchemaModuleVersion"} in the module's array.
class DataHelperJsonSchema : public DataItemHelper
{
public:
    static constexpr int kKey = 12;
    static constexpr const char* kDescription = "JSON Schema";
    // The version whose list is the modules that follow.
    static constexpr int kListsWrittenModules = 2;

    // A module the schema lists.
    struct Entry
    {
        int m_Key = 0;
        std::string m_Description;
        bool operator==(const Entry&) const = default;
    };

    DataHelperJsonSchema(const Tarko::CQvDocArgs& registry, int mode, int spare);

    std::string GetDataDescription() const override { return kDescription; }
    int GetDataKey() const override { return kKey; }
    int GetNumDataItems() const override;
    int GetDataBinary() const override { return kListsWrittenModules; }
    bool WriteDataElementRecord(Tarko::FileIO::CDataFile& file, int record) override;
    bool ReadDataElementRecord(const Tarko::FileIO::CDataFile& file, int version) override;

    // The modules of the records read so far.
    const std::vector<Entry>& Listed() const { return m_Listed; }

private:
    // The registry's elements but this one that write a module, in order.
    std::vector<const DataItemHelper*> Described() const;

    const Tarko::CQvDocArgs& m_Registry;
    int m_Mode;
    std::vector<Entry> m_Listed;
};
