// A hollow pile analysed without automatic plugging keeps that choice through a save and a reopening in either form.
#include "tests/common/PileDocFilesFixture.h"

#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PileDocAutomaticPluggingTest : public PileTest::PileDocFilesTest
{
protected:
    // The compression capacities of every level of the first stage's profiles and sections.
    struct CLevelCapacity
    {
        float m_Plugged;
        float m_Unplugged;
        float m_UnpluggedAuto;
        float m_Ultimate;
    };
    static std::vector<CLevelCapacity> Capacities(const CPileData& model)
    {
        std::vector<CLevelCapacity> capacities;
        for (const CSoilProfileResult& profile : model.m_StageResults.at(0).m_SoilProfileResults)
            for (const CSectionResult& section : profile.m_SectionResults)
                for (const CLoadResult& level : section.m_LoadResults)
                    capacities.push_back(
                        {level.GetPlugCap(), level.GetUnplugCap(), level.GetUnplugCapAuto(), level.GetUltimateCap()});
        return capacities;
    }
};

// The open steel tube of the examples, a file written before the choice was stored, opens with
// automatic plugging, as every file without the choice does. Chosen "without", the tube's capacity
// is the lesser of the plugged and the unplugged capacity alone, below which the plug-limited case
// lies at some levels; saved in either form and opened again, the choice is kept, so are the stored
// capacities, and a new run gives them again. The positional form stores the choice as version 14 of
// the pile's record, the keyed form as the member "AutomaticPlugging"; a pile with the choice on is
// written as before (version 13, no member), which earlier versions of the program read as they always did.
TEST_F(PileDocAutomaticPluggingTest, WithoutAutomaticPluggingIsKeptThroughSaveAndOpenInEitherForm)
{
    auto document = NewDocument();
    ASSERT_TRUE(document->OnOpenDocument(PileTest::ExamplesDir() + "/steel-tube-plugging.pls"))
        << document->GetOpenRefusal();
    PileGeometry& pile = document->m_PileData.m_PileGeometry;
    ASSERT_EQ(pile.GetSolid(), 0) << "a hollow pile";
    EXPECT_EQ(pile.GetAutoPlugging(), 1) << "a file without the choice opens with automatic plugging";

    // Its files with automatic plugging hold nothing of it.
    for (const char* name : {"with.pls", "with.json"}) {
        ASSERT_TRUE(document->OnSaveDocument(Path(name))) << document->GetSaveRefusal();
        const std::string text = Read(Path(name));
        EXPECT_EQ(text.find("AutomaticPlugging"), std::string::npos);
        EXPECT_EQ(text.find("#M 602002 1 14 "), std::string::npos);
        auto reopened = NewDocument();
        ASSERT_TRUE(reopened->OnOpenDocument(Path(name))) << reopened->GetOpenRefusal();
        EXPECT_EQ(reopened->m_PileData.m_PileGeometry.GetAutoPlugging(), 1) << name;
    }

    pile.SetAutoPlugging(0);
    ASSERT_TRUE(document->AnalyseSilently()) << document->m_CheckResult.m_strErrors;
    const std::vector<CLevelCapacity> without = Capacities(document->m_PileData);
    ASSERT_FALSE(without.empty());
    std::size_t limitedByThePlug = 0;
    for (const CLevelCapacity& level : without) {
        EXPECT_FLOAT_EQ(level.m_Ultimate, std::min(level.m_Plugged, level.m_Unplugged));
        if (level.m_UnpluggedAuto < std::min(level.m_Plugged, level.m_Unplugged))
            ++limitedByThePlug;
    }
    ASSERT_GT(limitedByThePlug, 0u) << "with automatic plugging some levels would take a lower capacity";

    for (const char* name : {"without.pls", "without.json"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(document->OnSaveDocument(Path(name))) << document->GetSaveRefusal();
        const std::string text = Read(Path(name));
        if (std::string(name).ends_with(".json"))
            EXPECT_NE(text.find("\"AutomaticPlugging\":\"NO\""), std::string::npos);
        else
            EXPECT_NE(text.find("#M 602002 1 14 "), std::string::npos) << "the pile's record of version 14";

        auto reopened = NewDocument();
        ASSERT_TRUE(reopened->OnOpenDocument(Path(name))) << reopened->GetOpenRefusal();
        CPileData& model = reopened->m_PileData;
        EXPECT_EQ(model.m_PileGeometry.GetAutoPlugging(), 0);
        // The stored results: those of the run without automatic plugging.
        const std::vector<CLevelCapacity> stored = Capacities(model);
        ASSERT_EQ(stored.size(), without.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].m_Ultimate, without[i].m_Ultimate) << "stored level " << i;
            EXPECT_EQ(stored[i].m_UnpluggedAuto, without[i].m_UnpluggedAuto) << "stored level " << i;
        }
        ASSERT_TRUE(reopened->AnalyseSilently()) << reopened->m_CheckResult.m_strErrors;
        const std::vector<CLevelCapacity> again = Capacities(model);
        ASSERT_EQ(again.size(), without.size());
        for (std::size_t i = 0; i < again.size(); ++i)
            EXPECT_EQ(again[i].m_Ultimate, without[i].m_Ultimate) << "level " << i;
    }
}

} // namespace
