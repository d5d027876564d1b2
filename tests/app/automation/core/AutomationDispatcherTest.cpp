// The JSON-RPC dispatcher: replies and their shapes, and every kind of bad request answered with its code, the server going on.
#include "app/automation/core/AutomationDispatcher.h"

#include "app/automation/core/AutomationHeadlessHost.h"
#include "app/automation/core/AutomationObject.h"
#include "app/automation/core/AutomationServer.h"
#include "app/document/PileAppState.h"
#include "app/document/UsageLog.h"
#include "tests/support/KelmTestEnvironment.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using K = EAutomationKind;

// A headless host whose window can be shown, so that Show's success has a reply to look at.
class CShowingHost : public CHeadlessAutomationHost
{
public:
    using CHeadlessAutomationHost::CHeadlessAutomationHost;
    // The count lets a test tell that the call really reached the host, which a reply with an
    // empty out list can't show.
    void ShowMainWindow() override { ++m_nShown; }
    int m_nShown = 0;
};

// gtest builds a new fixture for each TEST_F, so a document opened by New in one test is gone in
// the next, and the counters start from 0 again. The members form a chain: the host takes the
// state and the usage log, the object takes the host, and the dispatcher takes the object and the
// table. Their declaration order is therefore their construction order and must be kept.
class AutomationDispatcherTest : public ::testing::Test
{
protected:
    // This body runs after the member initializers, so the host, the object and the dispatcher are
    // already built when the flag is set. A constructor that read the flag would still see its
    // initial value.
    AutomationDispatcherTest() { m_State.m_bAutomationServer = true; }

    // The real table and the stand-ins, made before the dispatcher that reads it.
    std::vector<CAutomationMethod> MakeTable()
    {
        const auto real = AutomationMethods();
        std::vector<CAutomationMethod> table(real.begin(), real.end());
        // Stand-ins: one row that echoes one value of each kind, one that answers 3, one that throws,
        // one that fails without a reason, one that returns a NaN.
        table.push_back(
            {300,
             "Echo",
             {K::S, K::L, K::D, K::B},
             {K::S, K::L, K::D, K::B},
             true,
             0,
             [this](CPileAutomation&, const std::vector<CAutomationValue>& in, std::vector<CAutomationValue>& out) {
                 // Counts the runs, since a request without an id leaves no reply to show that the
                 // method was called.
                 ++m_nEchoes;
                 // Copying the inputs whole fits the row because its input and output kinds are
                 // the same list: S, L, D, B.
                 out = in;
                 return short{0};
             }});
        table.push_back(
            {301,
             "Three",
             {K::S, K::S},
             {K::S},
             true,
             0,
             [](CPileAutomation&, const std::vector<CAutomationValue>&, std::vector<CAutomationValue>& out) {
                 // short{3} gives the value the type of the declared K::S output; a bare 3 would
                 // be an int.
                 out = {short{3}};
                 return short{0};
             }});
        table.push_back(
            {302,
             "Throw",
             {},
             {},
             true,
             0,
             [](CPileAutomation&, const std::vector<CAutomationValue>&, std::vector<CAutomationValue>&) -> short {
                 // The lambda needs its explicit short return type: a body that only throws would
                 // be deduced as void. The text is matched again in the last row of the bad
                 // requests, where it must arrive in the error's message.
                 throw std::runtime_error("layer 3: thickness -2 m must be > 0");
             }});
        table.push_back({303,
                         "Fail",
                         {},
                         {},
                         true,
                         0,
                         [](CPileAutomation&, const std::vector<CAutomationValue>&, std::vector<CAutomationValue>&) {
                             // Returns a failing status without touching the object, so there is
                             // no reason to report and the reply falls back to E_FAIL.
                             return short{-1};
                         }});
        table.push_back(
            {304,
             "NotANumber",
             {},
             {K::D, K::D},
             true,
             0,
             [](CPileAutomation&, const std::vector<CAutomationValue>&, std::vector<CAutomationValue>& out) {
                 // Both values are doubles, as the two K::D outputs declare, and cover a NaN and a
                 // signed infinity in one reply.
                 out = {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()};
                 return short{0};
             }});
        return table;
    }

    KelmTest::CKelmTestEnvironment m_Environment;
    CPileAppState m_State;
    CLocalUsageLog m_Usage;
    CShowingHost m_Host{m_State, m_Usage};
    CPileAutomation m_Object{m_Host};
    // MakeTable is called while the fixture is still being built. That works because it uses no
    // other member: the Echo row merely stores the this pointer, and m_nEchoes, initialized
    // further down, is touched when the row is called.
    std::vector<CAutomationMethod> m_Table = MakeTable();
    CAutomationDispatcher m_Dispatcher{m_Object, m_Table};
    int m_nEchoes = 0;
};

// A parse error is recorded with EXPECT, because ASSERT can't be used in a function that returns a
// value. The document is then null, so a caller must check IsObject before it looks up a member.
rapidjson::Document Parsed(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

TEST_F(AutomationDispatcherTest, ARequestGetsItsStatusAndOutputsInOrder)
{
    // The replies are compared as whole strings, so member order and the absence of spaces are
    // part of what is tested.
    EXPECT_EQ(m_Dispatcher.Handle(R"({"jsonrpc":"2.0","id":7,"method":"Three","params":[0,1]})"),
              R"({"jsonrpc":"2.0","id":7,"result":{"status":0,"out":[3]}})");
    // The values sit at the edges of their kinds: -32768 is the smallest short and 2147483647 the
    // largest 32-bit integer. 0.1 must come back as 0.1, not as a longer expansion of the double,
    // and the ø must pass through as UTF-8.
    EXPECT_EQ(
        m_Dispatcher.Handle(R"({"jsonrpc":"2.0","id":"a","method":"Echo","params":[-32768,2147483647,0.1,"Bjørn"]})"),
        R"({"jsonrpc":"2.0","id":"a","result":{"status":0,"out":[-32768,2147483647,0.1,"Bjørn"]}})");
    // Show has no status.
    EXPECT_EQ(m_Dispatcher.Handle(R"({"jsonrpc":"2.0","id":null,"method":"Show","params":[]})"),
              R"({"jsonrpc":"2.0","id":null,"result":{"out":[]}})");
    EXPECT_EQ(m_Host.m_nShown, 1);
    // JSON has no NaN or infinity: they come as the data files' texts.
    EXPECT_EQ(m_Dispatcher.Handle(R"({"jsonrpc":"2.0","id":1,"method":"NotANumber"})"),
              R"({"jsonrpc":"2.0","id":1,"result":{"status":0,"out":["NaN","-Infinity"]}})");
}

TEST_F(AutomationDispatcherTest, ARequestWithoutIdRunsUnanswered)
{
    // The third parameter is the whole number 3 for a K::D input, so an integer is accepted where
    // a double is declared.
    EXPECT_EQ(m_Dispatcher.Handle(R"({"jsonrpc":"2.0","method":"Echo","params":[1,2,3,"x"]})"), std::nullopt);
    EXPECT_EQ(m_nEchoes, 1);
}

TEST_F(AutomationDispatcherTest, AFailedStatusIsAnErrorWithTheObjectsReason)
{
    // The object's reason, or E_FAIL when it left none; the status travels as the error's data.
    const std::string noDocument =
        *m_Dispatcher.Handle(R"({"jsonrpc":"2.0","id":2,"method":"GetNumLayers","params":[0,1]})");
    EXPECT_EQ(
        noDocument,
        R"({"jsonrpc":"2.0","id":2,"error":{"code":-32000,"message":"no document is open","data":{"status":-1}}})");
    EXPECT_EQ(*m_Dispatcher.Handle(R"({"jsonrpc":"2.0","id":3,"method":"Fail"})"),
              R"({"jsonrpc":"2.0","id":3,"error":{"code":-32000,"message":"E_FAIL","data":{"status":-1}}})");

    // The data check's messages travel with the error, one per line, as the checks window lists them.
    ASSERT_EQ(*m_Dispatcher.Handle(R"({"jsonrpc":"2.0","id":4,"method":"New","params":["m"]})"),
              R"({"jsonrpc":"2.0","id":4,"result":{"status":0,"out":[]}})");
    rapidjson::Document reply;
    // The temporary reply string dies at the end of this statement. That is fine here, as Parse on
    // a const string copies the texts it keeps into the document.
    reply.Parse(m_Dispatcher.Handle(R"({"jsonrpc":"2.0","id":5,"method":"Analyse"})")->c_str());
    ASSERT_FALSE(reply.HasParseError());
    const rapidjson::Value& error = reply["error"];
    EXPECT_STREQ(error["message"].GetString(), "the model has data-check errors");
    EXPECT_EQ(error["data"]["status"].GetInt(), -1);
    // The details are one JSON string with the messages joined by newlines and none after the
    // last, so the expected text below ends without one.
    const std::string details = error["data"]["details"].GetString();
    EXPECT_EQ(details, "No soil profile is defined in stage 0. Define at least one soil profile.\n"
                       "No pile cross section dimension are defined! Define at least one pile cross section.\n"
                       "Dimensions not specified. (Davo Properties)\n"
                       "There are no materials defined. Define at least one material. (Material Properties)");
}

TEST_F(AutomationDispatcherTest, ARepliesEchoIsValidJsonAndTheIdComesBackAsSent)
{
    // U+FFFD, the replacement character, in UTF-8.
    const std::string replaced = "\xEF\xBF\xBD";
    struct Row
    {
        const char* note;
        std::string line;
        std::string reply;
    };
    // The first literal is split after \xff because a hex escape takes every hex digit that
    // follows, and the e of "en" is one. Invalid bytes become U+FFFD: the lone \xff gives one,
    // while the cut sequence \xe2\x82 gives two, one for each byte. The numeric ids must return
    // digit for digit: 1.50e0 may not become 1.5, and an id too large for 64 bits may not be
    // rounded to a double.
    const Row rows[] = {
        {"a method name not UTF-8",
         "{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"Op\xff"
         "en\"}",
         R"({"jsonrpc":"2.0","id":5,"error":{"code":-32601,"message":"method not found: Op)" + replaced + R"(en"}})"},
        {"a method name cut inside a character", "{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"Bj\xc3\"}",
         R"({"jsonrpc":"2.0","id":5,"error":{"code":-32601,"message":"method not found: Bj)" + replaced + R"("}})"},
        {"an id not UTF-8", "{\"jsonrpc\":\"2.0\",\"id\":\"a\xe2\x82\",\"method\":\"Three\",\"params\":[0,1]}",
         R"({"jsonrpc":"2.0","id":"a)" + replaced + replaced + R"(","result":{"status":0,"out":[3]}})"},
        {"an id beyond 64 bits",
         R"({"jsonrpc":"2.0","id":123456789012345678901234567890,"method":"Three","params":[0,1]})",
         R"({"jsonrpc":"2.0","id":123456789012345678901234567890,"result":{"status":0,"out":[3]}})"},
        {"a negative id beyond 64 bits", R"({"jsonrpc":"2.0","id":-98765432109876543210,"method":"Fail"})",
         R"({"jsonrpc":"2.0","id":-98765432109876543210,"error":{"code":-32000,"message":"E_FAIL","data":{"status":-1}}})"},
        {"the largest 64-bit id", R"({"jsonrpc":"2.0","id":18446744073709551615,"method":"Three","params":[0,1]})",
         R"({"jsonrpc":"2.0","id":18446744073709551615,"result":{"status":0,"out":[3]}})"},
        {"a fraction as id", R"({"jsonrpc":"2.0","id":1.50e0,"method":"Three","params":[0,1]})",
         R"({"jsonrpc":"2.0","id":1.50e0,"result":{"status":0,"out":[3]}})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        const std::optional<std::string> reply = m_Dispatcher.Handle(row.line);
        ASSERT_TRUE(reply);
        EXPECT_EQ(*reply, row.reply);
        rapidjson::Document strict;
        // RapidJSON doesn't check the encoding of strings by default, so a plain parse would
        // accept a reply that still held the invalid bytes.
        strict.Parse<rapidjson::kParseValidateEncodingFlag>(reply->c_str());
        EXPECT_FALSE(strict.HasParseError()) << *reply;
    }
}

// Bad requests through the server's loop on a socket, each followed by a good one that must be answered.
TEST_F(AutomationDispatcherTest, EveryBadRequestGetsItsCodeAndTheNextRequestIsAnswered)
{
    struct Row
    {
        const char* note;
        std::string line;
        int code;
        bool idKept;                   // the reply carries the request's id 5 (else null)
        const char* message = nullptr; // part of the message, when it matters
    };
    // 2 << 20 is 2097152 letters, twice the 1 MiB limit named in the expected message. The line
    // does hold id 5, yet its row expects a null id.
    const std::string twoMebibytes =
        R"({"jsonrpc":"2.0","id":5,"method":"New","params":[")" + std::string(2 << 20, 'a') + R"("]})";
    // The numeric rows step just outside a kind: 40000 is above the largest short, 32767;
    // 2147483648 is one above the largest 32-bit integer; 1e39 is above the largest float, about
    // 3.4e38. Rows with idKept false are those where no usable id is taken from the line: it fails
    // to parse, is an array, has an object as id or is too long. No row opens a document, which
    // the largest float row relies on for its -32000.
    const Row rows[] = {
        {"not JSON", "{", -32700, false},
        // Deep enough to overflow the stack of a recursive parse, then valid but past the bound.
        {"a million brackets", std::string(1000000, '['), -32700, false},
        {"nested past the bound", std::string(300, '[') + std::string(300, ']'), -32700, false},
        {"an empty array", "[]", -32600, false},
        {"a batch", R"([{"jsonrpc":"2.0","id":5,"method":"Close"}])", -32600, false},
        {"version 1.0", R"({"jsonrpc":"1.0","id":5,"method":"Close"})", -32600, true},
        {"no method", R"({"jsonrpc":"2.0","id":5})", -32600, true},
        {"an object as id", R"({"jsonrpc":"2.0","id":{},"method":"Close"})", -32600, false},
        {"a name not in the table", R"({"jsonrpc":"2.0","id":5,"method":"QueryInterface"})", -32601, true,
         "QueryInterface"},
        {"a text for a short", R"({"jsonrpc":"2.0","id":5,"method":"GetNumSoilProfiles","params":["0"]})", -32602,
         true},
        {"a short out of range", R"({"jsonrpc":"2.0","id":5,"method":"GetNumSoilProfiles","params":[40000]})", -32602,
         true},
        {"a fraction for a short", R"({"jsonrpc":"2.0","id":5,"method":"GetNumSoilProfiles","params":[1.5]})", -32602,
         true},
        {"no params", R"({"jsonrpc":"2.0","id":5,"method":"GetNumSoilProfiles"})", -32602, true,
         "takes 1 parameters, not 0"},
        {"two params", R"({"jsonrpc":"2.0","id":5,"method":"GetNumSoilProfiles","params":[0,1]})", -32602, true},
        {"params an object", R"({"jsonrpc":"2.0","id":5,"method":"GetNumSoilProfiles","params":{"stage":0}})", -32602,
         true},
        {"a long out of range", R"({"jsonrpc":"2.0","id":5,"method":"AddLayer","params":[0,1,2.5,1,1,2147483648]})",
         -32602, true},
        {"a text holding NUL", R"({"jsonrpc":"2.0","id":5,"method":"Open","params":["a\u0000b"]})", -32602, true,
         "NUL"},
        {"a text not UTF-8", "{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"Open\",\"params\":[\"a\xff\"]}", -32602, true,
         "UTF-8"},
        {"a number no float holds", R"({"jsonrpc":"2.0","id":5,"method":"SetCuTop","params":[1,1e39]})", -32602, true},
        // The largest float passes the check and reaches the object, which has no document.
        {"the largest float", R"({"jsonrpc":"2.0","id":5,"method":"SetCuTop","params":[1,3.4028234e38]})", -32000,
         true},
        {"a 2 MiB line", twoMebibytes, -32600, false, "1 MiB"},
        {"a throwing method", R"({"jsonrpc":"2.0","id":5,"method":"Throw"})", -32000, true,
         "layer 3: thickness -2 m must be > 0"},
    };

    // sockets[0] is the test's end and sockets[1] the server's.
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    // The thread works on the fixture's dispatcher and the local sockets by reference, so it must
    // be joined before either goes away. Until then the test talks to the dispatcher through the
    // socket alone.
    std::thread server([&] { CAutomationServer::Serve(sockets[1], m_Dispatcher); });
    // Holds bytes received but not yet handed out, since a stream socket keeps no line boundaries.
    std::string pending;
    const auto send = [&](const std::string& line) {
        const std::string bytes = line + "\n";
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // would end the whole test program.
        ASSERT_EQ(::send(sockets[0], bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    };
    const auto receive = [&]() {
        char buffer[4096];
        std::size_t end;
        // The buffer is searched before any recv, because an earlier read may already have brought
        // a complete line, and waiting for more would then block.
        while ((end = pending.find('\n')) == std::string::npos) {
            const ssize_t got = ::recv(sockets[0], buffer, sizeof(buffer), 0);
            // 0 means the server closed its end and a negative value an error. The empty string
            // returned fails in Parsed, and the IsObject check then ends the test.
            if (got <= 0)
                return std::string();
            pending.append(buffer, static_cast<std::size_t>(got));
        }
        std::string line = pending.substr(0, end);
        // Removes the line with its newline: with "ab\ncd" pending, end is 2, "ab" is returned and
        // "cd" stays for the next call.
        pending.erase(0, end + 1);
        return line;
    };

    // Requests and replies go in lockstep, one reply read for each line sent, so a missing or
    // surplus reply shows up at the row that caused it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        send(row.line);
        const rapidjson::Document reply = Parsed(receive());
        ASSERT_TRUE(reply.IsObject());
        EXPECT_STREQ(reply["jsonrpc"].GetString(), "2.0");
        ASSERT_TRUE(reply.HasMember("error"));
        EXPECT_FALSE(reply.HasMember("result"));
        EXPECT_EQ(reply["error"]["code"].GetInt(), row.code);
        if (row.message) {
            EXPECT_NE(std::string(reply["error"]["message"].GetString()).find(row.message), std::string::npos)
                << reply["error"]["message"].GetString();
        }
        if (row.idKept)
            EXPECT_EQ(reply["id"].GetInt(), 5);
        else
            EXPECT_TRUE(reply["id"].IsNull());
        // The data member belongs to failures of the method itself, -32000, including a thrown
        // exception; requests refused earlier carry none.
        EXPECT_EQ(reply["error"].HasMember("data"), row.code == -32000);

        // Id 6 differs from the bad request's 5, so a late or second reply to the bad line can't
        // pass for this one.
        send(R"({"jsonrpc":"2.0","id":6,"method":"Echo","params":[1,2,3,"next"]})");
        const rapidjson::Document next = Parsed(receive());
        ASSERT_TRUE(next.IsObject() && next.HasMember("result"));
        EXPECT_EQ(next["id"].GetInt(), 6);
        EXPECT_STREQ(next["result"]["out"][3].GetString(), "next");
    }
    ::shutdown(sockets[0], SHUT_WR);
    // The shutdown before this gives the server end of input, on which Serve must return or the
    // join would wait forever. The descriptors are closed after the join, so the server's end
    // isn't closed while its thread still uses it.
    server.join();
    ::close(sockets[0]);
    ::close(sockets[1]);
}

} // namespace
