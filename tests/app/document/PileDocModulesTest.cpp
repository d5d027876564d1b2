// The data file's modules: the write loop, the read loops of both forms, earlier module keys, the
// history records of opening and the design code's units.
#include "app/document/PileDataModules.h"
#include "app/document/PileDoc.h"

#include "engine/design/EC7.h"
#include "framework/ModelFileForms.h"
#include "tests/app/document/PileFileFixture.h"
#include "tests/common/FullModel.h"
#include "tests/common/KeyedFileEdit.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using Tarko::Data::CKeyParam;
using Tarko::Data::CVersion;
using Tarko::FileIO::CDataFile;

namespace {

// Models are compared by what they write: Fill() sets up the source, Write() gives its text and
// Stored() turns records into a comparable form. The tests take one of two ways in, either
// ReadModules() on an opened file or the whole Read() through ExpectOpensAsOrIsRefused(), which
// also checks the refusal text. The documents of one test share m_Prompt, so one check at the end
// covers them together.
class PileDocModulesTest : public PileTest::PileFileTest
{
protected:
    // A model with the modules of this layer filled: three stages, two drained and one undrained
    // material, a file history of one record.
    static void Fill(CPileDoc& document, bool drained = true)
    {
        CPileData& model = document.m_PileData;
        model.m_AnalysisOptions = PileTest::FullAnalysisOptions();
        PileTest::FillFullGeometry(model.m_PileGeometry);
        if (drained)
            model.m_DrainedMaterials = {PileTest::FullDrainedMaterial(1, 0, 0), PileTest::FullDrainedMaterial(2, 0, 0)};
        model.m_UndrainedMaterials = {PileTest::FullUndrainedMaterial(3, 0, 0)};
        model.m_Stages = {PileTest::FullStage(0), PileTest::FullStage(1), PileTest::FullStage(2)};
        model.GetProgTitles().SetProgramName("Pile");
        // Both versions take the text that is current when Fill() is called, so a test that
        // changes the program's version has to do so before filling the model.
        model.GetProgTitles().SetProgramVersion(ProgramVersionText());
        model.GetProgTitles().SetFileVersion(ProgramVersionText());
        model.GetHistory().SetRecord(0, Tarko::Data::CHistoryRecord{"ann", 1'600'000'000, 1'600'000'100, 1, "New"});
    }

    // Opening the keyed text gives the written model's stages, or (a refusal given) is refused with it.
    void ExpectOpensAsOrIsRefused(const std::string& text, const CPileDoc& written, const std::string& refusal)
    {
        CPileDoc read(m_App, m_Prompt, m_UsageLog);
        // Success is expected exactly when no refusal is given. The refusal is then compared as a
        // whole text, so it also has to be empty after a successful opening.
        EXPECT_EQ(Read(read, text, true), refusal.empty());
        EXPECT_EQ(read.GetOpenRefusal(), refusal);
        if (refusal.empty()) {
            EXPECT_EQ(Stored(read.m_PileData.m_Stages), Stored(written.m_PileData.m_Stages));
        }
    }
};

} // namespace

TEST_F(PileDocModulesTest, ModelRoundTripsInBothForms)
{
    for (bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        CPileDoc written(m_App, m_Prompt, m_UsageLog);
        Fill(written);
        // The save renews the history of the document it writes, so the later comparisons with
        // written see its state after the save: the first record's text is then empty and no
        // longer "New".
        const std::string bytes = Write(written, json);

        CPileDoc read(m_App, m_Prompt, m_UsageLog);
        // The document history held a record before: "Open" goes after it, no "New" at the front.
        read.m_History.SetRecord(0, Tarko::Data::CHistoryRecord{"me", 5, 6, 1, "earlier"});
        const CDataFile file = Open(bytes, json);
        // Comes before ReadModules() because the titles it fills include the file version, and
        // that version decides which numbering of module keys applies.
        Tarko::ReadTarkoHeader(file, read.m_PileData);
        EXPECT_TRUE(read.ReadModules(file));
        EXPECT_TRUE(m_Prompt.Messages().empty()) << m_Prompt.Messages().front();

        // Records compare by what they write: members outside the file form are not the loops' to keep.
        const CPileData& a = written.m_PileData;
        const CPileData& b = read.m_PileData;
        EXPECT_EQ(Stored(b.m_AnalysisOptions), Stored(a.m_AnalysisOptions));
        EXPECT_EQ(Stored(b.m_PileGeometry), Stored(a.m_PileGeometry));
        EXPECT_EQ(Stored(b.m_ConvergenceControl), Stored(a.m_ConvergenceControl));
        EXPECT_EQ(Stored(b.m_DrainedMaterials), Stored(a.m_DrainedMaterials));
        EXPECT_EQ(Stored(b.m_UndrainedMaterials), Stored(a.m_UndrainedMaterials));
        ASSERT_EQ(b.m_Stages.size(), 3u) << "the default first stage is replaced by the file's";
        EXPECT_EQ(Stored(b.m_Stages), Stored(a.m_Stages));
        // The file's history, renewed by the save, and this session opened on top of it.
        EXPECT_EQ(b.GetHistory().GetRecords(), a.GetHistory().GetRecords());
        EXPECT_EQ(b.GetHistory().GetRecord(0).m_sText, "");
        ASSERT_EQ(read.m_History.NumRecord(), 2);
        EXPECT_EQ(read.m_History.GetRecord(0).m_sText, "earlier");
        EXPECT_EQ(read.m_History.GetRecord(1).m_sText, "Open");
        EXPECT_EQ(b.GetProgTitles().FileVersion(), "20.0");

        // An EC7 model's code object now formats with the document's units.
        const auto* ec7 = dynamic_cast<const CEC7*>(b.m_AnalysisOptions.m_pDesignCode.get());
        // The cast gives null for any other design code, so the test stops before using it. The
        // filled options therefore have to select EC7.
        ASSERT_NE(ec7, nullptr);
        // Compares addresses, not values: the code object must point to the units of the document
        // that was read into. Equal units held by another object would not follow this document's
        // changes.
        EXPECT_EQ(ec7->GetUnit(), &read.m_Units);
    }
}

// The keys are compared as a sequence, and the order is not numeric: 602014 stands before 602013,
// and 602043 before 602041. Without drained materials the expected sequence differs only by the
// missing 602014.
TEST_F(PileDocModulesTest, WritesModulesInRegistryOrderAndNoEmptyLists)
{
    CPileDoc full(m_App, m_Prompt, m_UsageLog);
    Fill(full);
    // Units, colours and the Ak/Bk settings are in every model.
    EXPECT_EQ(ModuleKeys(Write(full, false)),
              (std::vector<int>{12, 10, 200020, 602001, 602002, 602014, 602013, 602024, 602043, 602041, 602011}));

    CPileDoc dry(m_App, m_Prompt, m_UsageLog);
    Fill(dry, false);
    EXPECT_EQ(ModuleKeys(Write(dry, false)),
              (std::vector<int>{12, 10, 200020, 602001, 602002, 602013, 602024, 602043, 602041, 602011}));
    // The list at the file's start names the modules that follow it, one record each.
    const auto modules = Modules(Write(dry, false));
    ASSERT_EQ(modules.front().first, 12);
    // The list does not count itself: with the ten keys expected above it holds nine records.
    EXPECT_EQ(static_cast<std::size_t>(modules.front().second), modules.size() - 1);
    const std::string text = Write(dry, true);
    EXPECT_EQ(text.find("Drained Materials"), std::string::npos) << "not even the list names it";
    EXPECT_NE(text.find("\"Undrained Materials\":["), std::string::npos);
}

TEST_F(PileDocModulesTest, EarlierKeyNumbering)
{
    // The expected answers do not simply follow the order of versions: 18.9 counts as the present
    // numbering while 12.3 and 19.8 count as earlier. A version without a minor part, such as 19,
    // is accepted too.
    const std::pair<const char*, bool> versions[] = {{"19.8", true},  {"12.3", true},  {"18.9", false},
                                                     {"20.1", false}, {"19.9", false}, {"19", true}};
    for (const auto& [version, legacy] : versions)
        EXPECT_EQ(CPileDoc::UsesLegacyModuleKeys(version), legacy) << version;

    // Some keys come back unchanged, as 10, 602014 and 123 do, so a file that mixes both
    // numberings can have each key passed through the mapping. The next test reads such a file.
    const std::pair<int, int> keys[] = {{206070, 60205},  {206180, 602017}, {206190, 602016}, {206160, 602014},
                                        {207010, 602001}, {10, 10},         {602014, 602014}, {123, 123}};
    for (const auto& [earlier, key] : keys)
        EXPECT_EQ(MapLegacyModuleKey(earlier), key) << earlier;
}

// The same bytes are read twice, as version 19.8 and as 19.9, so the file version alone accounts
// for the different outcome. No header is read here, so each document is given its version by hand
// before ReadModules().
TEST_F(PileDocModulesTest, EarlierKeysAreReadOnlyFromEarlierFiles)
{
    // An undrained module under its present key, then drained materials under the earlier key.
    PileTest::PositionalRecord record;
    CDataFile& out = record.Writer();
    out.WriteHeader(CKeyParam{602013, "", 1, CVersion(PileUndrainedMaterial::GetVersion(), 1)});
    out.WriteObjectStart();
    PileTest::FullUndrainedMaterial(1, 0, 0).Write(out);
    out.WriteObjectEnd();
    out.WriteEnd(false);
    out.WriteEnd(false);
    out.WriteHeader(CKeyParam{206160, "", 1, CVersion(PileDrainedMaterial::GetVersion(), 1)});
    out.WriteObjectStart();
    PileTest::FullDrainedMaterial(7, 0, 0).Write(out);
    out.WriteObjectEnd();
    out.WriteEnd(false);
    out.WriteEnd(false);

    {
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        document.m_PileData.GetProgTitles().SetFileVersion("19.8");
        EXPECT_TRUE(document.ReadModules(record.Open()));
        EXPECT_TRUE(document.m_bLegacyKeys);
        ASSERT_EQ(document.m_PileData.m_DrainedMaterials.size(), 1u);
        // The name carries the number given to FullDrainedMaterial(), so the 7 shows that the
        // record's contents were read and not just that a record was added.
        EXPECT_EQ(document.m_PileData.m_DrainedMaterials[0].Name(), "Sand 7");
        EXPECT_TRUE(m_Prompt.Messages().empty());
    }
    {
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        document.m_PileData.GetProgTitles().SetFileVersion("19.9");
        EXPECT_FALSE(document.ReadModules(record.Open()));
        EXPECT_FALSE(document.m_bLegacyKeys);
        EXPECT_TRUE(document.m_PileData.m_DrainedMaterials.empty());
        // The open that reads the file refuses it with this, naming the module and its line.
        EXPECT_EQ(document.GetOpenRefusal(),
                  "Error reading data - Unrecognised module\n\nthe file: module 206160 at line " +
                      std::to_string(
                          std::ranges::count(record.Bytes().substr(0, record.Bytes().find("#M 206160")), '\n') + 1) +
                      " is no module this version knows. Nothing of it was opened.");
        EXPECT_TRUE(m_Prompt.Messages().empty());
        // No history module: this session starts the document's history.
        ASSERT_EQ(document.m_History.NumRecord(), 1);
        EXPECT_EQ(document.m_History.GetRecord(0).m_sText, "New");
    }
}

// Edits the parsed JSON of a whole file in one way per row and opens the result through Read().
// The list of modules at the start serves as the yardstick: modules are held against it in order,
// and the fault names the first place where the two part.
TEST_F(PileDocModulesTest, AKeyedFileIsReadWholeAndAsItsListNamesOrRefused)
{
    CPileDoc written(m_App, m_Prompt, m_UsageLog);
    Fill(written);
    const std::string whole = Write(written, true);
    const std::vector<std::string> names = PileTest::RootMemberNames(whole);
    ASSERT_EQ(names.at(0), "ModelHeader");
    ASSERT_EQ(names.at(1), "JSON Schema");
    ASSERT_EQ(names.back(), "AkBkCurves");
    ASSERT_EQ(std::ranges::count(names, "Undrained Materials"), 1);

    // A file of a version before the list, written without one.
    SetProgramVersionTextForTests("19.9");
    // The version text is a setting of the whole program and not of a document, so Fill() and
    // Write() both have to run before it is put back.
    CPileDoc earlier(m_App, m_Prompt, m_UsageLog);
    Fill(earlier);
    const std::string earlierFile =
        PileTest::EditedKeyedFile(Write(earlier, true), PileTest::WithoutMember("JSON Schema"));
    // Put back before anything is opened, so the files are read by the version that wrote whole,
    // and later tests do not inherit 19.9.
    SetProgramVersionTextForTests("20.0");

    const auto listEdit = [](const std::function<void(rapidjson::Value & list, rapidjson::Document & root)>& edit) {
        // The edit is copied into the returned function, which is called after listEdit() has
        // returned and its parameter is gone. The file must still have its list, as the lookup
        // needs the member to exist.
        return [edit](rapidjson::Document& root) { edit(root["JSON Schema"], root); };
    };
    const auto message = [](const std::string& text, const std::string& fault) {
        return fault.empty() ? std::string() : text + "\n\nthe file: " + fault + ". Nothing of it was opened.";
    };
    const std::string missing = "Error reading data - Missing module";
    struct Row
    {
        std::string m_Damage;
        std::string m_Text;
        std::string m_Refusal; // empty: the file opens
    };
    // A vector and not an array, because the loop after it adds rows whose number depends on the
    // file's modules.
    std::vector<Row> rows = {
        {"none", whole, ""},
        {"a file of a version before the list, without one", earlierFile, ""},
        {"a module this version reads but never writes, added",
         PileTest::EditedKeyedFile(whole,
                                   [](rapidjson::Document& root) {
                                       // One empty record is enough. The list does not name this
                                       // module, yet the row expects the file to open with its
                                       // stages unchanged, so an unlisted module is not refused in
                                       // each case.
                                       rapidjson::Value version(rapidjson::kArrayType);
                                       version.PushBack(rapidjson::Value(rapidjson::kObjectType), root.GetAllocator());
                                       root.AddMember("Version", version, root.GetAllocator());
                                   }),
         ""},
        {"a module taken out", PileTest::EditedKeyedFile(whole, PileTest::WithoutMember("Undrained Materials")),
         message(missing, "module \"Stages\" stands where the list of modules at the file's start names module "
                          "\"Undrained Materials\"")},
        {"a module made []",
         PileTest::EditedKeyedFile(whole, PileTest::WithMemberValue("Stages", rapidjson::kArrayType)),
         message("Error reading data - Stages", "module \"Stages\" holds no record")},
        {"a module made {}",
         PileTest::EditedKeyedFile(whole, PileTest::WithMemberValue("Drained Materials", rapidjson::kObjectType)),
         message("Error reading data - Drained Materials", "module \"Drained Materials\" is not a list of records")},
        {"a module twice", PileTest::EditedKeyedFile(whole, PileTest::WithMemberTwice("Drained Materials")),
         message("Error reading data - Repeated module", "the member \"Drained Materials\" stands twice in the file")},
        {"a module twice in a file without a list",
         PileTest::EditedKeyedFile(earlierFile, PileTest::WithMemberTwice("Stages")),
         message("Error reading data - Repeated module", "the member \"Stages\" stands twice in the file")},
        {"the model header twice", PileTest::EditedKeyedFile(whole, PileTest::WithMemberTwice("ModelHeader")),
         message("Error reading data - Repeated module", "the member \"ModelHeader\" stands twice in the file")},
        {"the list taken out", PileTest::EditedKeyedFile(whole, PileTest::WithoutMember("JSON Schema")),
         message(missing, "the file begins with module \"" + names.at(2) +
                              "\", not with the list of its modules (module \"JSON Schema\", version 2) that "
                              "files of version 20.0 begin with")},
        {"a module's name with one letter changed",
         PileTest::EditedKeyedFile(whole, PileTest::WithMemberRenamed("Stages", "Stagas")),
         message("Error reading data - Unrecognised module", "module \"Stagas\" is no module this version knows")},
        {"the list naming a module more",
         PileTest::EditedKeyedFile(whole, listEdit([](rapidjson::Value& list, rapidjson::Document& root) {
                                       // Added at the end of the list, so the modules before it
                                       // still match and "Layers" is the entry left over.
                                       rapidjson::Value entry(rapidjson::kObjectType);
                                       entry.AddMember("SchemaModuleKey", 602004, root.GetAllocator());
                                       entry.AddMember("SchemaModuleName", "Layers", root.GetAllocator());
                                       entry.AddMember("SchemaModuleVersion", 1, root.GetAllocator());
                                       list.PushBack(entry, root.GetAllocator());
                                   })),
         message(missing, "module \"Layers\", which the list of modules at the file's start names, is missing")},
        {"the list naming a module fewer",
         PileTest::EditedKeyedFile(whole,
                                   listEdit([](rapidjson::Value& list, rapidjson::Document&) { list.PopBack(); })),
         message(missing, "module \"AkBkCurves\" is not in the list of modules at the file's start")},
        {"a record of the list without its module's key",
         PileTest::EditedKeyedFile(whole, listEdit([](rapidjson::Value& list, rapidjson::Document&) {
                                       list[0].RemoveMember("SchemaModuleKey");
                                   })),
         message("Error reading data - JSON Schema", "module \"JSON Schema\" cannot be read")},
        {"the header alone", PileTest::EditedKeyedFile(whole, PileTest::ClosedAfter(1)),
         message("Error reading data - No modules", "the file holds no module after its header")},
    };
    // Closed right after each module: the first left out is named.
    for (std::size_t count = 2; count < names.size(); ++count)
        rows.push_back({"closed after " + names[count - 1],
                        PileTest::EditedKeyedFile(whole, PileTest::ClosedAfter(count)),
                        message(missing, "module \"" + names[count] +
                                             "\", which the list of modules at the file's start names, is missing")});
    // The rows now include the cut files. With count 2 only the header and the list remain, so
    // names[2] is the first module missing; with the highest count, names.size() - 1, the file
    // lacks just "AkBkCurves".
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Damage);
        ExpectOpensAsOrIsRefused(row.m_Text, written, row.m_Refusal);
    }
    EXPECT_TRUE(m_Prompt.Messages().empty()) << m_Prompt.Messages().front();
}

// The header can stand under its name or under the text of its number. The check for repeated
// modules therefore has to go by what a member's name means and not by its spelling, as the two
// spellings differ.
TEST_F(PileDocModulesTest, TheModelHeaderUnderItsNameAndUnderItsIdsTextIsOneModuleTwice)
{
    CPileDoc written(m_App, m_Prompt, m_UsageLog);
    Fill(written);
    const std::string whole = Write(written, true);
    const std::string name = "ModelHeader";
    const std::string id = std::to_string(Tarko::kModelHeaderID);
    ASSERT_EQ(PileTest::RootMemberNames(whole).at(0), name);

    // The file with the header standing under each of the names given, in turn, where it stood.
    const auto headerAs = [&](const std::vector<std::string>& names) {
        return PileTest::EditedKeyedFile(whole, [&](rapidjson::Document& root) {
            rapidjson::Document copy;
            // A deep copy, since the root is emptied next and its members are then added back in
            // their old order.
            copy.CopyFrom(root, copy.GetAllocator());
            root.RemoveAllMembers();
            for (const auto& member : std::as_const(copy).GetObject()) {
                const bool header = member.name.GetString() == name;
                // The header is added once for each given name, in the given order, while other
                // members keep their own name. Names and values are copied into the root's
                // allocator, because the loop's temporary names and the copied document are gone
                // once the edit ends.
                for (const std::string& as : header ? names : std::vector<std::string>{member.name.GetString()})
                    root.AddMember(rapidjson::Value(as.c_str(), root.GetAllocator()),
                                   rapidjson::Value(member.value, root.GetAllocator()), root.GetAllocator());
            }
        });
    };
    const auto repeated = [](const std::string& member) {
        // The second of the two is the one reported: for the name followed by the id the message
        // holds the id's text, and the other way round the name.
        return "Error reading data - Repeated module\n\nthe file: the member \"" + member +
               "\" stands twice in the file. Nothing of it was opened.";
    };
    const struct
    {
        const char* m_Damage;
        std::string m_Text;
        std::string m_Refusal; // empty: the file opens
    } rows[] = {
        {"the header under its id's text alone", headerAs({id}), ""},
        {"under its name, then under its id's text", headerAs({name, id}), repeated(id)},
        {"under its id's text, then under its name", headerAs({id, name}), repeated(name)},
        {"under its id's text twice", headerAs({id, id}), repeated(id)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_Damage);
        ExpectOpensAsOrIsRefused(row.m_Text, written, row.m_Refusal);
    }
    EXPECT_TRUE(m_Prompt.Messages().empty()) << m_Prompt.Messages().front();
}

// Cuts the positional text at 0, 7, 14 and so on, short of its full length, and reads each piece
// into a new document. Passing needs no crash, no exception out of ReadModules() and at least one
// stage left.
TEST_F(PileDocModulesTest, DamagedFilesFailWithoutCrashing)
{
    // Every cut of a whole file reads to a sound model: a failed module stops a positional read,
    // and whatever was read stays.
    CPileDoc written(m_App, m_Prompt, m_UsageLog);
    Fill(written);
    const std::string bytes = Write(written, false);
    for (std::size_t length = 0; length < bytes.size(); length += 7) {
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        const CDataFile file = CDataFile::OpenPositional(bytes.substr(0, length));
        try {
            Tarko::ReadTarkoHeader(file, document.m_PileData);
        } catch (const std::runtime_error&) {
            // A cut that makes the header unreadable ends here and leaves no model to look at.
            // Exceptions of other types are not caught and would fail the test.
            continue;
        }
        // The result is not checked, as the test asks about the model that remains and not about
        // how far the reading came.
        document.ReadModules(file);
        // A new document has a default first stage, so the list is expected to hold something even
        // when the cut comes before the stages.
        EXPECT_FALSE(document.m_PileData.m_Stages.empty()) << length;
    }
}
