// DataItemHelper, the registry's name lookup and the schema module.
#include "framework/DataItemHelper.h"

#include "framework/ElementReaders.h"
#include "framework/ModuleRecords.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <ranges>
#include <utility>

using Tarko::FileIO::CDataFile;

int DataItemHelper::WriteData(CDataFile& file)
{
    const int count = GetNumDataItemsToWrite();
    if (count <= 0)
        return 1;
    Tarko::Data::CKeyParam header = Tarko::Data::KeyInfo(GetDataKey());
    header.m_Count = count;
    header.m_Description = GetDataDescription();
    header.m_Version.m_Major = GetDataBinary();
    bool written = false;
    try {
        file.WriteHeader(header, false);
        written = WriteDataElement(file);
        file.WriteArrayEnd();
        file.WriteEnd(false);
    } catch (const Tarko::FileIO::CDataFileTooLarge&) {
        // A file its sink cannot take is no fault of the module: the writer's caller names the file
        // and the reason.
        throw;
    } catch (const Tarko::FileIO::CDataFileWriteError&) {
        throw;
    } catch (const std::exception&) {
        written = false;
    }
    if (!written)
        DisplayMessageBox("Error writing data - " + header.m_Description);
    return written ? 1 : 0;
}

int DataItemHelper::ReadData(const CDataFile& file, int count, int version)
{
    return Tarko::FileIO::ReadModuleRecords(*this, file, count, version) == Tarko::FileIO::EModuleRecords::READ ? 1 : 0;
}

void DataItemHelper::DisplayMessageBox(const std::string&) const {}

bool DataItemHelper::WriteDataElementRecord(CDataFile&, int) { return false; }

bool DataItemHelper::WriteDataElementArray(CDataFile& file)
{
    for (int record = StartElementRecord(); record <= GetTotalDataItems(); ++record) {
        if (!WriteDataElementRecord(file, record))
            return false;
    }
    return true;
}

bool DataItemHelper::ReadDataElements(const CDataFile& file, int count, int version)
{
    return file.IsJson() ? ReadJsonDataElement(file, version) : ReadDataElement(file, count, version);
}

bool DataItemHelper::ReadDataElementRecord(const CDataFile&, int) { return false; }

bool DataItemHelper::ReadDataElementArray(const CDataFile& file, int count, int version)
{
    // A count from a damaged header must not keep a reader going past what the file holds.
    count = Tarko::FileIO::CheckCount(file, count);
    for (int record = 0; record < count; ++record) {
        if (!ReadDataElementRecord(file, version))
            return false;
    }
    return true;
}

bool DataItemHelper::ReadJsonDataElementArray(const CDataFile& file)
{
    Tarko::FileIO::ForEachCurrentElement(file, std::numeric_limits<std::size_t>::max(),
                                         [&](std::size_t) { ReadJsonDataElementRecord(file); });
    return true;
}

namespace Tarko {

namespace FileIO {

namespace {

// The mark that ends a positional module.
std::string ModuleEndMark()
{
    CFile mark;
    WriteScopeEnd(&mark, SCOPE_MODULE);
    return std::string(mark.Bytes());
}

// Whether the module's end follows the records read at once: its mark stands here, where the
// header's body length puts it (consumed then), or a record's tolerant end took it just before.
// Nothing is consumed when it does not.
bool EndFollowsRecords(const CDataFile& file)
{
    const std::string mark = ModuleEndMark();
    CFile& stream = *file.File();
    const std::size_t at = stream.GetPosition();
    if (file.PeekModuleEnd()) {
        if (!file.ReadToEnd(SCOPE_MODULE))
            return false;
        if (stream.GetPosition() == at + mark.size())
            return true;
        stream.Seek(static_cast<long long>(at), CFile::BEGIN);
        return false;
    }
    // A module already ended is not moved by ReadToEnd.
    return file.Bytes().substr(0, at).ends_with(mark) && file.ReadToEnd(SCOPE_MODULE) && stream.GetPosition() == at;
}

} // namespace

EModuleRecords ReadModuleRecords(DataItemHelper& element, const CDataFile& file, int count, int version,
                                 std::string* fault)
{
    // Keyed: the module's array, to which a failed read returns (the records it entered are not
    // held to their readers).
    const rapidjson::Value& module = file.GetCurrentRJObject();
    const auto leaveRecords = [&] {
        while (file.IsJson() && &file.GetCurrentRJObject() != &module)
            file.LeaveCurrentObject();
    };
    try {
        if (!element.ReadDataElements(file, count, version)) {
            leaveRecords();
            return EModuleRecords::FAILED;
        }
    } catch (const std::exception& error) {
        leaveRecords();
        if (fault != nullptr)
            *fault = error.what();
        return EModuleRecords::FAILED;
    }
    return file.IsJson() || EndFollowsRecords(file) ? EModuleRecords::READ : EModuleRecords::LEFT_OVER;
}

} // namespace FileIO

Data::CKeyParam CQvDocArgs::KeyFromHelpers(const Elements& elements, const std::string& name)
{
    const auto found = std::ranges::find_if(elements, [&](const std::unique_ptr<DataItemHelper>& element) {
        return element->GetDataDescription() == name;
    });
    if (found == elements.end())
        return Data::KeyInfo(0);
    Data::CKeyParam header = Data::KeyInfo((*found)->GetDataKey());
    header.m_Description = name;
    header.m_Version.m_Major = (*found)->GetDataBinary();
    return header;
}

} // namespace Tarko

namespace {

constexpr Tarko::JsonNameID kSchemaModuleKeyID = 100023;
constexpr Tarko::JsonNameID kSchemaModuleNameID = 100024;
constexpr Tarko::JsonNameID kSchemaModuleVersionID = 100025;

} // namespace

DataHelperJsonSchema::DataHelperJsonSchema(const Tarko::CQvDocArgs& registry, int mode, int)
    : m_Registry(registry), m_Mode(mode)
{
}

std::vector<const DataItemHelper*> DataHelperJsonSchema::Described() const
{
    std::vector<const DataItemHelper*> described;
    for (const auto& element : m_Registry.GetElements()) {
        if (element.get() != this && element->GetNumDataItemsToWrite() > 0)
            described.push_back(element.get());
    }
    return described;
}

int DataHelperJsonSchema::GetNumDataItems() const { return m_Mode == 1 ? static_cast<int>(Described().size()) : 0; }

bool DataHelperJsonSchema::WriteDataElementRecord(CDataFile& file, int record)
{
    const std::vector<const DataItemHelper*> described = Described();
    if (record < 1 || record > static_cast<int>(described.size()))
        return false;
    const DataItemHelper& element = *described[static_cast<std::size_t>(record - 1)];
    file.WriteObjectStart();
    file.WriteInt(Tarko::Storage<int>(element.GetDataKey(), kSchemaModuleKeyID));
    file.WriteString(Tarko::Storage<std::string>(element.GetDataDescription(), kSchemaModuleNameID));
    file.WriteInt(Tarko::Storage<int>(element.GetDataBinary(), kSchemaModuleVersionID));
    file.WriteObjectEnd();
    file.WriteEnd(false);
    return true;
}

bool DataHelperJsonSchema::ReadDataElementRecord(const CDataFile& file, int)
{
    Entry entry;
    if (file.IsJson()) {
        // A record without the module's key names no module.
        Tarko::Storage<int> key(0, kSchemaModuleKeyID);
        Tarko::Storage<std::string> description(std::string(), kSchemaModuleNameID);
        if (!file.ReadInt(key))
            throw std::runtime_error("read error");
        file.ReadString(description);
        // The module's version is written for the reader's sake; the list holds modules by key.
        Tarko::Storage<int> moduleVersion(0, kSchemaModuleVersionID);
        file.ReadInt(moduleVersion);
        m_Listed.push_back(Entry{key, description});
        return true;
    }
    entry.m_Key = file.ReadInt();
    entry.m_Description = file.ReadString();
    file.ReadInt();
    file.ReadEnd(false, false);
    m_Listed.push_back(std::move(entry));
    return true;
}
