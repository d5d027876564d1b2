// The legend of the limiting criteria under a capacity table: what each criterion number of the table stands for.
#include "app/report/core/ResultsView.h"

#include "app/document/PileDoc.h"

#include "framework/QvtFormat.h"

#include <span>

namespace {

// Prints the numbered key that explains the criterion numbers shown in a capacity table. The fixed
// texts are lists chosen by design method, by compression or tension, and by solid or hollow pile;
// code-based designs and model piles leave the wording to the design-code object.
// WriteLimitingCriteriaLegend makes that choice and passes a list to AddLegendLines, which puts
// the title first. The numbers are part of the texts, so inserting or reordering a line changes
// what a printed number means.
constexpr const char* kLegendTitle = "# Limiting criteria :";

// Working load. Lines 1 and 3 of the solid compression list end with a tab, as the report has
// always printed them.
constexpr const char* kWorkingCompressionSolid[] = {
    "1: Global factor of safety\t",
    "2: Shaft and base factors of safety",
    "3: Shaft factor of safety\t",
    "4: Davo material limiting stress [Compression]",
};
// A hollow pile splits the global and the partial criteria into unplugged, auto-plugged and
// plugged cases, which gives 3 + 3 lines. The shaft and material criteria make it eight, so a
// material limit is number 8 here and 4 for a solid pile.
constexpr const char* kWorkingCompressionHollow[] = {
    "1: Global factor of safety and unplugged pile",
    "2: Global factor of safety and auto-plugging condition",
    "3: Global factor of safety and plugged condition",
    "4: Partial factors of safety on end-bearing and shaft friction, and unpluggged pile",
    "5: Partial factors of safety on end-bearing and shaft friction,and auto-pluggging condition",
    "6: Partial factors of safety on end-bearing and shaft friction, and pluggged pile",
    "7: Shaft factor of safety and plugged pile",
    "8: Davo material limiting stress [Compression]",
};
constexpr const char* kWorkingTensionSolid[] = {
    "1: Factor of safety on shaft",
    "2: Davo material limiting stress [Tension]",
};
// The material limit is number 4 here but 2 in the solid list, so the wrong list would misname a
// criterion.
constexpr const char* kWorkingTensionHollow[] = {
    "1: Factor of safety on shaft [Plugged]",
    "2: Factor of safety on shaft [Unplugged]",
    "3: Factor of safety on shaft [Auo-plugged]",
    "4: Davo material limiting stress [Tension]",
};

// Design resistance: the last line of each compression list is the pile-material criterion, listed
// only when the capacity is limited by the pile material.
constexpr const char* kDesignCompressionSolid[] = {
    "1: Partial factors on base & shaft",
    "2: Total resistance factor",
    "3: Davo material compressive strength",
};
// Lines run in pairs for each plugging case: odd numbers 1 to 5 are partial factors, even numbers
// 2 to 6 the total factor. The material line must stay last, since it is removed by position.
constexpr const char* kDesignCompressionHollow[] = {
    "1: Plugged pile.[Partial factors on base & shaft]",
    "2: Plugged pile.[Total resistance factor]",
    "3: Unplugged pile - Internal soil remains at ground level.[Partial factors on base & shaft]",
    "4: Unplugged pile - Internal soil remains at ground level.[Total resistance factor]",
    "5: Unplugged pile - Internal soil level changes with driven pile depth.[Partial factors on base & shaft]",
    "6: Unplugged pile - Internal soil level changes with driven pile depth.[Total resistance factor]",
    "7: Davo material compressive strength",
};
// An array of one entry, so that tension goes through the same span as the compression lists.
constexpr const char* kDesignTension[] = {"1: Shaft in tension"};
constexpr const char* kDesignNote =
    "Note: Design resistance does not include any consideration of negative skin friction.";

void AddLegendLine(std::string& markup, const char* text)
{
    Tarko::CQvtFormat::AddString(markup, text, 0);
    Tarko::CQvtFormat::AddBlankLine(markup);
}

// The span lets one function take lists of different lengths without a separate count.
void AddLegendLines(std::string& markup, std::span<const char* const> lines)
{
    AddLegendLine(markup, kLegendTitle);
    for (const char* line : lines)
        AddLegendLine(markup, line);
}

} // namespace

// Model piles are dealt with first, whatever the design method; otherwise the method decides. A
// method outside the three cases writes nothing.
void ResultsView::WriteLimitingCriteriaLegend(bool tension, bool modelPile)
{
    // A missing document is tolerated here by writing no legend.
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    // Any non-zero type counts as solid, so an H pile, stored as 2, shares the solid pile's lists.
    const bool solid = model.m_PileGeometry.GetSolid() != 0;
    // A code-based model without its code object (a damaged file) has no legend to show.
    const CGeoPileCode* code = options.m_pDesignCode.get();

    // The tension argument plays no part on this path: the code object is called with fixed flags.
    if (modelPile) {
        if (code != nullptr)
            code->WriteCriteriaLegend(m_Markup, solid, false, true);
        return;
    }
    switch (options.GetDesignOp()) {
    case AnalysisOptions::CODE_BASED:
        if (code != nullptr)
            code->WriteCriteriaLegend(m_Markup, solid, !tension, false);
        return;
    case AnalysisOptions::WORKING_LOAD:
        // One branch of each conditional is turned into a span explicitly because the arrays
        // differ in length, 2 and 4 or 4 and 8, and so have no common type of their own.
        if (tension)
            AddLegendLines(m_Markup,
                           solid ? std::span<const char* const>(kWorkingTensionSolid) : kWorkingTensionHollow);
        else
            AddLegendLines(m_Markup,
                           solid ? std::span<const char* const>(kWorkingCompressionSolid) : kWorkingCompressionHollow);
        return;
    case AnalysisOptions::DESIGN_RESISTANCE: {
        // Starts with the tension list, which is the same for solid and hollow piles and is never
        // shortened.
        std::span<const char* const> lines = kDesignTension;
        if (!tension) {
            // Without the material limit the last line is cut off, leaving 2 of 3 lines for a
            // solid pile and 6 of 7 for a hollow one. The remaining numbers are unaffected because
            // only the end is dropped.
            lines = solid ? std::span<const char* const>(kDesignCompressionSolid) : kDesignCompressionHollow;
            if (!options.IsCompressiveCapacityLimitedByPileMaterialStrength())
                lines = lines.first(lines.size() - 1);
        }
        AddLegendLines(m_Markup, lines);
        // The note follows the design resistance legend in both compression and tension.
        AddLegendLine(m_Markup, kDesignNote);
        return;
    }
    }
}
