// CGeoPileCode: the design code of the code-based capacity method (criteria, factor sets, persistence).
#pragma once

#include "framework/Entity.h"

#include <string>
#include <vector>

class CDesignResultCombinationsCollection;

namespace Tarko::FileIO {
class CDataFile;
}
namespace Tarko::Data {
class CUnit;
}

// The criteria of one code, for one direction (compression or tension) and one section kind (solid
// or open hollow), form a list whose length is GetNumCriteria; it depends on the code's current
// settings, so callers ask for it again whenever they need it. Criterion indices are 0-based
// (GetCriteriaDescription, the factor queries, the result vector of CalculateResistancesForAllCriteria);
// GetLoad_Material_CombinationFromCapacityCriterion and stored governing criteria are 1-based. When the
// code limits compressive capacity by the pile material strength, that criterion is always the last
// compression criterion and has no tension counterpart. "Solid" means every section that is not an
// open hollow section. Indices outside the list are not checked: callers stay within GetNumCriteria.
class CGeoPileCode : public Tarko::BaseEntity
{
public:
    // The state of the toe of an open section that a compression criterion assumes. Solid sections,
    // tension criteria and the material-strength criterion always carry PLUGGED.
    enum PILE_END_CONDITION : int {
        PLUGGED = 0,       // the soil plug acts with the pile; full base area
        UNPLUGGED = 1,     // internal soil stays at ground level; annulus base, internal friction over the full height
        UNPLUGGED_AUTO = 2 // internal soil level follows the driven depth (auto-plugging evaluation)
    };

    CGeoPileCode();
    CGeoPileCode(const CGeoPileCode& other);
    CGeoPileCode& operator=(const CGeoPileCode& other);
    ~CGeoPileCode() override;

    // A new copy of the same concrete class, owned by the caller.
    virtual CGeoPileCode* Clone() const = 0;

    // Capacity stubs kept with the interface: called by nothing; the int argument is left unchanged.
    virtual double GetCompressionCapacity(double, double, double, int&, CDesignResultCombinationsCollection*) const = 0;
    virtual double GetTensionCapacity(double, double, int&) const = 0;

    virtual int GetNumCriteria(bool compression, bool solid) const = 0;
    virtual std::string GetCriteriaDescription(int criterion, bool compression, bool solid) const = 0;
    // Factor that divides the shaft resistance of the criterion.
    virtual double GetCriteriaShaftFactor(int criterion, bool compression, bool solid) const = 0;
    // Factor that divides the base resistance; the largest finite double where the criterion has no base term.
    virtual double GetCriteriaBaseFactor(int criterion, bool compression, bool solid) const = 0;
    // Partial factor on an action of a 0-based action set.
    virtual double GetCriteriaLoadFactor(int actionSet, bool permanent, bool favourable) const = 0;
    // 0-based material factor set whose resistances the criterion uses.
    virtual int GetCriteriaMaterialCombinationIndex(int criterion, bool compression, bool solid) const = 0;

    // Design resistance of every criterion at one level. The seven resistance vectors hold one element
    // per material factor set: external shaft; internal shaft with the internal soil at ground level;
    // internal shaft with the internal soil following the pile; base of the section's own area; base of
    // the plugged section; internal and external negative skin friction (passed for completeness).
    // results is cleared and refilled with one value per criterion.
    virtual void CalculateResistancesForAllCriteria(
        bool solid, double materialStrength, double area, bool compression, std::vector<double>* externalShaft,
        std::vector<double>* internalShaft, std::vector<double>* internalShaftAuto, std::vector<double>* sectionBase,
        std::vector<double>* pluggedBase, std::vector<double>* internalNegativeSkinFriction,
        std::vector<double>* externalNegativeSkinFriction, std::vector<double>* results, bool autoPlugging) const = 0;

    virtual int GetNumMaterialCombinations() const = 0;
    // Partial material factor of a soil parameter in a 0-based material set; no bounds check.
    virtual double GetMaterialParameterFactor(int materialSet, int parameter) const = 0;
    virtual int GetNumActionFactorSets() const = 0;

    // For the 1-based criterion number: load combination (1 = A1, 2 = A2, 3 = serviceability),
    // material combination, secondary load combination, negative-skin-friction material combination
    // and end condition. A number the code does not know leaves the outputs as the caller set them.
    virtual void GetLoad_Material_CombinationFromCapacityCriterion(int criterion, bool compression, bool solid,
                                                                   int& loadCombination, int& materialCombination,
                                                                   int& secondaryLoadCombination,
                                                                   int& negativeSkinFrictionMaterialCombination,
                                                                   PILE_END_CONDITION& endCondition) const = 0;

    // Appends the code's rows to a report table.
    virtual void WriteCodeSpecificData(std::string& report) const = 0;

    // The version of the code's own stored data.
    virtual int GetVers() const = 0;
    // The code's own fields inside the analysis options' record: positional, in order and gated by
    // version; keyed, as members of the current object. Data-file errors pass through.
    virtual CGeoPileCode& Read(const Tarko::FileIO::CDataFile& file, int version) = 0;
    virtual void Write(Tarko::FileIO::CDataFile& file) const = 0;

    // Appends the legend of the criteria to the report text.
    void WriteCriteriaLegend(std::string& report, bool solid, bool compression, bool allCriteria) const;
};
