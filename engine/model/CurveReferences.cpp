// The soil materials whose curve numbers name no curve the model holds, each named as a refusal of its member.
#include "engine/model/CurveReferences.h"

#include "engine/model/PileData.h"

#include "framework/JsonNames.h"

namespace {

using Varnek::CUnknownCurve;

// The numbers of a kind of curve: the first that names a curve (below it, what the numbers below
// mean), and the words of the curves ("t-z curve").
struct CCurveNumbers
{
    int m_First;
    const char* m_Below;
    const char* m_Curve;
};

constexpr CCurveNumbers kLoadTransferTZ{2, "0 or 1 none", "t-z curve"};
constexpr CCurveNumbers kLoadTransferTipLoad{2, "0 or 1 none", "tip-load curve"};
constexpr CCurveNumbers kNqPhiSelection{3, "1 and 2 the standard curves", "Nq-phi curve"};

// Adds the fault of a material's number past the count curves of its kind; a number within adds nothing.
void HoldCurveNumber(std::vector<CUnknownCurve>& unknown, CUnknownCurve::LIST list, std::size_t material,
                     const Tarko::Storage<int>& number, const CCurveNumbers& numbers, int count)
{
    const int last = numbers.m_First + count - 1;
    if (number.Get() <= last)
        return;
    const std::string held = count == 0 ? "no " + std::string(numbers.m_Curve)
                                        : std::to_string(count) + " " + numbers.m_Curve + (count == 1 ? "" : "s");
    const std::string named =
        count == 0   ? std::string()
        : count == 1 ? ", " + std::to_string(last) + " names it"
                     : ", " + std::to_string(numbers.m_First) + " to " + std::to_string(last) + " name them";
    unknown.push_back({list, material,
                       "record " + std::to_string(material + 1) + ": the member \"" +
                           Tarko::JsonMemberName(number.GetJsonNameID()) + "\" holds " + std::to_string(number.Get()) +
                           ", where the model holds " + held + " (" + numbers.m_Below + named + ")"});
}

} // namespace

std::vector<Varnek::CUnknownCurve> Varnek::UnknownCurveReferences(const CPileData& model)
{
    std::vector<CUnknownCurve> unknown;
    const int nqPhi = static_cast<int>(model.m_NqPhiCurves.size());
    const int tz = model.NumTZCurves();
    const int tipLoad = model.NumTipLoadCurves();
    for (std::size_t m = 0; m < model.m_Materials.size(); ++m)
        HoldCurveNumber(unknown, CUnknownCurve::LIST::COMBINED, m, model.m_Materials[m].GetNonLinearStorage(),
                        kNqPhiSelection, nqPhi);
    const auto loadTransfer = [&](CUnknownCurve::LIST list, std::size_t m, const PileBaseMaterial& material) {
        HoldCurveNumber(unknown, list, m, material.GetTZCurveStorage(), kLoadTransferTZ, tz);
        HoldCurveNumber(unknown, list, m, material.GetTipLoadCurveStorage(), kLoadTransferTipLoad, tipLoad);
    };
    for (std::size_t m = 0; m < model.m_DrainedMaterials.size(); ++m) {
        const PileDrainedMaterial& material = model.m_DrainedMaterials[m];
        loadTransfer(CUnknownCurve::LIST::DRAINED, m, material);
        HoldCurveNumber(unknown, CUnknownCurve::LIST::DRAINED, m, material.GetNonLinearStorage(), kNqPhiSelection,
                        nqPhi);
    }
    for (std::size_t m = 0; m < model.m_UndrainedMaterials.size(); ++m)
        loadTransfer(CUnknownCurve::LIST::UNDRAINED, m, model.m_UndrainedMaterials[m]);
    return unknown;
}
