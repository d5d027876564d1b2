// The file history, the program titles and the titles a model carries.
#include "framework/History.h"

#include "framework/ModelData.h"
#include "framework/ProgTitles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Checks three parts of a model's file information: the history, the program version and the
// titles. A history hands out records through UpdateSession but stores them only through
// SetRecord, so the tests pass the result of one to the other. The session has to be opened first,
// as its start time goes into each record made from it. The last test fills these parts in one
// model and reads them from a copy.
TEST(HistoryTest, RecordsAreReplacedOrAppendedAtTheirIndex)
{
    Tarko::Data::CHistory history;
    EXPECT_EQ(history.NumRecord(), 0);
    // Cut to whole seconds and taken before the session opens, so a session starting within the
    // same second still passes.
    const auto before =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    history.OpenSession();
    const Tarko::Data::CHistoryRecord opened = history.UpdateSession(1, "New");
    EXPECT_EQ(opened.m_iAction, 1);
    EXPECT_EQ(opened.m_sText, "New");
    EXPECT_GE(opened.m_iSessionStart, before);
    EXPECT_GE(opened.m_iLastUpdate, opened.m_iSessionStart);

    EXPECT_FALSE(history.SetRecord(1, opened)) << "beyond the end";
    EXPECT_FALSE(history.SetRecord(-1, opened));
    EXPECT_TRUE(history.SetRecord(0, opened));
    // An index equal to the count appends: here 1, with one record stored.
    EXPECT_TRUE(history.SetRecord(history.NumRecord(), history.UpdateSession(1, "Open")));
    ASSERT_EQ(history.NumRecord(), 2);
    // A save replaces the last record with an update of the same session.
    EXPECT_TRUE(history.SetRecord(history.NumRecord() - 1, history.UpdateSession(1, "")));
    ASSERT_EQ(history.NumRecord(), 2);
    EXPECT_EQ(history.GetRecord(0).m_sText, "New");
    EXPECT_EQ(history.GetRecord(1).m_sText, "");
    // OpenSession ran once, so records made later still carry the first start time.
    EXPECT_EQ(history.GetRecord(1).m_iSessionStart, opened.m_iSessionStart);
    EXPECT_EQ(history.GetRecord(1).m_sUser, opened.m_sUser);
}

TEST(ProgTitlesTest, VersionsCompareNumberByNumber)
{
    // Missing numbers count as zero, so "20" equals "20.0.0"; 19.6 is below 19.10 because 6 is
    // less than 10. The last row exceeds a 32-bit int and must still compare as larger.
    const struct
    {
        std::string mine;
        std::string theirs;
        int sign;
    } rows[] = {
        {"20.0", "20.0", 0},  {"20", "20.0.0", 0},   {"19.6", "19.10", -1},
        {"19.10", "19.6", 1}, {"20.0.1", "20.0", 1}, {"2.9", "10.0", -1},
        {"19.6b", "19.6", 0}, {"", "0", 0},          {"20.1", "99999999999", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mine + " vs " + row.theirs);
        Tarko::Data::CProgTitles titles;
        titles.SetProgramVersion(row.mine);
        EXPECT_EQ(titles.CompareVersion(row.theirs), row.sign);
    }
    // A part without digits becomes 0 and keeps its place.
    EXPECT_EQ(Tarko::Data::CProgTitles::ParseVersion("19.8.x"), (std::vector<int>{19, 8, 0}));
}

TEST(ModelDataTest, TheModelCarriesTitlesUnitsAndHistory)
{
    Tarko::CModelData model;
    model.GetTitles().SetNotes("Trial pile");
    model.GetTitles().SetFilePath("/m/");
    model.GetTitles().SetFileName("pile1.pls");
    model.GetProgTitles().SetProgramVersion("20.0");
    model.GetHistory().SetRecord(0, model.GetHistory().UpdateSession(1, "Open"));
    const Tarko::CModelData copy = model;
    EXPECT_EQ(copy.GetTitles().Notes(), "Trial pile");
    EXPECT_EQ(copy.GetTitles().FilePath(), "/m/");
    EXPECT_EQ(copy.GetTitles().FileName(), "pile1.pls");
    EXPECT_EQ(copy.GetProgTitles().ProgramVersion(), "20.0");
    EXPECT_EQ(copy.GetHistory(), model.GetHistory());
}

} // namespace
