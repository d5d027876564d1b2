// Varnek: the materials a layer may name and the IS 2911 methods a material may hold, one rule for every door: the opening's repairs, the Save's refusal, the automation calls and the windows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class AnalysisOptions;
class CPileData;

namespace Varnek {

// ---- Layers' materials ----

// A layer names its material by kind (1 undrained, 2 drained, 3 Air/Void) and 1-based number: the
// reference is defined when it is Air/Void or a material within its kind's list. Any other
// reference names nothing; the opening resets such layers to Air/Void and deletes the results.
bool IsDefinedMaterialReference(const CPileData& model, int materialType, int material);

struct CUndefinedMaterial
{
    std::size_t m_Stage;   // 0-based
    std::size_t m_Profile; // 0-based within the stage
    std::size_t m_Layer;   // 0-based within the soil profile
    int m_Type;            // as held
    int m_Material;        // as held
};

// Every layer whose reference names nothing, stage by stage, profile by profile, top down.
std::vector<CUndefinedMaterial> UndefinedMaterialReferences(const CPileData& model);

// Why a layer's reference names nothing, counted as the data check counts (stage from 0, layer
// from 1): "drained material 9, where the model holds 2 drained materials".
std::string MaterialReferenceFault(const CPileData& model, int materialType, int material);

// As a refused save says it: the layer, what it refers to, and what to choose instead.
std::string UndefinedMaterialMessage(const CPileData& model, const CUndefinedMaterial& reference);

// The layers naming materials first..first + count - 1 (1-based) of one kind's list, which the
// deletion of those materials leaves Air/Void, one a line as the data check names layers (stage from
// 0, layer from 1): "Stage 0 - Layer 2 in BH1: its material was deleted; it is Air/Void now".
std::string LayersLeftWithoutMaterial(const CPileData& model, bool undrained, int first, int count);

// ---- Materials' curves ----

// The materials whose t-z curve (tipLoad false) or tip-load curve is one of the global curve
// indexes first..last, drained materials first, each "<name>: drained material <n>" (numbered from
// 1 in its list), by "; "; empty when none names them. A curve they name cannot go without leaving
// them with none ("None").
std::string MaterialsNamingCurves(const CPileData& model, bool tipLoad, int first, int last);

// ---- The IS 2911 methods ----

// The IS 2911 end-bearing method of a drained material and skin-friction method of an undrained
// one are kept while the capacity is code based under IS 2911; under any other method or code the
// opening resets them (Nq and alpha 0) and says so.
bool IS2911MethodsApply(const AnalysisOptions& options);
// The windows' refusal of the IS 2911 end-bearing method where it does not apply.
inline constexpr const char* kIS2911EndBearingRefusal =
    "The IS2911 end bearing method applies only under the code based calculation method with the IS 2911 design "
    "code. Choose another method, or choose IS 2911 in the capacity data first.";

// The materials holding an IS 2911 method, each list "\n<number>. <name>" per material, numbered
// from 1 in its list.
struct CIS2911Materials
{
    std::string m_Drained;   // end bearing by IS 2911
    std::string m_Undrained; // skin friction by IS 2911
    bool Empty() const { return m_Drained.empty() && m_Undrained.empty(); }
};
CIS2911Materials IS2911MethodMaterials(const CPileData& model);

// The refusal of a change away from IS 2911 (of the method or the code) while materials hold its
// methods, as the capacity data wizard says it; empty when none does.
std::string IS2911MaterialsMessage(const CPileData& model);

// The refusal of a save of a model whose materials hold IS 2911 methods while those do not apply
// (IS2911MethodsApply), which the opening would reset; empty when there is none.
std::string MisplacedIS2911MethodsMessage(const CPileData& model);

} // namespace Varnek
