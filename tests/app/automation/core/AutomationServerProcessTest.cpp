// The program as an automation server without a display: requests on the test's socket pair, the end when the client goes, refused descriptors.
#ifdef DAVO_PROGRAM

#include "app/document/WorkingFolder.h"
#include "tests/common/AutomationServerProcess.h"
#include "tests/support/KelmTestEnvironment.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

rapidjson::Document ParsedReply(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    EXPECT_TRUE(document.IsObject()) << text;
    return document;
}

bool IsEmptyOrMissing(const fs::path& folder)
{
    std::error_code error;
    return !fs::exists(folder, error) || fs::is_empty(folder, error);
}

// The program reads the private home of the test environment, as the test does.
class AutomationServerProcessTest : public ::testing::Test
{
protected:
    KelmTest::CKelmTestEnvironment m_Environment;
};

TEST_F(AutomationServerProcessTest, RequestsAreAnsweredInOrderAndTheClientsEndEndsTheServerLeavingNoFiles)
{
    PileTest::CAutomationServerProcess server;
    const fs::path working = Davo::DefaultWorkingFolder();

    EXPECT_EQ(server.Call(R"({"jsonrpc":"2.0","id":1,"method":"New","params":["model"]})"),
              R"({"jsonrpc":"2.0","id":1,"result":{"status":0,"out":[]}})");
    // The new model has its working folder now; the end must remove it.
    EXPECT_FALSE(IsEmptyOrMissing(working)) << working;
    EXPECT_EQ(server.Call(R"({"jsonrpc":"2.0","id":2,"method":"DeleteResults","params":[]})"),
              R"({"jsonrpc":"2.0","id":2,"result":{"status":0,"out":[]}})");
    EXPECT_EQ(server.Call(R"({"jsonrpc":"2.0","id":3,"method":"Close"})"),
              R"({"jsonrpc":"2.0","id":3,"result":{"status":0,"out":[]}})");

    struct Row
    {
        const char* note;
        const char* line;
        int code;
    };
    const Row rows[] = {
        {"not JSON", "{", -32700},
        {"not in the table", R"({"jsonrpc":"2.0","id":4,"method":"QueryInterface"})", -32601},
        {"a number for a path", R"({"jsonrpc":"2.0","id":4,"method":"Open","params":[5]})", -32602},
        {"no window without a display", R"({"jsonrpc":"2.0","id":4,"method":"Show"})", -32000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        const rapidjson::Document reply = ParsedReply(server.Call(row.line));
        ASSERT_TRUE(reply.HasMember("error"));
        EXPECT_EQ(reply["error"]["code"].GetInt(), row.code);
        const rapidjson::Document next = ParsedReply(server.Call(R"({"jsonrpc":"2.0","id":9,"method":"Close"})"));
        EXPECT_EQ(next["id"].GetInt(), 9) << "the next request is answered";
    }

    // A second model left open: the client's end closes it with its working folder.
    EXPECT_EQ(server.Call(R"({"jsonrpc":"2.0","id":5,"method":"New","params":["other"]})"),
              R"({"jsonrpc":"2.0","id":5,"result":{"status":0,"out":[]}})");
    server.CloseClientEnd();
    EXPECT_EQ(server.Process().Wait(), 0);
    EXPECT_EQ(server.Process().Errors(), "");
    EXPECT_TRUE(IsEmptyOrMissing(working)) << working;
}

TEST_F(AutomationServerProcessTest, ADescriptorThatIsNoSocketOfThisUserEndsTheProgramWithStatus2)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    {
        PileTest::CProgramProcess program({"--automation", "--fd=3"}, pipeFds[0], false);
        EXPECT_EQ(program.Wait(), 2);
        EXPECT_EQ(program.Errors(), "davo: the automation client's descriptor 3 is not a socket\n");
    }
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    {
        // Nothing is handed over as descriptor 250.
        PileTest::CProgramProcess program({"--automation", "--fd=250"}, -1, false);
        EXPECT_EQ(program.Wait(), 2);
        EXPECT_EQ(program.Errors(), "davo: the automation client's descriptor 250 is not open\n");
    }
}

TEST_F(AutomationServerProcessTest, ASocketWhosePeerIsAnotherUserEndsTheProgramWithStatus2)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start a process as another user";
    pid_t child = -1;
    int keepAlive = -1;
    const int fd = PileTest::SocketOfAnotherUser(65534, child, keepAlive);
    ASSERT_GE(fd, 0);
    {
        PileTest::CProgramProcess program({"--automation", "--fd=3"}, fd, false);
        EXPECT_EQ(program.Wait(), 2);
        EXPECT_EQ(program.Errors(),
                  "davo: the automation client's descriptor 3 belongs to another user (user id 65534)\n");
    }
    ::close(fd);
    ::close(keepAlive);
    ::waitpid(child, nullptr, 0);
}

TEST_F(AutomationServerProcessTest, FaultyRequestsChangeNothingAndTheNextCallIsAnswered)
{
    PileTest::CAutomationServerProcess server;
    ASSERT_EQ(server.Call(R"({"jsonrpc":"2.0","id":1,"method":"New","params":["model"]})"),
              R"({"jsonrpc":"2.0","id":1,"result":{"status":0,"out":[]}})");
    ASSERT_EQ(server.Call(R"({"jsonrpc":"2.0","id":2,"method":"AddUndrainedMaterial","params":["Clay"]})"),
              R"({"jsonrpc":"2.0","id":2,"result":{"status":0,"out":[]}})");
    const std::string cuBefore = server.Call(R"({"jsonrpc":"2.0","id":3,"method":"GetCuTop","params":[1]})");
    const std::string sectionsBefore =
        server.Call(R"({"jsonrpc":"2.0","id":4,"method":"GetNumCrossSections","params":[]})");
    ASSERT_NE(ParsedReply(cuBefore).FindMember("result"), ParsedReply(cuBefore).MemberEnd()) << cuBefore;

    struct Row
    {
        const char* line;
        int code;
        const char* named; // a part of the message naming the fault
    };
    const Row rows[] = {
        {R"({"jsonrpc":"2.0","id":5,"method":"SetCuTop","params":[1,)", -32700, "not JSON"},
        {R"({"jsonrpc":"2.0","id":5,"method":"SetCuTopp","params":[1,2.0]})", -32601, "SetCuTopp"},
        {R"({"jsonrpc":"2.0","id":5,"method":"SetCuTop","params":["1",2.0]})", -32602, "parameter 1"},
        {R"({"jsonrpc":"2.0","id":5,"method":"SetCuTop","params":[2,2.0]})", -32000, "material 2"},
        {R"({"jsonrpc":"2.0","id":5,"method":"SetNumCrossSections","params":[40000]})", -32602, "parameter 1"},
        {R"({"jsonrpc":"2.0","id":5,"method":"SetNumCrossSections","params":[0]})", -32000, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const rapidjson::Document reply = ParsedReply(server.Call(row.line));
        ASSERT_TRUE(reply.HasMember("error"));
        EXPECT_EQ(reply["error"]["code"].GetInt(), row.code);
        EXPECT_NE(std::string(reply["error"]["message"].GetString()).find(row.named), std::string::npos)
            << reply["error"]["message"].GetString();
    }
    const auto withId = [](std::string reply, char id) { return reply.replace(reply.find("\"id\":") + 5, 1, 1, id); };
    EXPECT_EQ(server.Call(R"({"jsonrpc":"2.0","id":6,"method":"GetCuTop","params":[1]})"), withId(cuBefore, '6'));
    EXPECT_EQ(server.Call(R"({"jsonrpc":"2.0","id":7,"method":"GetNumCrossSections","params":[]})"),
              withId(sectionsBefore, '7'));
}

} // namespace

#endif
