// The input-echo sections of two whole models rendered as text and compared with golden files.
#include "tests/app/report/core/ResultsViewInputFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds complete models and compares the mark-up that the view writes for their input sections
// with golden files. Each fixture has one step that fills the document's model and options and a
// Sections() that calls the view's writers in a fixed order and returns the text gathered in
// m_Markup. Filling must come first, because the echo shows what the model and options hold when a
// writer runs. Number formats and length units are chosen before writing too, since they shape the
// text.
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
        // Settlements must be switched on as well as the method chosen; the t-z mode of the echo
        // depends on both.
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
        // The range divides evenly by the increment: (25 - 15) / 2.5 gives four steps, so the
        // lengths are 15, 17.5, 20, 22.5 and 25.
        pile.SetRangeTop(15.0f);
        pile.SetRangeBase(25.0f);
        pile.SetIncType(PileGeometry::INC_SIZE);
        pile.SetIncSize(2.5f);
        CPileCrossSectionDim uniform;
        CPileCrossSectionDim stepped;
        // The first numbers rise 0, 6, 12 while the second fall 1.2, 1.05, 0.9, which makes the
        // steps. The other entry stays as constructed, so the echo meets a pile with steps and one
        // without in the same array.
        stepped.m_VaryingCrossSections = {{0.0, 1.2}, {6.0, 1.05}, {12.0, 0.9}};
        pile.GetPileDimArray() = {uniform, stepped};
        ReportTest::FillEveryCurveKind(Model());
    }

    // A working-load model with a square hollow pile of one length, the elastic continuum under
    // elevations, and only the API tip-load curve of a new model; default formats, mm lengths.
    void WorkingLoadHollowModel()
    {
        // ASSERT_TRUE needs a function that returns void, so the model is filled by a void helper
        // and the text is fetched separately.
        ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
        AnalysisOptions& o = Options();
        o.SetCalcSettlements(true);
        o.SetLimitingPileStress_WL(true);
        // The two stress limits have different values, so an echo that swapped them would not
        // match the golden file.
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
        // The second section copies the first and changes just the shaft wall, from 0.016 to
        // 0.0125; the side width 0.914 and base wall 0.02 stay equal.
        CPileCrossSectionDim bottom = top;
        bottom.SetShaftWallThickness(0.0125f);
        pile.GetPileDimArray() = {top, bottom};
    }

    // The writers add to the same m_Markup, so their order here is the order of the golden text. A
    // second call in one test would append the sections again.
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

// Materials of every method for the material sections, Nq-phi curves, radii and convergence.
class MaterialEchoGoldenTest : public ReportTest::CInputEchoTest
{
protected:
    // Appends five undrained materials numbered 1 to 5 and six drained ones numbered 6 to 11, one
    // counter running through both lists. Call it once per test, since push_back adds to what is
    // there.
    void FillMaterials()
    {
        CPileData& model = Model();
        const int undrainedMethods[][2] = {
            {PileUndrainedMaterial::USER_SPEC_ALPHA, PileUndrainedMaterial::USER_SPEC_NC},
            {PileUndrainedMaterial::API1, PileUndrainedMaterial::CALC_NC},
            {PileUndrainedMaterial::API2, PileUndrainedMaterial::DIRECT_QB},
            {PileUndrainedMaterial::DIRECT_QS, PileUndrainedMaterial::USER_SPEC_NC},
            {PileUndrainedMaterial::IS_2911, PileUndrainedMaterial::CALC_NC}};
        int number = 0;
        for (const auto& [skin, base] : undrainedMethods) {
            PileUndrainedMaterial material(++number);
            // Weights and strengths grow with the number, so rows can be told apart: material 1
            // gets 18500 and material 5 gets 20500.
            material.SetUnitWeight(18000.0f + 500.0f * static_cast<float>(number));
            material.SetCuTop(20000.0f * static_cast<float>(number));
            material.SetCuBase(30000.0f * static_cast<float>(number));
            material.SetSFCompMethod(skin);
            material.SetEBCompMethod(base);
            material.SetAlpha(0.55f);
            material.SetUserSpec_qs_Top(15000.0f);
            material.SetUserSpec_qs_Base(45000.0f);
            material.SetUserSpec_qb_Top(1.2e6f);
            material.SetUserSpec_qb_Base(1.8e6f);
            material.SetNc(9.0f);
            // The remainders vary the limits from row to row: numbers 1 to 5 give limit types 1,
            // 2, 0, 1, 2 and end-bearing flags 1, 0, 1, 0, 1.
            material.SetLSFTotalType(number % 3);
            material.SetLSFTotal(1.0e5f);
            material.SetLEBTotalSpec(number % 2);
            material.SetLEBTotal(4.0e6f);
            material.SetTZCurve(number);
            material.SetTipLoadCurve(number);
            model.m_UndrainedMaterials.push_back(material);
        }
        // The third number goes to SetNonLinear. Selection 3 names the first user curve, so the
        // Bolton row refers to "Sand Nq", which is added further down.
        const int drainedMethods[][3] = {{PileDrainedMaterial::BETA, PileDrainedMaterial::USER_SPEC_NQ, 1},
                                         {PileDrainedMaterial::EARTH_PRESSURE, PileDrainedMaterial::BEREZANTZEV, 2},
                                         {PileDrainedMaterial::DIRECT_QS, PileDrainedMaterial::BOLTON, 3},
                                         {PileDrainedMaterial::BETA, PileDrainedMaterial::DIRECT_QB, 1},
                                         {PileDrainedMaterial::EARTH_PRESSURE, PileDrainedMaterial::IS_2911, 1},
                                         {PileDrainedMaterial::DIRECT_QS, PileDrainedMaterial::VESIC, 1}};
        for (const auto& [skin, base, selection] : drainedMethods) {
            PileDrainedMaterial material(++number);
            material.SetUnitWeight(19500.0f);
            material.SetSFCompMethod(skin);
            material.SetEBCompMethod(base);
            material.SetNonLinear(selection);
            material.SetBeta(0.28f);
            material.SetDelta(24.0f);
            material.SetK(0.9f);
            material.SetUserSpec_qs_Top(8000.0f);
            material.SetUserSpec_qs_Base(60000.0f);
            material.SetLSFEffType(number % 3);
            material.SetLSFEff(1.2e5f);
            material.SetNq(35.0f);
            material.SetPhi(36.0f);
            material.SetPhiD(34.0f);
            material.SetPhiCv(33.0f);
            material.SetId(0.65f);
            material.SetUserSpec_qb_Top(3.0e6f);
            material.SetUserSpec_qb_Base(5.0e6f);
            // Numbers 6 to 11 alternate the flag 0, 1, 0, 1, 0, 1, so limited and unlimited end
            // bearing both occur although the limit value is set throughout.
            material.SetLEBEffSpec(number % 2);
            material.SetLEBEff(1.0e7f);
            material.SetEd(2.5e7f);
            material.SetKo(0.45f);
            material.SetTZCurve(2);
            material.SetTipLoadCurve(3);
            model.m_DrainedMaterials.push_back(material);
        }
        Tarko::Data::GeoCurve curve("Sand Nq");
        curve.GetPoints() = {{20.0, 28.0, 0.0, 0.0}, {60.0, 36.0, 0.0, 0.0}, {150.0, 41.5, 0.0, 0.0}};
        model.m_NqPhiCurves = {curve};
        for (double radius : {1.0, 2.5, 5.0})
            model.m_DisplacementRadii.push_back(Tarko::Storage<double>{radius, CPileData::kDisplacementRadiusID});
    }

    // Both material sections come before the Nq-phi curves they may name; the golden files hold
    // this order.
    std::string Sections()
    {
        m_View.WriteUndrainedMaterials();
        m_View.WriteDrainedMaterials();
        m_View.WriteNqPhiCurves();
        m_View.WriteDisplacementRadii();
        m_View.WriteConvergenceControl();
        return m_View.m_Markup;
    }
};

// Code-based EC7 in t-z mode: curve columns, two factor sets; four figures.
TEST_F(MaterialEchoGoldenTest, CodeBasedInTZMode)
{
    Tarko::Util::CNumFormat format;
    format.m_iEngSigFigs = 4;
    m_View.SetNumberFormats(format);
    Options().SetDesignOp(AnalysisOptions::CODE_BASED);
    Options().SetDesCode(AnalysisOptions::EC7);
    Options().SetCalcSettlements(true);
    Options().SetSettlementCalcMethod(AnalysisOptions::T_Z);
    FillMaterials();
    ReportTest::FillEveryCurveKind(Model());
    // Needs the design code and the materials in place, because it sizes the factor lists of the
    // existing materials for that code. The factors below must follow it, as a reset puts them
    // back to 1.
    Model().ResetMaterialFactorSets();
    // Set index 1 is the "M2" column. Each changed factor belongs to a material whose method uses
    // it: undrained 3 has qs specified, drained 0 has Nq specified, drained 3 has qb specified.
    // Elsewhere the cell would read "N.A.".
    Model().m_UndrainedMaterials[3].SetQsFactor(1, 1.4f);
    Model().m_DrainedMaterials[0].SetNqFactor(1, 1.25f);
    Model().m_DrainedMaterials[3].SetQbFactor(1, 1.5f);
    ReportTest::ExpectGoldenText(Sections(), "input-echo-materials-code-based.txt");
}

// Working load with user-defined effective stresses: no soil factors or factor table, the K note,
// no Nq-phi data; default formats, mm lengths.
TEST_F(MaterialEchoGoldenTest, WorkingLoadUserDefinedStresses)
{
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    // Set before writing, as it brings in the K note. No design operation is chosen here, so the
    // model keeps its working-load default and needs no factor sets.
    Options().SetEStress(AnalysisOptions::USER_DEFINED);
    FillMaterials();
    ReportTest::ExpectGoldenText(Sections(), "input-echo-materials-working-load.txt");
}

} // namespace
