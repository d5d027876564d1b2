// Test fixture of the hollow-section capacity writers: the closed-section fixture with an open-ended pile, auto-plugging on, and helpers to read the tables and paragraphs written.
#pragma once

#include "tests/app/report/core/SolidReportFixture.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

namespace PileTest {

inline constexpr float kKiloNewton = 1000.0f;

class CHollowReportFixture : public CSolidReportFixture
{
protected:
    CHollowReportFixture()
    {
        PileGeometry& pile = Model().m_PileGeometry;
        pile.SetSolid(0);
        pile.GetPileDimArray().at(0).SetShaftWallThickness(0.02f);
        pile.GetPileDimArray().at(0).SetBaseWallThickness(0.025f);
        pile.SetAutoPlugging(1);
    }

    void AutoPlugging(bool on) { Model().m_PileGeometry.SetAutoPlugging(on ? 1 : 0); }

    void CodeBased(AnalysisOptions::DESIGN_CODE code)
    {
        Options().SetDesignOp(AnalysisOptions::CODE_BASED);
        Options().SetDesCode(code);
    }

    // A level whose every hollow-section value differs from the others (kN): end bearing on the
    // plug 1200 and on the wall 300, internal friction 400 (250 when following the driven depth),
    // external 900, and so on; the design resistances of nine criteria and a tenth, the pile
    // material's, are 1001 to 1010 kN.
    static CLoadResult HollowRow(float level)
    {
        CLoadResult row;
        row.SetDepth(level);
        row.SetPlugEndBear(1200 * kKiloNewton);
        row.SetWallEndBear(300 * kKiloNewton);
        row.SetIntSF(400 * kKiloNewton);
        row.SetIntSFAuto(250 * kKiloNewton);
        row.SetExtSF(900 * kKiloNewton);
        row.SetExtNegSF(30 * kKiloNewton);
        row.SetIntNegSF(20 * kKiloNewton);
        row.SetIntNegSFAuto(10 * kKiloNewton);
        row.SetPlugCap(2100 * kKiloNewton);
        row.SetUnplugCap(1600 * kKiloNewton);
        row.SetUnplugCapAuto(1450 * kKiloNewton);
        row.SetUltimateCap(1400 * kKiloNewton);
        row.SetDesignCap(1100 * kKiloNewton);
        row.SetAllowableCap(700 * kKiloNewton);
        row.SetCriterion(3);
        row.SetExtSFTension(800 * kKiloNewton);
        row.SetUltimateCapTension(850 * kKiloNewton);
        row.SetDesignCapTension(600 * kKiloNewton);
        row.SetAllowableCapTension(400 * kKiloNewton);
        row.SetCriterionTension(2);
        for (int i = 1; i <= 10; ++i)
            row.DesignCapCriteria.push_back(Tarko::Storage<double>((1000.0 + i) * kKiloNewton, 0));
        for (int i = 1; i <= 3; ++i)
            row.DesignCapTensionCriteria.push_back(Tarko::Storage<double>((500.0 + i) * kKiloNewton, 0));
        return row;
    }

    std::vector<Tarko::CQvtTable> Tables() const
    {
        std::vector<Tarko::CQvtTable> tables;
        for (const Tarko::CQvtBlock& block : Blocks()) {
            if (const auto* table = std::get_if<Tarko::CQvtTable>(&block))
                tables.push_back(*table);
        }
        return tables;
    }

    static std::vector<Tarko::CQvtRow> DataRows(const Tarko::CQvtTable& table)
    {
        std::vector<Tarko::CQvtRow> rows;
        std::copy_if(table.m_Rows.begin(), table.m_Rows.end(), std::back_inserter(rows),
                     [](const Tarko::CQvtRow& row) { return !row.IsHeader(); });
        return rows;
    }

    // The headings, paragraphs and tables of the report so far, one line each: "H text",
    // "P text", "-" for a blank line, "T" and the first header cell for a table.
    std::vector<std::string> Outline() const
    {
        std::vector<std::string> lines;
        for (const Tarko::CQvtBlock& block : Blocks()) {
            if (const auto* heading = std::get_if<Tarko::CQvtHeading>(&block))
                lines.push_back("H " + heading->m_Text);
            else if (const auto* paragraph = std::get_if<Tarko::CQvtParagraph>(&block))
                lines.push_back("P " + paragraph->m_Text);
            else if (std::holds_alternative<Tarko::CQvtBlankLine>(block))
                lines.push_back("-");
            else
                lines.push_back("T");
        }
        return lines;
    }

    // The factored load of a level of the first profile as the capacity rules print it.
    std::string Load(const CLoadResult& row, int criterion, bool compression)
    {
        const float length = Davo::CapacityReport::PileLengthOfRow(Model(), 0, 0, row.GetDepth());
        return Davo::CapacityReport::FactoredLoadText(m_View, Model(), 0, 0, length, criterion, compression, row);
    }
};

} // namespace PileTest
