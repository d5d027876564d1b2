// The input-echo sections of two whole models rendered as text and compared with golden files.
#include "tests/app/report/core/ResultsViewInputFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class InputEchoGoldenTest : public ReportTest::CInputEchoTest
{
protected:
    // A code-based EC7 model, settlement by t-z curves, a solid stepped under-reamed concrete pile
    // over a range of lengths, every kind of curve; four significant figures.
    void CodeBasedModel()
    {
        Tarko::Util::CNumFormat format;
        format.m_iEngSigFigs = 4;
        m_View.SetNumberFormats(format);
        AnalysisOptions& o = Options();
        o.SetDesignOp(AnalysisOptions::CODE_BASED);
        o.SetDesCode(AnalysisOptions::EC7);
        o.SetCalcSettlements(true);
        o.SetSettlementCalcMethod(AnalysisOptions::T_Z);
        o.SetDatum(AnalysisOptions::DEPTH);
        o.SetNum_Load_Inc(20);
        o.SetOutputFreq(5);
        PileGeometry& pile = Model().m_PileGeometry;
        pile.SetSolid(1);
        pile.SetCircular(1);
        pile.SetMaterialType(0);
        pile.SetConcreteGrade(4);
        pile.SetUnderream(1);
        pile.SetUnderDia(2.4f);
        pile.SetUnderHeight(1.8f);
        pile.SetUnderNoSF(1.2f);
        pile.SetCalcProf(1);
        pile.SetRangeTop(15.0f);
        pile.SetRangeBase(25.0f);
        pile.SetIncType(PileGeometry::INC_SIZE);
        pile.SetIncSize(2.5f);
        CPileCrossSectionDim uniform;
        CPileCrossSectionDim stepped;
        stepped.m_VaryingCrossSections = {{0.0, 1.2}, {6.0, 1.05}, {12.0, 0.9}};
        pile.GetPileDimArray() = {uniform, stepped};
        ReportTest::FillEveryCurveKind(Model());
    }

    // A working-load model with a square hollow pile of one length, the elastic continuum under
    // elevations, and only the API tip-load curve of a new model; default formats, mm lengths.
    void WorkingLoadHollowModel()
    {
        ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
        AnalysisOptions& o = Options();
        o.SetCalcSettlements(true);
        o.SetLimitingPileStress_WL(true);
        o.SetLimitPileStress_WL(1.25e7f);
        o.SetShaftFOS_T_WL(1.6);
        o.SetLimitingPileStress_T_WL(4.0e6);
        o.SetRigidBoundaryLevel(-35.5f);
        o.SetIncType(AnalysisOptions::LOAD_ONLY);
        PileGeometry& pile = Model().m_PileGeometry;
        pile.SetSolid(0);
        pile.SetCircular(0);
        pile.SetUnderream(1);
        pile.SetIntSF(0.8f);
        pile.SetPileBaseDepth(18.0f);
        pile.SetYoungsModulus_Compression(2.1e11f);
        CPileCrossSectionDim top;
        top.SetSideWidth(0.914f);
        top.SetShaftWallThickness(0.016f);
        top.SetBaseWallThickness(0.02f);
        CPileCrossSectionDim bottom = top;
        bottom.SetShaftWallThickness(0.0125f);
        pile.GetPileDimArray() = {top, bottom};
    }

    std::string Sections()
    {
        m_View.WriteAnalysisOptions();
        m_View.WritePileProperties();
        m_View.WriteTZCurveData();
        m_View.WriteTipLoadCurveData();
        return m_View.m_Markup;
    }
};

TEST_F(InputEchoGoldenTest, CodeBasedWithEveryCurveKind)
{
    CodeBasedModel();
    ReportTest::ExpectGoldenText(Sections(), "input-echo-code-based.txt");
}

TEST_F(InputEchoGoldenTest, WorkingLoadHollowPile)
{
    WorkingLoadHollowModel();
    ReportTest::ExpectGoldenText(Sections(), "input-echo-working-load.txt");
}

} // namespace
