// The registration entries of the automation class, written through the automation registrar.
#include "app/automation/core/AutomationRegistration.h"

#include "app/automation/wire/AutomationIdentity.h"
#include "app/automation/core/AutomationMethodTable.h"
#include "framework/AutomationRegistrar.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace Davo::AutomationRegistration {

namespace {

using RegistrationWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Writes one string member into the object that is open in the writer. The length is passed along,
// so the text is not cut at an embedded null character.
void Text(RegistrationWriter& writer, const char* key, const std::string& value)
{
    writer.Key(key);
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// Gives the word that stands for a kind in the "in" and "out" lists. The switch has no default, so
// a compiler that checks enum switches can report a newly added kind; a value outside the four
// cases yields an empty string.
const char* KindName(EAutomationKind kind)
{
    switch (kind) {
    case EAutomationKind::S: return "short";
    case EAutomationKind::D: return "double";
    case EAutomationKind::B: return "text";
    case EAutomationKind::L: return "long";
    }
    return "";
}

// Writes one member whose value is an array with a word per kind, in the order of the vector. An
// empty vector still gives the key, with an empty array.
void Kinds(RegistrationWriter& writer, const char* key, const std::vector<EAutomationKind>& kinds)
{
    writer.Key(key);
    writer.StartArray();
    for (EAutomationKind kind : kinds)
        writer.String(KindName(kind));
    writer.EndArray();
}

// Builds the JSON text of the class entry. Each StartObject or StartArray needs its matching end
// call in the right order, otherwise the nesting of the text breaks.
std::string ClassEntry(const std::string& programPath)
{
    using namespace Davo::AutomationIdentity;
    rapidjson::StringBuffer buffer;
    RegistrationWriter writer(buffer);
    writer.StartObject();
    Text(writer, "description", kClassDescription);
    Text(writer, "CLSID", kClassId);
    Text(writer, "ProgID", kProgId);
    Text(writer, "VersionIndependentProgID", kVersionIndependentProgId);
    Text(writer, "interface", kInterfaceId);
    writer.Key("TypeLib");
    writer.StartObject();
    Text(writer, "id", kTypeLibraryId);
    Text(writer, "version", kTypeLibraryVersion);
    // Holds the key under which Entries() files the interface description, so a reader of the
    // class entry can find it from here.
    Text(writer, "entry", kTypeLibraryKey);
    writer.EndObject();
    writer.Key("AppID");
    writer.StartObject();
    Text(writer, "id", kApplicationId);
    Text(writer, "name", kApplicationName);
    writer.EndObject();
    // The client adds the descriptor of its socket ("--fd=3") when it starts the server.
    writer.Key("server");
    writer.StartObject();
    Text(writer, "path", programPath);
    writer.Key("arguments");
    writer.StartArray();
    writer.String("--automation");
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
    // The return copies the text into a std::string, because the buffer ends with this function.
    return buffer.GetString();
}

std::string VersionEntry()
{
    rapidjson::StringBuffer buffer;
    RegistrationWriter writer(buffer);
    writer.StartObject();
    Text(writer, "description", Davo::AutomationIdentity::kClassDescription);
    // Names the key of the class entry, which leads a reader from the version key to the class.
    Text(writer, "CurVer", Davo::AutomationIdentity::kProgId);
    writer.EndObject();
    return buffer.GetString();
}

std::string InterfaceEntry()
{
    rapidjson::StringBuffer buffer;
    RegistrationWriter writer(buffer);
    writer.StartObject();
    Text(writer, "library", Davo::AutomationIdentity::kTypeLibraryId);
    Text(writer, "version", Davo::AutomationIdentity::kTypeLibraryVersion);
    writer.Key("interface");
    writer.StartObject();
    Text(writer, "name", "IPileAutomation");
    Text(writer, "id", Davo::AutomationIdentity::kInterfaceId);
    writer.Key("methods");
    writer.StartArray();
    for (const CAutomationMethod& method : AutomationMethods()) {
        writer.StartObject();
        writer.Key("slot");
        // The slot number comes from the table entry itself, not from the position in this array.
        writer.Int(method.m_nSlot);
        Text(writer, "name", method.m_sName);
        Kinds(writer, "in", method.m_Inputs);
        Kinds(writer, "out", method.m_Outputs);
        writer.Key("status");
        writer.Bool(method.m_bHasStatus);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

} // namespace

// Pairs each key with freshly built text. Only the class entry depends on programPath.
std::vector<std::pair<std::string, std::string>> Entries(const std::string& programPath)
{
    return {{Davo::AutomationIdentity::kProgId, ClassEntry(programPath)},
            {Davo::AutomationIdentity::kVersionKey, VersionEntry()},
            {Davo::AutomationIdentity::kTypeLibraryKey, InterfaceEntry()}};
}

bool Register(const std::string& programPath, std::string& error)
{
    return Tarko::AutomationRegistrar::WriteEntries(Entries(programPath), error);
}

bool Unregister(std::string& error)
{
    // This key list is kept by hand beside the one in Entries(): an entry added there must be
    // added here too, or it stays behind after removal.
    return Tarko::AutomationRegistrar::RemoveEntries({Davo::AutomationIdentity::kProgId,
                                                      Davo::AutomationIdentity::kVersionKey,
                                                      Davo::AutomationIdentity::kTypeLibraryKey},
                                                     error);
}

} // namespace Davo::AutomationRegistration
