// The cross-section heading and its one-line description: shapes, step counts and the units of sizes and depths.
#include "tests/app/report/core/SolidReportFixture.h"

#include "framework/Unit.h"

#include <functional>

namespace {

using Tarko::CQvtBlock;
using Tarko::CQvtHeading;

// Checks the two headings that open a cross-section's results: the numbered title and the one-line
// description below it. Each case alters the shared model, sets the document's length unit, writes
// the headings through the view and compares the parsed blocks with the expected text. Section
// sizes follow the pile geometry's own units, while depths and the under-ream diameter follow the
// document's, so the two are selected separately. The model outlives each case, so changes must be
// undone before the next one.
class ResultsViewSolidCrossSectionTest : public PileTest::CSolidReportFixture
{
protected:
    // Returns a reference into the model, so edits reach what the view writes; at() throws if the
    // pile has no section.
    CPileCrossSectionDim& Section() { return Model().m_PileGeometry.GetPileDimArray().at(0); }

    // The two headings of cross-section 1.
    std::vector<CQvtBlock> Write()
    {
        // The markup accumulates over calls; without clearing, the blocks of earlier rows would be
        // compared too.
        m_View.m_Markup.clear();
        m_View.WriteCrossSectionHeading(0);
        return Blocks();
    }
};

// Section sizes stay in mm for the whole table; only the document's length unit changes from row
// to row.
TEST_F(ResultsViewSolidCrossSectionTest, DescriptionsBySectionKind)
{
    // Section sizes in mm (selection 1), document lengths in m, cm (selection 2) or mm.
    ASSERT_TRUE(Model().m_PileGeometry.GetSectionUnits()->SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    struct Row
    {
        const char* m_Note;
        std::function<void(PileGeometry&, CPileCrossSectionDim&)> m_Setup;
        // 0 is m, 1 is mm and 2 is cm, as the expected texts show.
        int m_iDocumentLength; // selection of the document's length unit
        const char* m_Description;
    };
    const Row rows[] = {
        {"single stepped, lengths in m",
         [](PileGeometry&, CPileCrossSectionDim& s) {
             s.m_VaryingCrossSections = {{0.0, 0.9}, {12.0, 0.6}};
         },
         0, "Single stepped pile with top shaft diameter = 900.00 mm, and shaft diameter = 600.00 mm @ 12.00 m depth"},
        {"single stepped, lengths in cm: the depth in the unit its label names",
         [](PileGeometry&, CPileCrossSectionDim& s) {
             // The same pairs as the row before: the 12 m depth becomes 1200.00 cm, while the 0.6
             // m diameter stays 600.00 mm.
             s.m_VaryingCrossSections = {{0.0, 0.9}, {12.0, 0.6}};
         },
         2,
         "Single stepped pile with top shaft diameter = 900.00 mm, and shaft diameter = 600.00 mm @ 1200.00 cm depth"},
        {"double stepped square",
         [](PileGeometry& p, CPileCrossSectionDim& s) {
             // A pile that is not circular has its sizes called widths instead of diameters.
             p.SetCircular(0);
             s.m_VaryingCrossSections = {{0.0, 1.2}, {5.5, 1.0}, {11.25, 0.75}};
         },
         0,
         "Double stepped pile with top shaft width = 1200.00 mm, shaft width = 1000.00 mm @ 5.50 m depth, and shaft "
         "width = 750.00 mm @ 11.25 m depth"},
        {"uniform", [](PileGeometry&, CPileCrossSectionDim&) {}, 0, "Uniform pile with top shaft diameter = 600.00 mm"},
        {"under-reamed: the under-ream in document lengths, engineering format",
         [](PileGeometry& p, CPileCrossSectionDim&) {
             p.SetUnderream(1);
             // 1.6 m gives "1600 mm" without decimals, unlike the section sizes with their fixed
             // two.
             p.SetUnderDia(1.6f);
         },
         1, "Under-reamed pile with top shaft diameter = 600.00 mm, and under-ream diameter = 1600 mm"},
        {"under-ream of a stepped pile is not described",
         [](PileGeometry& p, CPileCrossSectionDim& s) {
             p.SetUnderream(1);
             s.m_VaryingCrossSections = {{0.0, 0.9}, {12.0, 0.6}};
         },
         0, "Single stepped pile with top shaft diameter = 900.00 mm, and shaft diameter = 600.00 mm @ 12.00 m depth"},
        {"no pair repeats the heading",
         [](PileGeometry&, CPileCrossSectionDim& s) { s.m_VaryingCrossSections.clear(); }, 0,
         "Cross-section 1 results:"},
        {"four pairs repeat the heading",
         [](PileGeometry&, CPileCrossSectionDim& s) {
             // One to three pairs have a description; none or four fall back to the title text.
             s.m_VaryingCrossSections = {{0.0, 0.9}, {2.0, 0.8}, {4.0, 0.7}, {6.0, 0.6}};
         },
         0, "Cross-section 1 results:"},
        {"H-section: flange and web sizes, whatever the pairs",
         [](PileGeometry& p, CPileCrossSectionDim& s) {
             // The fixture's 0.6 m diameter must not appear in the text.
             p.SetSolid(2);
             s.SetFlangeWidth(0.35f);
             s.SetFlangeThickness(0.018f);
             s.SetWebDepth(0.45f);
             s.SetWebThickness(0.0125f);
         },
         0,
         "Uniform H-section with flange width = 350.00 mm, flange thickness = 18.00 mm, web depth = 450.00 mm, web "
         "thickness = 12.50 mm"},
        {"hollow circular: two blanks after the second equals sign",
         [](PileGeometry& p, CPileCrossSectionDim& s) {
             p.SetSolid(0);
             s.SetShaftDia(0.914f);
             // Differs from the diameter, so a text that took the wrong size would show 500.00
             // instead of 914.00.
             s.SetSideWidth(0.5f);
             s.SetShaftWallThickness(0.025f);
             s.SetBaseWallThickness(0.03f);
         },
         0,
         "Uniform circular hollow cross section with diameter = 914.00 mm, shaft wall thickness =  25.00 mm and base "
         "wall thickness = 30.00 mm"},
        {"hollow square: the side width",
         [](PileGeometry& p, CPileCrossSectionDim& s) {
             p.SetSolid(0);
             p.SetCircular(0);
             // The diameter is set as well, to prove that a square section reads its side width.
             s.SetShaftDia(0.914f);
             s.SetSideWidth(0.5f);
             s.SetShaftWallThickness(0.025f);
             s.SetBaseWallThickness(0.03f);
         },
         0,
         "Uniform square hollow cross section with width = 500.00 mm, shaft wall thickness =  25.00 mm and base "
         "wall thickness = 30.00 mm"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        PileGeometry& pile = Model().m_PileGeometry;
        // Both copies must be taken before the setup changes the model.
        const PileGeometry saved = pile;
        const CPileCrossSectionDim savedSection = Section();
        row.m_Setup(pile, Section());
        ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, row.m_iDocumentLength));
        const std::vector<CQvtBlock> expected = {CQvtHeading{"Cross-section 1 results:", 8, 3},
                                                 CQvtHeading{row.m_Description, 8, 4}};
        // A mismatch does not stop the test, so the model is still restored and the remaining rows
        // run.
        EXPECT_EQ(Write(), expected);
        // The under-ream diameter is not put back, but with its flag restored the later
        // descriptions leave it out.
        pile.SetSolid(saved.GetSolid());
        pile.SetCircular(saved.GetCircular());
        pile.SetUnderream(saved.GetUnderream());
        // Brings back the depth pairs together with the flange, web, side and wall sizes.
        Section() = savedSection;
    }
}

TEST_F(ResultsViewSolidCrossSectionTest, NumberedFromOneAndOnlyForSectionsThePileHas)
{
    // A second section makes index 1 valid; the index counts from zero, the printed number from
    // one.
    Model().m_PileGeometry.GetPileDimArray().push_back(Section());
    m_View.WriteCrossSectionHeading(1);
    const std::vector<CQvtBlock> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(std::get<CQvtHeading>(blocks[0]).m_Text, "Cross-section 2 results:");

    m_View.m_Markup.clear();
    // With two sections, 2 is the first index past the end and -1 lies before the start; both must
    // write nothing.
    for (const int section : {2, -1})
        m_View.WriteCrossSectionHeading(section);
    EXPECT_EQ(m_View.m_Markup, "");
}

} // namespace
