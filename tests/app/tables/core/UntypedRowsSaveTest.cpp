// A curve point row or a stepped section's cross section added in a grid and left untyped: the model is not saved (no file the program would refuse to open), and saves once the values are typed or the row deleted.
#include "app/document/PileDataModules.h"
#include "app/document/SaveFileChooser.h"
#include "app/tables/core/TZCurvesCoordinateTable.h"
#include "app/tables/core/TZCurvesFrame.h"
#include "app/tables/core/TZCurvesView.h"
#include "engine/model/PileCrossSectionDim.h"
#include "engine/model/PileData.h"
#include "tests/app/tables/core/TestCurveEditor.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Point = Tarko::Data::GeoCurve::Point;

// Answers a Save As with the path given.
class CUntypedSaveChooser : public ISaveFileChooser
{
public:
    explicit CUntypedSaveChooser(std::string path) : m_sPath(std::move(path)) {}
    std::optional<std::string> ChooseFileToSave(const std::string&, const std::string&, const std::string&) override
    {
        return m_sPath;
    }

private:
    std::string m_sPath;
};

class UntypedRowsSaveTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    UntypedRowsSaveTest()
    {
        SetProgramVersionTextForTests("20.0");
        fs::create_directories(m_Environment.path("files"));
    }
    ~UntypedRowsSaveTest() override { SetProgramVersionTextForTests(""); }

    std::string Path(const std::string& name) { return m_Environment.path("files/" + name); }

    // Save As of the document under the path; the messages it gave.
    bool SaveAs(const std::string& path, CPileDoc& document)
    {
        m_nMessages = m_Prompt.Recorder().Messages().size();
        CUntypedSaveChooser chooser(path);
        document.SetSaveFileChooser(&chooser);
        const bool saved = document.OnFileSaveAs();
        document.SetSaveFileChooser(nullptr);
        return saved;
    }
    bool SaveAs(const std::string& path) { return SaveAs(path, m_Document); }
    std::vector<std::string> NewMessages()
    {
        const auto& all = m_Prompt.Recorder().Messages();
        return {all.begin() + static_cast<std::ptrdiff_t>(m_nMessages), all.end()};
    }

    // For each form: Save As is refused with the message (also kept for automation), writes no file
    // and leaves a file already at the path as it was.
    void ExpectRefused(const std::string& message) { ExpectRefused(message, m_Document); }
    void ExpectRefused(const std::string& message, CPileDoc& document)
    {
        for (const char* name : {"untyped.pls", "untyped.json"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(SaveAs(Path(name), document));
            EXPECT_EQ(NewMessages(), std::vector<std::string>{message});
            EXPECT_EQ(document.GetSaveRefusal(), message);
            EXPECT_FALSE(fs::exists(Path(name)));
        }
        const std::string existing = Path("existing.pls");
        KelmTest::CKelmTestEnvironment::writeFile(existing, "the engineer's earlier file");
        EXPECT_FALSE(SaveAs(existing, document));
        EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(existing), "the engineer's earlier file");
        EXPECT_EQ(document.GetPathName(), "") << "a refused save renames nothing";
        EXPECT_TRUE(document.IsModified());
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(m_Environment.path("files")))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"existing.pls"}) << "no temporary file is left";
        fs::remove(existing);
    }

    // The model saved in each form and opened again; each reopened model goes to check.
    template <class Check>
    void ExpectSavedAndReopened(Check&& check)
    {
        for (const char* name : {"typed.pls", "typed.json"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(SaveAs(Path(name))) << ::testing::PrintToString(NewMessages());
            EXPECT_EQ(m_Document.GetSaveRefusal(), "");
            auto reopened = MakeDocument();
            ASSERT_TRUE(reopened->OnOpenDocument(Path(name))) << reopened->GetOpenRefusal();
            check(reopened->m_PileData);
        }
    }

    std::size_t m_nMessages = 0;
};

// The t-z editor open on a curve of two points, its grid's append row given a new row by Insert.
class UntypedCurveRowTest : public UntypedRowsSaveTest
{
protected:
    void SetUp() override
    {
        CurveEditorTest::MakeUserCurves(Model().m_UserTZCurves, Model().m_UserTZCurveIds, "Clay",
                                        {{{0, 0, 0, 0}, {0.01, 1, 0, 0}}});
        m_View.OnInitialUpdate();
        m_Table.InitialUpdate();
        ASSERT_EQ(m_Table.GetRecordCount(), 2);
        ASSERT_TRUE(m_Table.SetCurrentCell(m_Table.RecToRow(3), 1));
        ASSERT_TRUE(m_Table.InsertRecords());
        ASSERT_EQ(Points().size(), 3u) << "the new row is a point of the model's curve";
    }
    std::vector<Point>& Points() { return Model().m_UserTZCurves.front().m_Curve.GetPoints(); }

    CTZCurvesFrame m_Frame{m_Document, m_Prompt};
    CTZCurvesView m_View{m_Frame};
    CTZCurvesCoordinateTable m_Table{m_Document, m_Prompt, m_Frame};
};

constexpr const char* kUntypedPoint = "Point 3 of the t-z curve \"Clay 1\" has no number typed in: type its "
                                      "displacement and t/tmax, or delete the row, before saving.";

TEST_F(UntypedCurveRowTest, AnUntypedPointIsNotSavedAndTheTypedOneOpensAgainEqual)
{
    ExpectRefused(kUntypedPoint);

    ASSERT_TRUE(m_Table.StartEditing(m_Table.RecToRow(3), 1));
    ASSERT_TRUE(m_Table.CommitEdit("0.02"));
    ASSERT_TRUE(m_Table.StartEditing(m_Table.RecToRow(3), 2));
    ASSERT_TRUE(m_Table.CommitEdit("0.5"));
    ASSERT_TRUE(m_Table.CloseTable());
    ASSERT_EQ(Points().size(), 3u);
    ExpectSavedAndReopened([&](const CPileData& reopened) {
        EXPECT_EQ(reopened.m_UserTZCurves, Model().m_UserTZCurves);
        const auto& points = reopened.m_UserTZCurves.front().m_Curve.GetPoints();
        ASSERT_EQ(points.size(), 3u);
        EXPECT_TRUE(std::ranges::any_of(points, [](const Point& point) { return point.y == 0.5; }))
            << "the typed point is kept";
    });
}

TEST_F(UntypedCurveRowTest, AnUntypedPointDeletedLetsTheModelSave)
{
    ExpectRefused(kUntypedPoint);

    m_Table.SelectRows(m_Table.RecToRow(3), m_Table.RecToRow(3));
    ASSERT_TRUE(m_Table.OnEditDelete());
    ASSERT_EQ(Points().size(), 2u);
    ExpectSavedAndReopened(
        [&](const CPileData& reopened) { EXPECT_EQ(reopened.m_UserTZCurves, Model().m_UserTZCurves); });
}

// Every kind of value a grid adds to be typed in, each left untyped on its own: a point of each kind
// of curve with its x or its y untyped, and a cross section with its depth or its size untyped. Each
// model is refused with the message naming the value, in both forms, and nothing is written.
TEST_F(UntypedRowsSaveTest, EachKindOfUntypedValueRefusesTheSaveWithItsMessage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto curve = [](std::list<GeoPileCurve>& curves, const std::string& name, std::vector<Point> points) {
        curves.push_back(CurveEditorTest::MakeCurve(static_cast<int>(curves.size()) + 1, name, std::move(points)));
    };
    const auto nqPhi = [](std::list<Tarko::Data::GeoCurve>& curves, const std::string& name,
                          std::vector<Point> points) {
        curves.emplace_back(name);
        curves.back().GetPoints() = std::move(points);
    };
    const auto section = [](std::vector<CPileCrossSectionDim>& sections, std::pair<double, double> second) {
        CPileCrossSectionDim stepped;
        stepped.m_VaryingCrossSections = {{0.0, 0.9}, second};
        stepped.SetUniformSection(false);
        sections = {stepped};
    };
    const struct
    {
        const char* what;
        std::function<void(CPileData&)> untype;
        const char* message;
    } rows[] = {
        {"a t-z point's displacement",
         [&](CPileData& m) {
             curve(m.m_UserTZCurves, "Clay 1", {{0, 0, 0, 0}, {nan, 0.5, 0, 0}, {0.02, 1, 0, 0}});
         },
         "Point 2 of the t-z curve \"Clay 1\" has no number typed in: type its displacement and t/tmax, or delete the "
         "row, before saving."},
        {"a t-z point's t/tmax",
         [&](CPileData& m) {
             curve(m.m_UserTZCurves, "Clay 1", {{0, 0, 0, 0}, {0.01, nan, 0, 0}});
         },
         "Point 2 of the t-z curve \"Clay 1\" has no number typed in: type its displacement and t/tmax, or delete the "
         "row, before saving."},
        {"a tip-load point's displacement",
         [&](CPileData& m) {
             curve(m.m_UserTipLoadCurves, "Sand 1", {{nan, 0, 0, 0}, {0.05, 1, 0, 0}});
         },
         "Point 1 of the tip-load curve \"Sand 1\" has no number typed in: type its displacement and q/qmax, or delete "
         "the row, before saving."},
        {"a tip-load point's q/qmax",
         [&](CPileData& m) {
             curve(m.m_UserTipLoadCurves, "Sand 1", {{0, 0, 0, 0}, {0.02, 0.6, 0, 0}, {0.05, nan, 0, 0}});
         },
         "Point 3 of the tip-load curve \"Sand 1\" has no number typed in: type its displacement and q/qmax, or delete "
         "the row, before saving."},
        {"an Nq-Phi point's Phi'",
         [&](CPileData& m) {
             nqPhi(m.m_NqPhiCurves, "Site Nq", {{25, 10, 0, 0}, {nan, 40, 0, 0}});
         },
         "Point 2 of the Nq-Phi curve \"Site Nq\" has no number typed in: type its Phi' and Nq, or delete the row, "
         "before saving."},
        {"an Nq-Phi point's Nq",
         [&](CPileData& m) {
             nqPhi(m.m_NqPhiCurves, "Site Nq", {{25, nan, 0, 0}, {35, 40, 0, 0}});
         },
         "Point 1 of the Nq-Phi curve \"Site Nq\" has no number typed in: type its Phi' and Nq, or delete the row, "
         "before saving."},
        {"a cross section's depth",
         [&](CPileData& m) {
             section(m.m_PileGeometry.GetPileDimArray(), {nan, 0.7});
         },
         "Cross section 2 of the pile's section 1 has no number typed in: type its depth and size, or lower the number "
         "of cross sections, before saving."},
        {"a cross section's size",
         [&](CPileData& m) {
             section(m.m_PileGeometry.GetPileDimArray(), {6.0, nan});
         },
         "Cross section 2 of the pile's section 1 has no number typed in: type its depth and size, or lower the number "
         "of cross sections, before saving."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each on a model of its own, as made (no user curve), and in an empty folder.
        auto document = MakeDocument();
        ASSERT_TRUE(document->m_PileData.m_UserTZCurves.empty() && document->m_PileData.m_UserTipLoadCurves.empty() &&
                    document->m_PileData.m_NqPhiCurves.empty());
        row.untype(document->m_PileData);
        document->SetModifiedFlag(true);
        ExpectRefused(row.message, *document);
        fs::remove_all(m_Environment.path("files"));
        fs::create_directories(m_Environment.path("files"));
    }
}

// A stepped section whose second cross section was made without values (the pairs a grid adds to be
// typed in are NaN until they are).
class UntypedSectionPairTest : public UntypedRowsSaveTest
{
protected:
    void SetUp() override
    {
        CPileCrossSectionDim section;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        section.m_VaryingCrossSections = {{0.0, 0.9}, {nan, nan}};
        section.SetUniformSection(false);
        Sections() = {section, section};
        Sections()[0].m_VaryingCrossSections.pop_back();
        m_Document.SetModifiedFlag(true);
    }
    std::vector<CPileCrossSectionDim>& Sections() { return Model().m_PileGeometry.GetPileDimArray(); }
};

TEST_F(UntypedSectionPairTest, AnUntypedCrossSectionIsNotSavedAndTheTypedOneOpensAgainEqual)
{
    ExpectRefused("Cross section 2 of the pile's section 2 has no number typed in: type its depth and size, or "
                  "lower the number of cross sections, before saving.");

    Sections()[1].m_VaryingCrossSections[1] = {6.0, 0.7};
    ExpectSavedAndReopened([&](const CPileData& reopened) {
        const auto& sections = reopened.m_PileGeometry.GetPileDimArray();
        ASSERT_EQ(sections.size(), 2u);
        EXPECT_EQ(sections[1].m_VaryingCrossSections, (std::vector<std::pair<double, double>>{{0.0, 0.9}, {6.0, 0.7}}));
    });
}

} // namespace
