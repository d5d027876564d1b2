// The limiting-criteria legend: the method's own lists, the design code's legend and the model-pile form.
#include "tests/app/report/core/SolidReportFixture.h"

#include "engine/design/EC7_UK.h"

#include <functional>

namespace {

using Tarko::CQvtBlankLine;
using Tarko::CQvtBlock;
using Tarko::CQvtParagraph;

// Each line a plain paragraph followed by a blank line.
std::vector<CQvtBlock> LegendOf(const std::vector<std::string>& lines)
{
    // A legend of n lines becomes 2n blocks, because the blank line is added after the last line
    // too: a title and three entries give eight blocks. A writer that dropped or doubled a blank
    // line would therefore fail the comparison.
    std::vector<CQvtBlock> blocks;
    for (const std::string& line : lines) {
        blocks.emplace_back(CQvtParagraph{line, 0});
        blocks.emplace_back(CQvtBlankLine{});
    }
    return blocks;
}

// Drives the legend writer directly and reads its output back as parsed blocks. The tests change
// the options and pile geometry of the model supplied by the base fixture, then compare what Write
// returns with LegendOf.
class ResultsViewLegendTest : public PileTest::CSolidReportFixture
{
protected:
    std::vector<CQvtBlock> Write(bool tension, bool modelPile)
    {
        // The markup buffer belongs to the view and outlives a call. It is emptied first so that
        // the blocks parsed afterwards hold this legend alone and not the text of the previous
        // row.
        m_View.m_Markup.clear();
        m_View.WriteLimitingCriteriaLegend(tension, modelPile);
        return Blocks();
    }
};

// Sets method, pile shape and material limit row by row and compares the full block list. An
// extra, missing or reordered line fails just as a changed text does.
TEST_F(ResultsViewLegendTest, ListsOfTheWorkingLoadAndDesignResistanceMethods)
{
    // The title and the note are shared by the rows below. The title opens each list, while the
    // note closes the design resistance lists and is absent from the working load ones.
    const std::string title = "# Limiting criteria :";
    const std::string note = "Note: Design resistance does not include any consideration of negative skin friction.";
    // One case: three inputs for the options and geometry, the tension argument, and the complete
    // legend in order. m_Note is used just for the failure trace.
    struct Row
    {
        const char* m_Note;
        AnalysisOptions::CALC_METH m_Method;
        bool m_bSolid, m_bTension, m_bLimited;
        std::vector<std::string> m_Lines;
    };
    // The texts are matched character for character, so tabs, spacing and spelling are part of the
    // expectation. The limit flag matters for design resistance in compression: it adds a material
    // strength entry before the note, number 3 for a solid pile and 7 for a hollow one. In the
    // solid tension row the flag is set and adds nothing, and the working load compression lists
    // carry their material stress line with the flag off.
    const Row rows[] = {
        {"working load, solid, compression: lines 1 and 3 end with a tab",
         AnalysisOptions::WORKING_LOAD,
         true,
         false,
         false,
         {title, "1: Global factor of safety\t", "2: Shaft and base factors of safety", "3: Shaft factor of safety\t",
          "4: Davo material limiting stress [Compression]"}},
        {"working load, hollow, compression",
         AnalysisOptions::WORKING_LOAD,
         false,
         false,
         false,
         {title, "1: Global factor of safety and unplugged pile",
          "2: Global factor of safety and auto-plugging condition", "3: Global factor of safety and plugged condition",
          "4: Partial factors of safety on end-bearing and shaft friction, and unpluggged pile",
          "5: Partial factors of safety on end-bearing and shaft friction,and auto-pluggging condition",
          "6: Partial factors of safety on end-bearing and shaft friction, and pluggged pile",
          "7: Shaft factor of safety and plugged pile", "8: Davo material limiting stress [Compression]"}},
        {"working load, solid, tension",
         AnalysisOptions::WORKING_LOAD,
         true,
         true,
         true,
         {title, "1: Factor of safety on shaft", "2: Davo material limiting stress [Tension]"}},
        {"working load, hollow, tension",
         AnalysisOptions::WORKING_LOAD,
         false,
         true,
         false,
         {title, "1: Factor of safety on shaft [Plugged]", "2: Factor of safety on shaft [Unplugged]",
          "3: Factor of safety on shaft [Auo-plugged]", "4: Davo material limiting stress [Tension]"}},
        {"design resistance, solid, compression, not limited",
         AnalysisOptions::DESIGN_RESISTANCE,
         true,
         false,
         false,
         {title, "1: Partial factors on base & shaft", "2: Total resistance factor", note}},
        {"design resistance, solid, compression, limited",
         AnalysisOptions::DESIGN_RESISTANCE,
         true,
         false,
         true,
         {title, "1: Partial factors on base & shaft", "2: Total resistance factor",
          "3: Davo material compressive strength", note}},
        {"design resistance, hollow, compression, not limited",
         AnalysisOptions::DESIGN_RESISTANCE,
         false,
         false,
         false,
         {title, "1: Plugged pile.[Partial factors on base & shaft]", "2: Plugged pile.[Total resistance factor]",
          "3: Unplugged pile - Internal soil remains at ground level.[Partial factors on base & shaft]",
          "4: Unplugged pile - Internal soil remains at ground level.[Total resistance factor]",
          "5: Unplugged pile - Internal soil level changes with driven pile depth.[Partial factors on base & shaft]",
          "6: Unplugged pile - Internal soil level changes with driven pile depth.[Total resistance factor]", note}},
        {"design resistance, hollow, compression, limited",
         AnalysisOptions::DESIGN_RESISTANCE,
         false,
         false,
         true,
         {title, "1: Plugged pile.[Partial factors on base & shaft]", "2: Plugged pile.[Total resistance factor]",
          "3: Unplugged pile - Internal soil remains at ground level.[Partial factors on base & shaft]",
          "4: Unplugged pile - Internal soil remains at ground level.[Total resistance factor]",
          "5: Unplugged pile - Internal soil level changes with driven pile depth.[Partial factors on base & shaft]",
          "6: Unplugged pile - Internal soil level changes with driven pile depth.[Total resistance factor]",
          "7: Davo material compressive strength", note}},
        {"design resistance, solid, tension",
         AnalysisOptions::DESIGN_RESISTANCE,
         true,
         true,
         true,
         {title, "1: Shaft in tension", note}},
        {"design resistance, hollow, tension",
         AnalysisOptions::DESIGN_RESISTANCE,
         false,
         true,
         false,
         {title, "1: Shaft in tension", note}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        // Method, limit and shape are all set again in each pass, so no row depends on what the
        // previous one left in the model and rows can be added or moved freely.
        Options().SetDesignOp(row.m_Method);
        Options().SetCompressiveCapacityLimitedByPileMaterialStrength(row.m_bLimited);
        Model().m_PileGeometry.SetSolid(row.m_bSolid ? 1 : 0);
        // The model-pile argument stays false here, because with it set the legend comes from the
        // design code instead of these lists.
        EXPECT_EQ(Write(row.m_bTension, false), LegendOf(row.m_Lines));
    }

    // An H-section counts as solid.
    Options().SetDesignOp(AnalysisOptions::WORKING_LOAD);
    // SetSolid takes a number and not a flag. The value 2 must give the one shaft line of a solid
    // pile; taken as hollow, it would give the plugged, unplugged and auto-plugged lines.
    Model().m_PileGeometry.SetSolid(2);
    EXPECT_EQ(Write(true, false),
              LegendOf({title, "1: Factor of safety on shaft", "2: Davo material limiting stress [Tension]"}));
}

// Checks which arguments the view hands to the design code, by calling the code object with the
// expected arguments and comparing the two texts.
TEST_F(ResultsViewLegendTest, TheDesignCodeWritesItsOwnLegend)
{
    // The expected texts come from the code object itself: this writer only chooses its arguments.
    struct Row
    {
        // The first three flags are what the view is given; the m_bCode flags are what it must
        // pass on to WriteCriteriaLegend.
        const char* m_Note;
        AnalysisOptions::CALC_METH m_Method;
        bool m_bSolid, m_bTension, m_bModelPile;
        bool m_bCodeSolid, m_bCodeCompression, m_bCodeAll;
    };
    // Without a model pile, the compression flag is the opposite of the tension argument. With a
    // model pile, the last flag is true and the compression flag is false whatever the tension
    // argument says: the third row passes no tension and still expects false. The last two rows
    // show that the model pile goes to the code even when the method is not code based.
    const Row rows[] = {
        {"code based, compression", AnalysisOptions::CODE_BASED, true, false, false, true, true, false},
        {"code based, tension, hollow", AnalysisOptions::CODE_BASED, false, true, false, false, false, false},
        {"model pile under the code", AnalysisOptions::CODE_BASED, true, false, true, true, false, true},
        {"model pile whatever the method", AnalysisOptions::WORKING_LOAD, false, true, true, false, false, true},
        {"model pile under design resistance", AnalysisOptions::DESIGN_RESISTANCE, true, false, true, true, false,
         true},
    };
    for (const AnalysisOptions::DESIGN_CODE code : {AnalysisOptions::EC7, AnalysisOptions::EC7_UK}) {
        // The code is chosen before the inner loop, since both the expected text and the view's
        // own call go through the design code held by the options.
        Options().SetDesCode(code);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.m_Note) + (code == AnalysisOptions::EC7 ? ", EC7" : ", EC7 UK"));
            Options().SetDesignOp(row.m_Method);
            Model().m_PileGeometry.SetSolid(row.m_bSolid ? 1 : 0);
            std::string expected;
            // The expected text starts as an empty string and is filled by the same code object
            // and solid setting that the view sees, so a difference can come from the arguments or
            // from text the view adds itself.
            Options().m_pDesignCode->WriteCriteriaLegend(expected, row.m_bCodeSolid, row.m_bCodeCompression,
                                                         row.m_bCodeAll);
            m_View.m_Markup.clear();
            m_View.WriteLimitingCriteriaLegend(row.m_bTension, row.m_bModelPile);
            // Compares the raw markup and not the parsed blocks, so separators and formatting
            // codes count as well.
            EXPECT_EQ(m_View.m_Markup, expected);
        }
    }

    // The code's compression list, first and last lines: nothing of the method's own lists.
    Options().SetDesCode(AnalysisOptions::EC7);
    // The loops end on EC7 UK with design resistance, so code and method are both set again before
    // the plain code-based legend is written.
    Options().SetDesignOp(AnalysisOptions::CODE_BASED);
    Model().m_PileGeometry.SetSolid(1);
    const std::vector<CQvtBlock> blocks = Write(false, false);
    // Must stop the test on failure: the checks below index back from the end, and size() - 4
    // would wrap round to a huge index on a shorter list.
    ASSERT_GE(blocks.size(), 4u);
    EXPECT_EQ(blocks.front(), (CQvtBlock{CQvtParagraph{"# Limiting criteria :", 0}}));
    // Each text line is followed by a blank block, so the last text sits at size - 2 and the one
    // before it at size - 4.
    EXPECT_EQ(blocks[blocks.size() - 2],
              (CQvtBlock{CQvtParagraph{
                  "Note: Design resistance does not include any consideration of negative skin friction.", 0}}));
    EXPECT_EQ(blocks[blocks.size() - 4], (CQvtBlock{CQvtParagraph{"*(C)-> Compression load, (T)-> Tension load", 0}}));

    // A code-based model without its code object writes nothing.
    Options().m_pDesignCode = COwnedDesignCode();
    // The method is still code based here, so there is no list of the method's own to fall back
    // on. These checks come last because the options have lost their code object by now.
    EXPECT_TRUE(Write(false, false).empty());
    EXPECT_TRUE(Write(false, true).empty());
}

} // namespace
