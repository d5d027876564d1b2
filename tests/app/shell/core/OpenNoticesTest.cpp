// What opening a file changes in its model is told through every door: the window's messages, automation's Open answer and the regression test's log.
#include "app/automation/core/AutomationDispatcher.h"
#include "app/automation/core/AutomationHeadlessHost.h"
#include "app/automation/core/AutomationObject.h"
#include "app/document/PileAppState.h"
#include "app/document/PileDataModules.h"
#include "app/document/PileDoc.h"
#include "app/document/PileDocOpenSave.h"
#include "app/document/UsageLog.h"
#include "app/shell/core/BatchTest.h"
#include "app/shell/core/CommandLine.h"
#include "framework/ModelFileForms.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestPaths.h"
#include "tests/support/KelmTestEnvironment.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The windows' texts, as the post-load processing has always shown them.
constexpr const char* kUndefinedReferences = "Some soil layers are having undefined material references. These have "
                                             "been reset to Air/Void material. Please review the data.";
std::string IS2911Methods(const std::string& material)
{
    return "Though the design code is not \"IS 2911\", the following undrained materials have skin friction "
           "computation method set to IS2911: \n\n1. " +
           material +
           "\n\nThese data have been temporarily set to respective user specified values of 0. Please review the "
           "data appropriately.";
}

// A text on one line, as the regression test's log writes a file's line: every run of blanks and
// line ends one blank.
std::string OneLine(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (blank && (line.empty() || line.back() == ' '))
            continue;
        line += blank ? ' ' : c;
    }
    return line;
}

class OpenNoticesTest : public ::testing::Test
{
protected:
    // The working-load example changed by `change` and written under the name in the folder, header
    // and modules as a save writes them. (The Save itself refuses a model the opening would change:
    // such files come from elsewhere, an older version or a hand's edit.)
    std::string WriteChanged(const std::string& name, const std::function<void(CPileData&)>& change)
    {
        CPileAppState app;
        PileTest::CScriptedUserPrompt prompt;
        CLocalUsageLog log;
        CPileDoc document(app, prompt, log);
        EXPECT_TRUE(document.OnOpenDocument(PileTest::ExamplesDir() + "/bored-pile-working-load.pls"));
        EXPECT_TRUE(document.GetOpenNotices().empty()) << "the example opens as written";
        change(document.m_PileData);
        const std::string path = m_Folder + "/" + name;
        document.m_PileData.GetProgTitles().SetProgramVersion(ProgramVersionText());
        using FAULT = Davo::CDataFileWritten::FAULT;
        const Davo::CDataFileWritten written =
            Davo::ReplaceFileWithDataFile(path, path.ends_with(".json"), [&document](Tarko::FileIO::CDataFile& file) {
                Tarko::WriteTarkoHeader(file, document.m_PileData);
                return document.WriteModules(file) ? FAULT::NONE : FAULT::DATA;
            });
        EXPECT_EQ(written.m_Fault, FAULT::NONE);
        document.OnCloseDocument();
        return path;
    }

    // Automation's answer to Open of the path, as a client reads it.
    rapidjson::Document OpenThroughAutomation(const std::string& path)
    {
        CPileAppState state;
        state.m_bAutomationServer = true;
        CLocalUsageLog usage;
        CHeadlessAutomationHost host(state, usage);
        CPileAutomation object(host);
        CAutomationDispatcher dispatcher(object);
        rapidjson::Document request(rapidjson::kObjectType);
        auto& allocator = request.GetAllocator();
        request.AddMember("jsonrpc", "2.0", allocator);
        request.AddMember("id", 1, allocator);
        request.AddMember("method", "Open", allocator);
        rapidjson::Value params(rapidjson::kArrayType);
        params.PushBack(rapidjson::Value(path.c_str(), allocator), allocator);
        request.AddMember("params", params, allocator);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        request.Accept(writer);
        const std::optional<std::string> reply = dispatcher.Handle(buffer.GetString());
        rapidjson::Document answer;
        EXPECT_TRUE(reply.has_value());
        answer.Parse(reply.value_or("{}").c_str());
        return answer;
    }

    KelmTest::CKelmTestEnvironment m_Environment;
    const std::string m_Folder = [this] {
        std::filesystem::create_directories(m_Environment.path("files"));
        return m_Environment.path("files");
    }();
};

} // namespace

TEST_F(OpenNoticesTest, WhatTheOpeningChangesIsToldThroughEveryDoorAsTheWindowsTellIt)
{
    std::string clay;
    // The top layer refers to an undrained material past the list; an undrained material's skin
    // friction by IS 2911 in a working-load model, whose design code is not IS 2911.
    const auto pastTheList = [](CPileData& model) {
        PileGeoLayer& top = model.m_Stages.at(0).m_SoilProfiles.at(0).m_Layers.at(0);
        ASSERT_EQ(top.GetMaterialType(), PileGeoLayer::UNDRAINED);
        top.SetMaterial(static_cast<int>(model.m_UndrainedMaterials.size()) + 1);
    };
    const auto byIS2911 = [&](CPileData& model) {
        ASSERT_NE(model.m_AnalysisOptions.GetDesignOp(), AnalysisOptions::CODE_BASED);
        ASSERT_FALSE(model.m_UndrainedMaterials.empty());
        model.m_UndrainedMaterials[0].SetSFCompMethod(PileUndrainedMaterial::IS_2911);
        clay = model.m_UndrainedMaterials[0].Name();
    };
    struct Row
    {
        std::string m_Path;
        std::string m_Notice;
    };
    const std::string undefinedKeyed = WriteChanged("undefined.json", pastTheList);
    const std::string undefined = WriteChanged("undefined.pls", pastTheList);
    const std::string is2911 = WriteChanged("is2911.pls", byIS2911);
    const Row rows[] = {
        {undefinedKeyed, kUndefinedReferences}, {undefined, kUndefinedReferences}, {is2911, IS2911Methods(clay)}};

    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Path);
        // The windows show it.
        CPileAppState app;
        PileTest::CScriptedUserPrompt prompt;
        CLocalUsageLog log;
        CPileDoc window(app, prompt, log);
        ASSERT_TRUE(window.OnOpenDocument(row.m_Path)) << window.GetOpenRefusal();
        EXPECT_EQ(prompt.Messages(), std::vector<std::string>{row.m_Notice});
        EXPECT_EQ(window.GetOpenNotices(), std::vector<std::string>{row.m_Notice});
        window.OnCloseDocument();

        // Automation answers it: status 0, the text in the details.
        const rapidjson::Document answer = OpenThroughAutomation(row.m_Path);
        ASSERT_TRUE(answer.IsObject() && answer.HasMember("result")) << row.m_Path;
        const rapidjson::Value& result = answer["result"];
        EXPECT_EQ(result["status"].GetInt(), 0);
        ASSERT_TRUE(result.HasMember("details"));
        EXPECT_EQ(std::string(result["details"].GetString()), row.m_Notice);
    }

    // The regression test's log: each file's line says it, on that line.
    CCommandLine commandLine;
    std::string error;
    ASSERT_TRUE(commandLine.Parse({"--batch-test", "update", m_Folder}, error)) << error;
    std::ostringstream out;
    RunBatchTest(commandLine, out);
    std::istringstream lines(out.str());
    std::vector<std::string> log;
    for (std::string line; std::getline(lines, line);)
        log.push_back(line);
    // The regression test takes the text files alone.
    ASSERT_EQ(log.size(), 2u) << out.str();
    for (const Row& row : rows) {
        if (row.m_Path == undefinedKeyed)
            continue;
        SCOPED_TRACE(row.m_Path);
        const auto line = std::find_if(log.begin(), log.end(), [&](const std::string& entry) {
            return entry.find(row.m_Path) != std::string::npos;
        });
        ASSERT_NE(line, log.end()) << out.str();
        EXPECT_TRUE(line->ends_with(row.m_Path + " (on opening: " + OneLine(row.m_Notice) + ")")) << *line;
    }
}

// A file that opens as written: no notice through any door, nor from a file the same document
// opened before it.
TEST_F(OpenNoticesTest, AFileOpenedAsWrittenTellsNothing)
{
    const std::string path = WriteChanged("plain.pls", [](CPileData&) {});
    const rapidjson::Document answer = OpenThroughAutomation(path);
    ASSERT_TRUE(answer.IsObject() && answer.HasMember("result"));
    EXPECT_EQ(answer["result"]["status"].GetInt(), 0);
    EXPECT_FALSE(answer["result"].HasMember("details"));

    // The first file's top layer names an undrained material past the list, which its opening resets.
    const std::string changed = WriteChanged("undefined.pls", [](CPileData& model) {
        model.m_Stages.at(0).m_SoilProfiles.at(0).m_Layers.at(0).SetMaterial(
            static_cast<int>(model.m_UndrainedMaterials.size()) + 1);
    });
    CPileAppState app;
    PileTest::CScriptedUserPrompt prompt;
    CLocalUsageLog log;
    CPileDoc document(app, prompt, log);
    ASSERT_TRUE(document.OnOpenDocument(changed)) << document.GetOpenRefusal();
    ASSERT_EQ(document.GetOpenNotices(), std::vector<std::string>{kUndefinedReferences});
    ASSERT_TRUE(document.OnOpenDocument(path)) << document.GetOpenRefusal();
    EXPECT_TRUE(document.GetOpenNotices().empty()) << ::testing::PrintToString(document.GetOpenNotices());
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{kUndefinedReferences}) << "the second opening says nothing";
    document.OnCloseDocument();
}
