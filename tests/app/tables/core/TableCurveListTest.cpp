// The t-z and tip-load curve tables without a display: a curve a material names is not cut, in every one of the nine.
#include "app/tables/core/TableCurveList.h"

#include "app/document/PileDoc.h"
#include "app/tables/core/TableEmpiricalCurves.h"
#include "app/tables/core/TableParametricCurves.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using PileTest::CScriptedShellPrompt;

class TableCurveListTest : public ::testing::Test, protected PileTest::CTestDocument<CScriptedShellPrompt>
{
protected:
    // Every t-z and tip-load list holds two curves (and nothing else), named by kind and position ("EP t-z 2"), so that
    // each list's place among the global indexes is known by hand: index 1 is "None", then two a
    // block in the order elastic-plastic, Chin & Poulos, API, Vijayvergiya, user, logarithmic.
    void FillTwoCurvesOfEveryKind()
    {
        CPileData& model = Model();
        model.m_ElasPlasTZCurves.clear();
        model.m_ChinPoulosTZCurves.clear();
        model.m_API1993TZCurves.clear();
        model.m_VijayvergiyaTZCurves.clear();
        model.m_LogTZCurves.clear();
        model.m_ElasPlasTipLoadCurves.clear();
        model.m_ChinPoulosTipLoadCurves.clear();
        model.m_VijayvergiyaTipLoadCurves.clear();
        model.m_LogTipLoadCurves.clear();
        model.m_UserTZCurves.clear();
        model.m_UserTipLoadCurves.clear();
        model.m_APITipLoadCurves.clear();
        for (int i = 1; i <= 2; ++i) {
            const std::string n = std::to_string(i);
            model.m_ElasPlasTZCurves.emplace_back(true, "EP t-z " + n);
            model.m_ChinPoulosTZCurves.emplace_back(true, "CP t-z " + n);
            model.m_API1993TZCurves.emplace_back(true, "API t-z " + n);
            model.m_VijayvergiyaTZCurves.emplace_back(true, "Vij t-z " + n);
            model.m_LogTZCurves.emplace_back(true, "Log t-z " + n);
            model.m_ElasPlasTipLoadCurves.emplace_back(true, "EP tip " + n);
            model.m_ChinPoulosTipLoadCurves.emplace_back(true, "CP tip " + n);
            model.m_VijayvergiyaTipLoadCurves.emplace_back(true, "Vij tip " + n);
            model.m_LogTipLoadCurves.emplace_back(true, "Log tip " + n);
            for (auto* user : {&model.m_UserTZCurves, &model.m_UserTipLoadCurves, &model.m_APITipLoadCurves}) {
                GeoPileCurve curve;
                curve.m_Curve.SetName("User " + n);
                user->push_back(curve);
            }
        }
    }
    // The global index of position p of block b when every block holds two curves.
    static int Index(int block, int position) { return 2 + 2 * block + position - 1; }
};

// A Cut of a curve that a material names would leave the material with no curve: it is refused
// before anything reaches the clipboard, naming the materials, and the curve and the material's
// index stay; the curve before it, named by nothing, is cut, and the material still names its
// curve, now one place earlier. In each of the nine tables, t-z and tip-load.
TEST_F(TableCurveListTest, ACurveAMaterialNamesIsNotCutInAnyCurveTable)
{
    using Maker = std::function<std::unique_ptr<CTableCurveList>(CPileDoc&, IShellPrompt&)>;
    const auto make = [](auto* table) {
        using Table = std::remove_pointer_t<decltype(table)>;
        return Maker([](CPileDoc& document, IShellPrompt& prompt) -> std::unique_ptr<CTableCurveList> {
            return std::make_unique<Table>(document, prompt);
        });
    };
    const struct
    {
        const char* m_sName;
        Maker m_Make;
        bool m_bTipLoad;
        int m_nBlock;         // 0 elastic-plastic, 1 Chin & Poulos, 2 API, 3 Vijayvergiya, 5 logarithmic
        const char* m_sFirst; // the name of the list's second curve once the first is cut
    } tables[] = {
        {"elastic-plastic t-z", make(static_cast<CTableElasPlasTZCurves*>(nullptr)), false, 0, "EP t-z 2"},
        {"Chin & Poulos t-z", make(static_cast<CTableChinPoulosTZCurves*>(nullptr)), false, 1, "CP t-z 2"},
        {"API t-z", make(static_cast<CTableEmpiricalAPI1993TZ*>(nullptr)), false, 2, "API t-z 2"},
        {"Vijayvergiya t-z", make(static_cast<CTableEmpiricalVijayvergiyaTZ*>(nullptr)), false, 3, "Vij t-z 2"},
        {"logarithmic t-z", make(static_cast<CTableLogTZCurves*>(nullptr)), false, 5, "Log t-z 2"},
        {"elastic-plastic tip", make(static_cast<CTableElasPlasTipLoadCurves*>(nullptr)), true, 0, "EP tip 2"},
        {"Chin & Poulos tip", make(static_cast<CTableChinPoulosTipLoadCurves*>(nullptr)), true, 1, "CP tip 2"},
        {"Vijayvergiya tip", make(static_cast<CTableEmpiricalVijayvergiyaTipLoad*>(nullptr)), true, 3, "Vij tip 2"},
        {"logarithmic tip", make(static_cast<CTableLogTipLoadCurves*>(nullptr)), true, 5, "Log tip 2"},
    };
    for (const auto& row : tables) {
        SCOPED_TRACE(row.m_sName);
        FillTwoCurvesOfEveryKind();
        Model().m_DrainedMaterials.clear();
        Model().m_UndrainedMaterials.clear();
        // The drained "Sand" names the table's second curve; the undrained "Clay" the same place of
        // the other sequence, which the table's curves are not.
        Model().m_DrainedMaterials.emplace_back(1);
        Model().m_DrainedMaterials.back().SetName("Sand");
        Model().m_UndrainedMaterials.emplace_back(1);
        Model().m_UndrainedMaterials.back().SetName("Clay");
        PileBaseMaterial& sand = Model().m_DrainedMaterials.back();
        PileBaseMaterial& clay = Model().m_UndrainedMaterials.back();
        const int named = Index(row.m_nBlock, 2);
        if (row.m_bTipLoad) {
            sand.SetTipLoadCurve(named);
            clay.SetTZCurve(named);
        } else {
            sand.SetTZCurve(named);
            clay.SetTipLoadCurve(named);
        }
        const auto namedBySand = [&] { return row.m_bTipLoad ? sand.GetTipLoadCurve() : sand.GetTZCurve(); };
        const auto namedByClay = [&] { return row.m_bTipLoad ? clay.GetTZCurve() : clay.GetTipLoadCurve(); };

        const std::unique_ptr<CTableCurveList> table = row.m_Make(m_Document, m_Prompt);
        table->InitialUpdate();
        ASSERT_EQ(table->GetRecordCount(), 2);
        const std::size_t boxes = m_Prompt.Boxes().size();

        ASSERT_TRUE(table->SetCurrentCell(table->RecToRow(2), 1));
        bool delivered = false;
        EXPECT_FALSE(table->OnEditCut([&delivered](const std::string&) { return delivered = true; }));
        EXPECT_FALSE(delivered) << "nothing reached the clipboard";
        ASSERT_EQ(m_Prompt.Boxes().size(), boxes + 1);
        EXPECT_EQ(m_Prompt.Boxes().back().m_sText,
                  std::string(CTableCurveList::kNamedCurveCutText) + " (Sand: drained material 1).");
        EXPECT_EQ(table->GetRecordCount(), 2);
        EXPECT_EQ(namedBySand(), named);
        EXPECT_EQ(namedByClay(), named) << "the other sequence is not this table's";

        ASSERT_TRUE(table->SetCurrentCell(table->RecToRow(1), 1));
        std::string cut;
        EXPECT_TRUE(table->OnEditCut([&cut](const std::string& text) {
            cut = text;
            return true;
        }));
        EXPECT_NE(cut.find(row.m_bTipLoad ? "tip 1" : "t-z 1"), std::string::npos) << cut;
        ASSERT_EQ(table->GetRecordCount(), 1);
        EXPECT_EQ(table->GetFieldText(1, 1), row.m_sFirst);
        EXPECT_EQ(namedBySand(), Index(row.m_nBlock, 1)) << "on the same curve, one place earlier";
        EXPECT_EQ(namedByClay(), named);
    }
}

// The example the elastic-plastic t-z curve of which both its materials name: the Cut is refused
// naming them both, and both still name it, so that the analysis still finds their curve.
TEST_F(TableCurveListTest, TheCurveBothMaterialsOfTheStagedExampleNameIsNotCut)
{
    ASSERT_TRUE(m_Document.OnOpenDocument(PileTest::ExamplesDir() + "/staged-cyclic.pls"));
    Model().m_StageResults.clear();
    std::vector<int> named;
    for (const PileBaseMaterial& material : Model().m_DrainedMaterials)
        named.push_back(material.GetTZCurve());
    for (const PileBaseMaterial& material : Model().m_UndrainedMaterials)
        named.push_back(material.GetTZCurve());
    ASSERT_EQ(named.size(), 2u);
    ASSERT_EQ(named[0], named[1]);
    ASSERT_TRUE(Model().IsElasticPlasticTZCurve(named[0]));
    const int position = Model().GetElasticPlasticTZCurve_FromGlobal(named[0]);

    CTableElasPlasTZCurves table(m_Document, m_Prompt);
    table.InitialUpdate();
    ASSERT_TRUE(table.SetCurrentCell(table.RecToRow(position), 0));
    bool delivered = false;
    EXPECT_FALSE(table.OnEditCut([&delivered](const std::string&) { return delivered = true; }));
    EXPECT_FALSE(delivered);
    ASSERT_FALSE(m_Prompt.Boxes().empty());
    const std::string& refusal = m_Prompt.Boxes().back().m_sText;
    EXPECT_EQ(refusal.rfind(CTableCurveList::kNamedCurveCutText, 0), 0u) << refusal;
    EXPECT_EQ(std::count(refusal.begin(), refusal.end(), ':'), 3) << "both materials named: " << refusal;
    for (const PileBaseMaterial& material : Model().m_DrainedMaterials)
        EXPECT_EQ(material.GetTZCurve(), named[0]);
    for (const PileBaseMaterial& material : Model().m_UndrainedMaterials)
        EXPECT_EQ(material.GetTZCurve(), named[0]);
}

} // namespace
