// The automation server with a display: requests read on a thread and answered in the event loop, Show, and the client's end.
#include "app/shell/wx/AutomationWxHost.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileApp.h"

#include "tests/common/AutomationServerProcess.h"
#include "tests/common/TestPaths.h"
#include "tests/common/WindowHarness.h"
#include "tests/support/KelmTestEnvironment.h"

#include <wx/toplevel.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

CPileApp& App() { return static_cast<CPileApp&>(*wxTheApp); }

// An automation start on the test's socket pair, as the program makes it with a display.
class AutomationWxHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_Sockets), 0);
        CCommandLine commandLine;
        std::string error;
        ASSERT_TRUE(commandLine.Parse({"--automation", "--fd=" + std::to_string(m_Sockets[1])}, error)) << error;
        m_pStartup = std::make_unique<CPileAppStartup>(commandLine, m_Host);
        ASSERT_EQ(m_pStartup->InitInstance(), CPileAppStartup::OUTCOME_CONTINUE);
        App().Attach(*m_pStartup);
        ASSERT_TRUE(App().InitInstance());
        ASSERT_NE(App().GetAutomationServer(), nullptr);
    }

    void TearDown() override
    {
        if (!m_pStartup)
            return;
        CAutomationWxServer* server = App().GetAutomationServer();
        if (CMainFrame* frame = App().GetMainFrame(); frame && !(server && server->HasEnded()))
            frame->Destroy();
        WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        App().ExitInstance();
        ::close(m_Sockets[0]);
        ::close(m_Sockets[1]);
    }

    void Send(const std::string& line)
    {
        const std::string bytes = line + "\n";
        ASSERT_EQ(::send(m_Sockets[0], bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // The next reply, pumping the event loop until it has been written.
    std::string Reply()
    {
        std::string line;
        WindowTest::PumpUntil([&] {
            char byte;
            while (::recv(m_Sockets[0], &byte, 1, MSG_DONTWAIT) == 1) {
                if (byte == '\n')
                    return true;
                line += byte;
            }
            return false;
        });
        return line;
    }

    KelmTest::CKelmTestEnvironment m_Environment;
    CNoAutomationHost m_Host;
    std::unique_ptr<CPileAppStartup> m_pStartup;
    int m_Sockets[2] = {-1, -1};
};

TEST_F(AutomationWxHostTest, NoWindowShowsUntilShowWhichShowsTheMainFrame)
{
    CMainFrame& frame = *App().GetMainFrame();
    Send(R"({"jsonrpc":"2.0","id":1,"method":"Close"})");
    EXPECT_EQ(
        Reply(),
        R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"no document is open","data":{"status":-1}}})");
    EXPECT_FALSE(frame.IsShown());
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u);

    Send(R"({"jsonrpc":"2.0","id":2,"method":"Show"})");
    EXPECT_EQ(Reply(), R"({"jsonrpc":"2.0","id":2,"result":{"out":[]}})");
    EXPECT_TRUE(frame.IsShown());
    WindowTest::SaveScreenshot(frame, "automation-show");
}

TEST_F(AutomationWxHostTest, RequestsAreAnsweredInOrderAndTheClientsEndClosesTheFrame)
{
    // Sent together: the reader queues them, the event loop answers them one after the other.
    Send(R"({"jsonrpc":"2.0","id":1,"method":"QueryInterface"})"
         "\n"
         "{"
         "\n"
         R"({"jsonrpc":"2.0","id":3,"method":"Open","params":[5]})");
    EXPECT_EQ(Reply(),
              R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"method not found: QueryInterface"}})");
    EXPECT_EQ(Reply(), R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"parse error: not JSON"}})");
    EXPECT_EQ(Reply(),
              R"({"jsonrpc":"2.0","id":3,"error":{"code":-32602,"message":"parameter 1 of Open must be a text"}})");

    // Neither File New nor File Open may ask anything: the reply comes with the frame still the only window.
    const std::string file = m_Environment.path("plain.txt");
    KelmTest::CKelmTestEnvironment::writeFile(file, "no model\n");
    Send(R"({"jsonrpc":"2.0","id":4,"method":"Open","params":[")" + file + R"("]})");
    EXPECT_NE(Reply().find(R"("id":4,"error":{"code":-32000)"), std::string::npos);
    Send(R"({"jsonrpc":"2.0","id":5,"method":"New","params":["m"]})");
    const std::string reply = Reply();
    EXPECT_NE(reply.find(R"("id":5)"), std::string::npos);
    WindowTest::Pump();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u);

    ::shutdown(m_Sockets[0], SHUT_WR);
    CAutomationWxServer& server = *App().GetAutomationServer();
    EXPECT_TRUE(WindowTest::PumpUntil([&] { return server.HasEnded(); }));
    EXPECT_TRUE(WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));
}

// A model the client let go of (it opened another) stays open while somebody can reach it: the user,
// once the window has been shown, or the client, whose Open of its file gives it back while it holds
// more than its file (modified, or changed by a setter). Otherwise it is closed: it would be its
// file again. Each model is held once however often its file is opened.
TEST_F(AutomationWxHostTest, AModelLetGoStaysOpenOnlyWhileSomebodyCanReachIt)
{
    const std::string x = m_Environment.path("x.pls");
    const std::string y = m_Environment.path("y.pls");
    for (const std::string& file : {x, y})
        fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-working-load.pls", file);
    CAutomationWxServer& server = *App().GetAutomationServer();
    CPileAutomation& object = server.GetObject();
    CAutomationWxHost& host = server.GetHost();
    const CMainFrame& frame = *App().GetMainFrame();
    const auto isOpen = [](const CPileDoc* model) {
        const wxList& documents = App().GetDocManager()->GetDocuments();
        return std::any_of(documents.begin(), documents.end(),
                           [&](wxObject* document) { return PileDocOf(static_cast<wxDocument*>(document)) == model; });
    };
    struct Row
    {
        const char* note;
        std::function<void()> before; // done while x is held
        bool kept;
    };
    // Show comes last: the window stays shown.
    const Row rows[] = {
        {"as opened", [] {}, false},
        {"read",
         [&] {
             short count = 0;
             EXPECT_EQ(object.GetNumLoadInc(count), 0);
         },
         false},
        {"changed by a setter", [&] { EXPECT_EQ(object.SetNumLoadInc(3), 0); }, true},
        {"analysed (modified)", [&] { EXPECT_EQ(object.Analyse(), 0); }, true},
        {"changed, then saved",
         [&] {
             EXPECT_EQ(object.SetNumLoadInc(4), 0);
             EXPECT_EQ(object.Save(), 0);
         },
         false},
        {"the window shown", [&] { object.Show(); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        ASSERT_EQ(object.Open(x), 0);
        const CPileDoc* held = object.GetDocument();
        row.before();
        ASSERT_EQ(object.Open(y), 0);
        EXPECT_EQ(isOpen(held), row.kept);
        EXPECT_EQ(host.GetDocumentCount(), row.kept ? 2u : 1u);
        // Back to x lets y go, which only a shown window keeps.
        ASSERT_EQ(object.Open(x), 0);
        if (row.kept) {
            EXPECT_EQ(object.GetDocument(), held) << "the model open is given back";
        }
        EXPECT_EQ(host.GetDocumentCount(), frame.IsShown() ? 2u : 1u) << "each model held once";
        ASSERT_EQ(object.Close(), 0);
        host.CloseAll();
        EXPECT_EQ(host.GetDocumentCount(), 0u);
    }
}

#ifdef DAVO_PROGRAM
TEST(AutomationWxProgramTest, TheProgramOnADisplayAnswersShowAndEndsWithTheClient)
{
    KelmTest::CKelmTestEnvironment environment;
    PileTest::CAutomationServerProcess server(true);
    EXPECT_EQ(server.Call(R"({"jsonrpc":"2.0","id":1,"method":"Show"})"),
              R"({"jsonrpc":"2.0","id":1,"result":{"out":[]}})");
    EXPECT_EQ(
        server.Call(R"({"jsonrpc":"2.0","id":2,"method":"DeleteResults"})"),
        R"({"jsonrpc":"2.0","id":2,"error":{"code":-32000,"message":"no document is open","data":{"status":-1}}})");
    server.CloseClientEnd();
    EXPECT_EQ(server.Process().Wait(), 0);
}
#endif

} // namespace
