// The whole numbers of a model's records that name an entry past their list, each named as a refusal of its member.
#include "engine/model/ListNumbers.h"

#include "engine/model/PileData.h"

#include "framework/BaseUnits.h"
#include "framework/JsonNames.h"

namespace {

using Varnek::CNumberPastList;

// What a kind of number counts: the first number that names an entry (below it, what the numbers
// below mean), the words of one entry and of several ("t-z curve", "t-z curves"), and who holds
// them: the model its curves, the catalogue its units.
struct CListNumbers
{
    int m_First;
    const char* m_Below;
    const char* m_Entry;
    const char* m_Entries;
    const char* m_Holder;
};

constexpr CListNumbers kTZCurves{2, "0 or 1 none", "t-z curve", "t-z curves", "the model holds"};
constexpr CListNumbers kTipLoadCurves{2, "0 or 1 none", "tip-load curve", "tip-load curves", "the model holds"};
constexpr CListNumbers kNqPhiCurves{3, "1 and 2 the standard curves", "Nq-phi curve", "Nq-phi curves",
                                    "the model holds"};
constexpr CListNumbers kLengthUnits{1, "0 none", "unit of length", "units of length", "there are"};
constexpr CListNumbers kForceUnits{1, "0 none", "unit of force", "units of force", "there are"};

// Adds the fault of a record's number past the count entries of its list; a number within adds nothing.
void HoldListNumber(std::vector<CNumberPastList>& past, CNumberPastList::LIST list, std::size_t record,
                    const Tarko::Storage<int>& number, const CListNumbers& numbers, int count)
{
    const int last = numbers.m_First + count - 1;
    if (number.Get() <= last)
        return;
    const std::string entries = count == 0   ? "no " + std::string(numbers.m_Entry)
                                : count == 1 ? "1 " + std::string(numbers.m_Entry)
                                             : std::to_string(count) + " " + numbers.m_Entries;
    const std::string named =
        count == 0   ? std::string()
        : count == 1 ? ", " + std::to_string(last) + " names it"
                     : ", " + std::to_string(numbers.m_First) + " to " + std::to_string(last) + " name them";
    past.push_back({list, record,
                    "record " + std::to_string(record + 1) + ": the member \"" +
                        Tarko::JsonMemberName(number.GetJsonNameID()) + "\" holds " + std::to_string(number.Get()) +
                        ", where " + numbers.m_Holder + " " + entries + " (" + numbers.m_Below + named + ")"});
}

} // namespace

std::vector<Varnek::CNumberPastList> Varnek::NumbersPastTheirLists(const CPileData& model)
{
    using LIST = CNumberPastList::LIST;
    std::vector<CNumberPastList> past;
    const int nqPhi = static_cast<int>(model.m_NqPhiCurves.size());
    const int tz = model.NumTZCurves();
    const int tipLoad = model.NumTipLoadCurves();
    for (std::size_t m = 0; m < model.m_Materials.size(); ++m)
        HoldListNumber(past, LIST::COMBINED_MATERIALS, m, model.m_Materials[m].GetNonLinearStorage(), kNqPhiCurves,
                       nqPhi);
    const auto loadTransfer = [&](LIST list, std::size_t m, const PileBaseMaterial& material) {
        HoldListNumber(past, list, m, material.GetTZCurveStorage(), kTZCurves, tz);
        HoldListNumber(past, list, m, material.GetTipLoadCurveStorage(), kTipLoadCurves, tipLoad);
    };
    for (std::size_t m = 0; m < model.m_DrainedMaterials.size(); ++m) {
        const PileDrainedMaterial& material = model.m_DrainedMaterials[m];
        loadTransfer(LIST::DRAINED_MATERIALS, m, material);
        HoldListNumber(past, LIST::DRAINED_MATERIALS, m, material.GetNonLinearStorage(), kNqPhiCurves, nqPhi);
    }
    for (std::size_t m = 0; m < model.m_UndrainedMaterials.size(); ++m)
        loadTransfer(LIST::UNDRAINED_MATERIALS, m, model.m_UndrainedMaterials[m]);
    const auto labels = [&](LIST list, const std::vector<CPileCapacityChartLabel>& held, const CListNumbers& units,
                            Tarko::Dimension dimension) {
        for (std::size_t l = 0; l < held.size(); ++l)
            HoldListNumber(past, list, l, held[l].GetUnitStorage(), units,
                           Tarko::Data::CBaseUnits::NumUnits(dimension));
    };
    labels(LIST::HORIZONTAL_LABELS, model.m_HorizontalChartLabels, kLengthUnits, Tarko::DIMENSION_LENGTH);
    labels(LIST::VERTICAL_LABELS, model.m_VerticalChartLabels, kForceUnits, Tarko::DIMENSION_FORCE);
    return past;
}
