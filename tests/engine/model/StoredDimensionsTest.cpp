// Every stored quantity of the model held to the dimension of what it is. A window, the report and
// automation show a member in the unit of its storage's dimension, so a storage that names another
// dimension shows the number in another unit without a word. The dimensions below are decided from
// what each value is, not read from the records: stresses, moduli and strengths are stresses; the
// pressure of water and the convergence tolerance on skin friction are pressures (the unit the
// water table and the convergence pane show them in); a modulus per metre of depth is measured as a
// unit weight; angles are kept in degrees whatever the unit set and so name no dimension, as
// factors and ratios do.
//
// Each record's keyed form names its members: every member there is a quantity of its table or
// listed as no quantity (texts, keywords, flags, counts, indices, lists and the nested records,
// which have tables of their own), so a member added to a record fails here until it is given
// its dimension.
#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "engine/model/ConvergenceControl.h"
#include "engine/model/EffectiveStressProfiles.h"
#include "engine/model/ElasPlasTZTipLoadCurve.h"
#include "engine/model/EmpiricalCurve.h"
#include "engine/model/LoadResult.h"
#include "engine/model/ModelPileResult.h"
#include "engine/model/PileData.h"
#include "engine/model/PileDrainedMaterial.h"
#include "engine/model/PileGeoLayer.h"
#include "engine/model/PileGeometry.h"
#include "engine/model/PileSoilInterfaceData.h"
#include "engine/model/PileSoilResults.h"
#include "engine/model/PileUndrainedMaterial.h"
#include "engine/model/ProfileResults.h"
#include "engine/model/StageData.h"
#include "engine/model/StressIncrement.h"
#include "engine/model/UDLSurcharges.h"
#include "framework/JsonNames.h"
#include "tests/common/FullModel.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tarko::Dimension;

// One stored quantity: what the test calls it, its storage's name, and the dimension it must have.
struct StoredQuantity
{
    // Used in failure messages alone; the tests match rows to stored members by the name in
    // m_Name.
    std::string m_Member;
    // A copy of the storage's name, so a row stays valid after the sample record it was taken from
    // is gone. It carries both the dimension the storage claims and the id of its member name in
    // the keyed form.
    Tarko::StorageName m_Name;
    // Written by hand in the tables. Taking it from the storage would make the comparison hold for
    // whatever the storage says.
    Dimension m_Dimension;
};

// Makes a row from a storage of whatever value type. The expected dimension comes in as an
// argument of its own and stands beside the storage's name, and the two meet only in the first
// test.
template <class T>
StoredQuantity QuantityOf(std::string member, const Tarko::Storage<T>& storage, Dimension dimension)
{
    return {std::move(member), storage.Name(), dimension};
}

// A record's quantities, and the other members its keyed form writes: those that are no
// quantity, and the quantities whose storage the record hands to no one (kept private, shown, if
// at all, through a dimension the showing code names itself).
struct RecordQuantities
{
    // The tables fill this struct by position: record, quantities, no quantities, private
    // storages, written members. The two sets have the same type, so the compiler does not notice
    // if they are exchanged, and the second test accepts a name from either.
    std::string m_Record;
    std::vector<StoredQuantity> m_Quantities;
    std::set<std::string> m_NoQuantity;
    std::set<std::string> m_StorageHeldPrivate;
    std::vector<std::string> m_Written; // the members of its keyed form
};

// The names of the members of the sample written alone in a module in the keyed form (those of
// its object named `inside` for a record that writes its members in an object of its own).
template <class R>
std::vector<std::string> KeyedMembersOf(const R& sample, bool wrapInObject = true, const char* inside = nullptr)
{
    // The flag is passed on to the round trip. With either value the JSON must come out as an
    // object whose "Records" array holds a single object, which is what the checks below ask for.
    const std::string json = PileTest::RoundTripRecord(sample, wrapInObject).m_Json;
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    std::vector<std::string> names;
    // The order of the conditions matters. rapidjson asserts on looking up a member that is absent
    // or on indexing something that is no array, so each lookup comes after the test that permits
    // it.
    const bool one = !document.HasParseError() && document.IsObject() && document.HasMember("Records") &&
                     document["Records"].IsArray() && document["Records"].Size() == 1 &&
                     document["Records"][0].IsObject();
    // googletest's fatal assertions need a function returning void, so a failure is recorded here
    // and the function then leaves by itself with an empty list. The second test rejects an empty
    // list as well.
    EXPECT_TRUE(one) << json;
    if (!one)
        return names;
    // Points into the document, which must live until the names have been copied.
    const rapidjson::Value* record = &document["Records"][0];
    // Steps down one level, so that the names compared are those within the inner object and not
    // the name of the object itself.
    if (inside != nullptr) {
        EXPECT_TRUE(record->HasMember(inside) && (*record)[inside].IsObject()) << json;
        if (!record->HasMember(inside) || !(*record)[inside].IsObject())
            return names;
        record = &(*record)[inside];
    }
    // Goes through the members of this one object without descending. A nested record or list
    // therefore adds just its own name, and its members are the business of another table. The
    // names are copied with their lengths, as the document goes away on return.
    for (const auto& member : record->GetObject())
        names.emplace_back(member.name.GetString(), member.name.GetStringLength());
    return names;
}

// The common part of both material kinds.
std::vector<StoredQuantity> BaseMaterialQuantities(const PileBaseMaterial& m)
{
    return {
        QuantityOf("unit weight", m.GetUnitWeightStorage(), Tarko::DIMENSION_UNIT_WEIGHT),
        QuantityOf("material factor on soil strength", m.GetMFSoilStrengthStorage(), Tarko::DIMENSION_NONE),
        QuantityOf("user qs at the layer top", m.GetUserSpec_qs_TopStorage(), Tarko::DIMENSION_STRESS),
        QuantityOf("user qs at the layer base", m.GetUserSpec_qs_BaseStorage(), Tarko::DIMENSION_STRESS),
        QuantityOf("user qb at the layer top", m.GetUserSpec_qb_TopStorage(), Tarko::DIMENSION_STRESS),
        QuantityOf("user qb at the layer base", m.GetUserSpec_qb_BaseStorage(), Tarko::DIMENSION_STRESS),
    };
}

// The members of the common part that are no quantities, for both material kinds. A member added
// to the base material belongs here or in BaseMaterialQuantities, and then serves both tables.
const std::set<std::string> kBaseMaterialNoQuantity = {"Name",      "Reference",    "QbFactors",
                                                       "QsFactors", "TZCurveIndex", "TipLoadCurveIndex"};

// Takes the first set by value, so joining leaves the shared constant as it was. A name in both
// sets is merged without notice, which does no harm because the second test asks only whether a
// name is present.
std::set<std::string> JoinedDimensionRows(std::set<std::string> names, const std::set<std::string>& more)
{
    names.insert(more.begin(), more.end());
    return names;
}

// The same join for rows. A storage listed twice stays twice and is reported by the second test.
// The template cannot deduce its type from a bare braced list, which is why the callers spell out
// std::vector<StoredQuantity>.
template <class Storages>
std::vector<StoredQuantity> JoinedDimensionRows(std::vector<StoredQuantity> rows, const Storages& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// Joins the rows and names of the common part with those of the undrained kind. The keyed members
// come from the same sample as the rows, so a member the record writes must be found in one of the
// two joined lists.
RecordQuantities UndrainedMaterialDimensions()
{
    // Serves for its storages' names and for the member names it writes; its numbers are not
    // looked at here.
    const PileUndrainedMaterial m = PileTest::FullUndrainedMaterial(1, 0, 0);
    return {
        "undrained material",
        JoinedDimensionRows(BaseMaterialQuantities(m),
                            std::vector<StoredQuantity>{
                                QuantityOf("cu at the layer top", m.GetCuTopStorage(), Tarko::DIMENSION_STRESS),
                                QuantityOf("cu at the layer base", m.GetCuBaseStorage(), Tarko::DIMENSION_STRESS),
                                QuantityOf("alpha", m.GetAlphaStorage(), Tarko::DIMENSION_NONE),
                                QuantityOf("limiting skin friction", m.GetLSFTotalStorage(), Tarko::DIMENSION_STRESS),
                                QuantityOf("Nc", m.GetNcStorage(), Tarko::DIMENSION_NONE),
                                QuantityOf("limiting end bearing", m.GetLEBTotalStorage(), Tarko::DIMENSION_STRESS),
                            }),
        JoinedDimensionRows(kBaseMaterialNoQuantity,
                            {"UndrainedSkinFrictionMethod", "UndrainedLimitingSkinFrictionType",
                             "UndrainedEndBearingMethod", "LimitingEndBearingTotalSpecified", "NcFactorCount",
                             "NcFactors"}),
        {},
        KeyedMembersOf(m)};
}

// Built as for the undrained kind, with the drained rows added. The values named K are three
// separate storages, one single and one each for the top and the base of the layer, so each needs
// its own row. Ed is a modulus and therefore a stress, while the angles and factors beside it have
// no dimension.
RecordQuantities DrainedMaterialDimensions()
{
    const PileDrainedMaterial m = PileTest::FullDrainedMaterial(1, 0, 0);
    return {"drained material",
            JoinedDimensionRows(BaseMaterialQuantities(m),
                                std::vector<StoredQuantity>{
                                    QuantityOf("beta", m.GetBetaStorage(), Tarko::DIMENSION_NONE),
                                    QuantityOf("delta (degrees)", m.GetDeltaStorage(), Tarko::DIMENSION_NONE),
                                    QuantityOf("K", m.GetKStorage(), Tarko::DIMENSION_NONE),
                                    QuantityOf("K at the layer top", m.GetKTopStorage(), Tarko::DIMENSION_NONE),
                                    QuantityOf("K at the layer base", m.GetKBaseStorage(), Tarko::DIMENSION_NONE),
                                    QuantityOf("limiting skin friction", m.GetLSFEffStorage(), Tarko::DIMENSION_STRESS),
                                    QuantityOf("Nq", m.GetNqStorage(), Tarko::DIMENSION_NONE),
                                    QuantityOf("phi' (degrees)", m.GetPhiStorage(), Tarko::DIMENSION_NONE),
                                    QuantityOf("phi_D (degrees)", m.GetPhiDStorage(), Tarko::DIMENSION_NONE),
                                    QuantityOf("phi_cv' (degrees)", m.GetPhiCvStorage(), Tarko::DIMENSION_NONE),
                                    QuantityOf("relative density index", m.GetIdStorage(), Tarko::DIMENSION_NONE),
                                    QuantityOf("limiting end bearing", m.GetLEBEffStorage(), Tarko::DIMENSION_STRESS),
                                    QuantityOf("Ed (a modulus)", m.GetEdStorage(), Tarko::DIMENSION_STRESS),
                                    QuantityOf("Ko", m.GetKoStorage(), Tarko::DIMENSION_NONE),
                                }),
            JoinedDimensionRows(kBaseMaterialNoQuantity, {"DrainedSkinFrictionMethod", "HorizontalEffectiveStress",
                                                          "DrainedLimitingSkinFrictionType", "DrainedEndBearingMethod",
                                                          "LimitingEndBearingEffectiveSpecified", "NqPhiCurveSelection",
                                                          "NqFactorCount", "NqFactors"}),
            {},
            KeyedMembersOf(m)};
}

// The geometry keeps its dimensions protected; a view of it reaches them.
class CGeometryStorages : public PileGeometry
{
public:
    // Copies the geometry into the view. A derived class may reach protected members through an
    // object of its own type but not through a plain PileGeometry reference, so the copy is what
    // makes the storages accessible.
    explicit CGeometryStorages(const PileGeometry& geometry) : PileGeometry(geometry) {}

    // Mixes direct access to the protected storages with the getters the geometry offers for the
    // others. The rows keep copies of the names, so they outlive the temporary view that
    // GeometryDimensions makes.
    std::vector<StoredQuantity> Quantities() const
    {
        return {
            QuantityOf("internal skin-friction factor", m_fIntSF, Tarko::DIMENSION_NONE),
            QuantityOf("concrete capacity factor", m_dConcreteCapacityFactor, Tarko::DIMENSION_NONE),
            QuantityOf("shaft diameter", m_fShaftDia, Tarko::DIMENSION_LENGTH),
            QuantityOf("side width", m_fSideWidth, Tarko::DIMENSION_LENGTH),
            QuantityOf("shaft wall thickness", m_fShaftWall, Tarko::DIMENSION_LENGTH),
            QuantityOf("base wall thickness", m_fBaseWall, Tarko::DIMENSION_LENGTH),
            QuantityOf("flange width", m_fFlangeWidth, Tarko::DIMENSION_LENGTH),
            QuantityOf("web depth", m_fWebDepth, Tarko::DIMENSION_LENGTH),
            QuantityOf("flange thickness", m_fFlangeThk, Tarko::DIMENSION_LENGTH),
            QuantityOf("web thickness", m_fWebThk, Tarko::DIMENSION_LENGTH),
            QuantityOf("under-ream diameter", GetUnderDiaStorage(), Tarko::DIMENSION_LENGTH),
            QuantityOf("under-ream height", GetUnderHeightStorage(), Tarko::DIMENSION_LENGTH),
            QuantityOf("height without skin friction", GetUnderNoSFStorage(), Tarko::DIMENSION_LENGTH),
            QuantityOf("Young's modulus, compression", GetYoungsModulus_CompressionStorage(), Tarko::DIMENSION_STRESS),
            QuantityOf("Young's modulus, tension", GetYoungsModulus_TensionStorage(), Tarko::DIMENSION_STRESS),
            QuantityOf("thermal expansion coefficient", GetCoeffThermalStorage(), Tarko::DIMENSION_THERMAL_COEFFICIENT),
            QuantityOf("pile base depth", GetPileBaseDepthStorage(), Tarko::DIMENSION_LENGTH),
            QuantityOf("range top", GetRangeTopStorage(), Tarko::DIMENSION_LENGTH),
            QuantityOf("range base", GetRangeBaseStorage(), Tarko::DIMENSION_LENGTH),
            QuantityOf("length increment size", GetIncSizeStorage(), Tarko::DIMENSION_LENGTH),
            QuantityOf("pile top position", GetPileTopPositionStorage(), Tarko::DIMENSION_LENGTH),
        };
    }
};

RecordQuantities GeometryDimensions()
{
    PileGeometry geometry;
    // Filled in place before the view copies it and before it is written. The member names are
    // taken from the geometry itself and not from the view, so the view has no part in what is
    // stored.
    PileTest::FillFullGeometry(geometry);
    return {"pile geometry",
            CGeometryStorages(geometry).Quantities(),
            {"SectionType", "CircularSection", "HollowPilePlugged", "Underreamed", "SectionUnitSelection",
             "CrossSectionVersion", "CrossSectionCount", "CrossSections", "DifferentYoungsModuli", "PileLengthOption",
             "LengthIncrementCount", "LengthIncrementType", "PileHeadFixed", "MaterialType", "ConcreteCodeName",
             "ConcreteGrade"},
            {},
            KeyedMembersOf(geometry)};
}

// The options with the settings of one design code, whose members the options' record writes.
RecordQuantities OptionsDimensions(AnalysisOptions::DESIGN_CODE code)
{
    AnalysisOptions o = PileTest::FullAnalysisOptions();
    // Has to come before anything is read from the options: it settles which code's settings the
    // object holds, and so which rows are added further down and which members the record writes.
    o.SetDesCode(code);
    // The rows that do not depend on the code. Factors have no dimension, limiting stresses,
    // strengths and moduli are stresses, and the rigid boundary level and the R bound are lengths.
    std::vector<StoredQuantity> quantities = {
        QuantityOf("global factor of safety (working load)", o.m_fGlobalFos_WL, Tarko::DIMENSION_NONE),
        QuantityOf("partial factor on shaft (working load)", o.m_fPartialShaftFOS_WL, Tarko::DIMENSION_NONE),
        QuantityOf("partial factor on base (working load)", o.m_fPartialBaseFOS_WL, Tarko::DIMENSION_NONE),
        QuantityOf("shaft-only factor (working load)", o.m_fShaftOnlyFOS_WL, Tarko::DIMENSION_NONE),
        QuantityOf("limiting pile stress, compression", o.GetLimitPileStress_WLStorage(), Tarko::DIMENSION_STRESS),
        QuantityOf("shaft factor, tension (working load)", o.m_dShaftOnlyFOS_T_WL, Tarko::DIMENSION_NONE),
        QuantityOf("limiting pile stress, tension", o.GetLimitingPileStress_T_WLStorage(), Tarko::DIMENSION_STRESS),
        QuantityOf("shaft resistance factor", o.m_fShaftResfact_DR, Tarko::DIMENSION_NONE),
        QuantityOf("base resistance factor", o.m_fBaseResfact_DR, Tarko::DIMENSION_NONE),
        QuantityOf("global resistance factor", o.m_dTotalFactor_DR, Tarko::DIMENSION_NONE),
        QuantityOf("model factor, compression", o.m_dModelComp, Tarko::DIMENSION_NONE),
        QuantityOf("shaft resistance factor, tension", o.m_dShaft_T_DR, Tarko::DIMENSION_NONE),
        QuantityOf("model factor, tension", o.m_dModelTens, Tarko::DIMENSION_NONE),
        QuantityOf("user-defined compressive strength", o.GetUserDefinedCompressiveStrengthStorage(),
                   Tarko::DIMENSION_STRESS),
        QuantityOf("rigid boundary level", o.GetRigidBoundaryLevelStorage(), Tarko::DIMENSION_LENGTH),
        QuantityOf("soil Poisson's ratio", o.m_fPoissonRatio_Soil, Tarko::DIMENSION_NONE),
        QuantityOf("soil modulus above the toe", o.GetYoungsModulus_Above_ToeLevelStorage(), Tarko::DIMENSION_STRESS),
        QuantityOf("soil modulus below the toe", o.GetYoungsModulus_Below_ToeLevelStorage(), Tarko::DIMENSION_STRESS),
        QuantityOf("R bound", o.m_fRBound, Tarko::DIMENSION_LENGTH),
    };
    // One list serves the three codes. The second test goes from the written names to the table
    // and not back, so a name that belongs to one code may stand here while the options of another
    // are checked.
    std::set<std::string> noQuantity = {"CalculationMethod",
                                        "EffectiveStressMode",
                                        "LevelDatum",
                                        "CalculateSettlements",
                                        "CalculateCapacity",
                                        "NumberOfPileElements",
                                        "NumberOfSettlementIncrements",
                                        "IncludeSoilAboveBase",
                                        "SettlementIncrementType",
                                        "SettlementOutputFrequency",
                                        "GlobalFactorCriterionWL",
                                        "PartialFactorsCriterionWL",
                                        "ShaftOnlyCriterionWL",
                                        "LimitingPileStressCriterionCompressionWL",
                                        "CompressionCapacityWL",
                                        "TensionCapacityWL",
                                        "ShaftCriterionTensionWL",
                                        "LimitingPileStressCriterionTensionWL",
                                        "CompressionCapacityDR",
                                        "TensionCapacityDR",
                                        "DesignCode",
                                        "DesignCodeVersion",
                                        "NumberOfProfiles",
                                        "PartialFactorsDR",
                                        "GlobalFactorDR",
                                        "SettlementCalculationMethod",
                                        "FixedHead",
                                        "FixedStage",
                                        "NegativeSkinFrictionHandler",
                                        "MultipleStages",
                                        "CapacityLimitedByMaterialStrength",
                                        "CompressiveStrengthSource"};
    // The codes' factors are numbers and the critical depth a length or a count of diameters, as
    // the code's page chooses; the codes keep their storages.
    noQuantity.insert({"CodeDesignApproach",
                       "CodePileType",
                       "ModelPileProcedure",
                       "CodePersistedOption",
                       "LoadTransferToStrongPiles",
                       "NegativeSkinFrictionAsLoad",
                       "EC7CapacityLimitedByMaterialStrength",
                       "EC7CompressiveStrengthSource",
                       "MaintainedLoadTestVerification",
                       "ServiceabilityLoadTestVerification",
                       "DetailedResults",
                       "BS8004ServiceabilityCheck",
                       "EC7UKCapacityLimitedByMaterialStrength",
                       "EC7UKCompressiveStrengthSource",
                       "UsePartialFactorsOfSafety",
                       "CriticalDepthInDiameters",
                       "CodeMaterialFactorsEnabled",
                       "ExcessPileWeightConsidered",
                       "NGammaInEndBearing",
                       "OverburdenLimitedToCriticalDepth",
                       "IS2911CapacityLimitedByMaterialStrength",
                       "IS2911CompressiveStrengthSource"});
    // Quantities of the codes whose storages are not handed out, so no row can be made for them
    // and the first test does not see them. Naming them here still lets the second test tell them
    // from a member nobody has considered.
    const std::set<std::string> held = {"CodeModelFactor",
                                        "NegativeSkinFrictionFactorA1",
                                        "NegativeSkinFrictionFactorA2",
                                        "ShaftOnlyFactorOfSafetyCompression",
                                        "ShaftOnlyFactorOfSafetyTension",
                                        "GlobalFactorOfSafetyCompression",
                                        "GlobalFactorOfSafetyTension",
                                        "PartialFactorOfSafetyShaft",
                                        "PartialFactorOfSafetyBase",
                                        "TensionReductionFactor",
                                        "CriticalDepth"};
    // Sorts the settings by kind of code: a pointer that is not null says that the settings of
    // that kind are there to be read. The pointers are used while the options, and with them the
    // code object, are still alive.
    const CCodeSettings settings = Varnek::ReadCodeSettings(o.m_pDesignCode.get());
    if (settings.m_pEurocode != nullptr) {
        // A different storage from the compressive strength among the common rows. The second test
        // rejects two rows with the same member name, so the code must store its strength under a
        // name of its own.
        quantities.push_back(QuantityOf("the code's user-defined compressive strength",
                                        settings.m_pEurocode->GetUserDefinedCompressiveStrengthStorage(),
                                        Tarko::DIMENSION_STRESS));
    }
    if (settings.m_pIS2911 != nullptr) {
        quantities.push_back(QuantityOf("the code's user-defined compressive strength",
                                        settings.m_pIS2911->GetUserDefinedCompressiveStrengthStorage(),
                                        Tarko::DIMENSION_STRESS));
        // Called a density, but held to the dimension of a unit weight, as the unit weight of the
        // soil materials is.
        quantities.push_back(
            QuantityOf("pile density", settings.m_pIS2911->GetPileDensityStorage(), Tarko::DIMENSION_UNIT_WEIGHT));
    }
    // The options are written after the code was chosen, so the names include the members of that
    // code's settings.
    return {"analysis options", quantities, noQuantity, held, KeyedMembersOf(o)};
}

// The level of the layer's top is its one quantity. The effective-stress profile stored with the
// layer counts as a nested record and gets a table of its own below.
RecordQuantities LayerDimensions()
{
    const PileGeoLayer layer = PileTest::FullLayer(4.0f, PileGeoLayer::DRAINED, 1);
    return {"soil layer",
            {QuantityOf("top level", layer.GetTopLevelStorage(), Tarko::DIMENSION_LENGTH)},
            {"MaterialType", "PositiveSkinFriction", "Reference", "EffectiveStressVersion", "EffectiveStressProfile"},
            {},
            KeyedMembersOf(layer, false)};
}

RecordQuantities EffectiveStressDimensions()
{
    EffectiveStressProfiles profile;
    // The rest of the profile stays as constructed. The amount is not checked, because the tests
    // use the member names and the dimensions and never the stored numbers.
    profile.SetVTopStress(1000.0f);
    // The profile writes its members in an object of its own, so the names are taken from within
    // "EffectiveStressProfile". The four stresses are separate storages, and each could name a
    // wrong dimension on its own.
    return {"effective-stress profile",
            {
                QuantityOf("vertical stress at the top", profile.GetVTopStressStorage(), Tarko::DIMENSION_STRESS),
                QuantityOf("vertical stress at the base", profile.GetVBaseStressStorage(), Tarko::DIMENSION_STRESS),
                QuantityOf("horizontal stress at the top", profile.GetHTopStressStorage(), Tarko::DIMENSION_STRESS),
                QuantityOf("horizontal stress at the base", profile.GetHBaseStressStorage(), Tarko::DIMENSION_STRESS),
            },
            {"Reference"},
            {},
            KeyedMembersOf(profile, true, "EffectiveStressProfile")};
}

// Has no rows, so the first test passes over it. The second still requires that the record writes
// nothing beyond the four names given here.
RecordQuantities GroundWaterDimensions()
{
    // The water table shows the unit weight through its own rule for the compound unit.
    return {"groundwater profile",
            {},
            {"Name", "WaterPointCount", "WaterPoints"},
            {"UnitWeight"},
            KeyedMembersOf(PileTest::FullGroundWater("Winter", 1.5), false)};
}

RecordQuantities SurchargeDimensions()
{
    CUDLSurcharges surcharge;
    surcharge.SetSurcharge(20000.0);
    // The surcharge acts over an area, so it is a stress and not a force, unlike the applied load
    // of a load row.
    return {"surcharge",
            {
                QuantityOf("level", surcharge.GetLevelStorage(), Tarko::DIMENSION_LENGTH),
                QuantityOf("surcharge", surcharge.GetSurchargeStorage(), Tarko::DIMENSION_STRESS),
            },
            {"Name"},
            {},
            KeyedMembersOf(surcharge, false)};
}

RecordQuantities StressIncrementDimensions()
{
    CStressIncrement increment;
    increment.SetHstress(3000.0);
    // Both sets are empty, so the three rows must account for the whole record. A further member
    // of whatever kind fails until it is listed.
    return {"stress increment",
            {
                QuantityOf("level", increment.GetLevelStorage(), Tarko::DIMENSION_LENGTH),
                QuantityOf("horizontal increment", increment.GetHstressStorage(), Tarko::DIMENSION_STRESS),
                QuantityOf("vertical increment", increment.GetVstressStorage(), Tarko::DIMENSION_STRESS),
            },
            {},
            {},
            KeyedMembersOf(increment, false)};
}

RecordQuantities LoadRowDimensions()
{
    // Gives three kinds of quantity in one record. The prescribed soil movement has a dimension
    // apart from that of the level, although both are distances, so a storage that took the length
    // for it would fail.
    const CPileSoilInterfaceData row = PileTest::FullLoadRow("Dead load", 0.5, 1.2e6, true);
    // The limiting shaft skin friction of a row survives only for the upgrade of older files.
    return {"load row",
            {
                QuantityOf("level", row.GetLevelStorage(), Tarko::DIMENSION_LENGTH),
                QuantityOf("applied load", row.GetAppliedLoadStorage(), Tarko::DIMENSION_FORCE),
                QuantityOf("prescribed soil displacement", row.GetPrescribedSoilDisplacementStorage(),
                           Tarko::DIMENSION_DISPLACEMENT),
            },
            {"Name", "LoadRowFactor", "Favourable", "Permanent", "LoadFactors"},
            {"LimitingShaftSkinFriction"},
            KeyedMembersOf(row, false)};
}

// The lists and nested records of a stage appear here by name alone. Load rows, groundwater,
// stress increments and surcharges have tables of their own, and their quantities are held to
// their dimensions there.
RecordQuantities StageDimensions()
{
    const CStageData stage = PileTest::FullStage(1);
    // The location of the cyclic load is a level and so a length, although it stands among loads
    // and temperatures. The range and the cyclic change of temperature share one dimension.
    return {
        "stage",
        {
            QuantityOf("temperature range", stage.GetTempRangeStorage(), Tarko::DIMENSION_TEMPERATURE),
            QuantityOf("cyclic mechanical load", stage.GetCyclicMechLoadStorage(), Tarko::DIMENSION_FORCE),
            QuantityOf("cyclic temperature change", stage.GetCyclicTempChangeStorage(), Tarko::DIMENSION_TEMPERATURE),
            QuantityOf("cyclic load location (a level)", stage.GetCyclicLoadLocationStorage(), Tarko::DIMENSION_LENGTH),
        },
        {"Name", "SoilProfiles", "GroundWater", "AppliedLoads", "Messages", "StressIncrementCount", "StressIncrements",
         "NonCyclicThermalLoadApplied", "Cyclic", "NumberOfCycles", "CyclicThermal", "UDLSurchargeCount",
         "UDLSurcharges"},
        {},
        KeyedMembersOf(stage)};
}

// The tolerance on skin friction is held to the dimension of a unit resistance, not to that of a
// stress used for skin friction elsewhere. Making the two alike would fail here. The tolerance on
// displacement likewise takes the dimension of displacements and not that of lengths.
RecordQuantities ConvergenceDimensions()
{
    const CConvergenceControl control = PileTest::FullConvergenceControl();
    return {"convergence control",
            {
                QuantityOf("displacement tolerance", control.GetToleranceForDisplacementStorage(),
                           Tarko::DIMENSION_DISPLACEMENT),
                QuantityOf("skin-friction tolerance", control.GetToleranceForSkinFrictionStorage(),
                           Tarko::DIMENSION_UNIT_RESISTANCE),
                QuantityOf("damping coefficient", control.GetDampingCoefficientStorage(), Tarko::DIMENSION_DAMPING),
            },
            {"MaximumIterations"},
            {},
            KeyedMembersOf(control)};
}

// The elastic part every parametric load-transfer curve holds.
std::vector<StoredQuantity> ElasticCurveQuantities(const CElasPlasTZTipLoadCurve& curve)
{
    // A modulus is in pascals, so its growth per metre of depth is in newtons per cubic metre,
    // which is the measure of a unit weight. Under the dimension of a stress the gradient would be
    // converted with the wrong factor.
    return {
        QuantityOf("soil modulus at the top", curve.m_YoungsModulus, Tarko::DIMENSION_STRESS),
        QuantityOf("soil modulus per metre of depth", curve.m_YoungsModulusGradient, Tarko::DIMENSION_UNIT_WEIGHT),
        QuantityOf("Poisson's ratio", curve.m_PoissonsRatio, Tarko::DIMENSION_NONE),
    };
}

// Puts the rows of the elastic part before the curve's own. The curve comes in as its concrete
// type, so that the whole of it is written and not just the base that ElasticCurveQuantities sees.
// "TableName" is the one member accepted without a dimension, so whatever else a curve writes must
// be among its own rows.
template <class Curve>
RecordQuantities ParametricCurveDimensions(const char* kind, const std::vector<StoredQuantity>& own, const Curve& curve)
{
    return {kind, JoinedDimensionRows(ElasticCurveQuantities(curve), own), {"TableName"}, {}, KeyedMembersOf(curve)};
}

// Makes eight tables: six for the parametric curves, which share the elastic part, and two for the
// empirical ones, which do not and are therefore written out in full.
std::vector<RecordQuantities> CurveDimensions()
{
    // The samples stay alive through the whole function, since the rows are taken from their
    // storages and each is also written for its member names.
    const auto tz = PileTest::FullElasticCurve<CElasPlasTZCurve>("tz", 2.0e7);
    const auto tip = PileTest::FullElasticCurve<CElasPlasTipLoadCurve>("tip", 2.0e7);
    const auto chinTz = PileTest::FullElasticCurve<CChinPoulosTZCurve>("chin tz", 2.0e7);
    const auto chinTip = PileTest::FullElasticCurve<CChinPoulosTipLoadCurve>("chin tip", 2.0e7);
    const auto logTz = PileTest::FullElasticCurve<CLogTZCurve>("log tz", 2.0e7);
    const auto logTip = PileTest::FullElasticCurve<CLogTipLoadCurve>("log tip", 2.0e7);
    const CEmpiricalCurve empirical;
    const CEmpiricalCurveAPI1993 api;
    // Generic, because the Chin-Poulos curves for shaft and tip are different types that have
    // these four members in common. The tip curve uses the rows as they are, and the shaft curve
    // adds its boundary radius.
    const auto fitting = [](const auto& c) {
        return std::vector<StoredQuantity>{
            QuantityOf("Rf", c.m_Rf, Tarko::DIMENSION_NONE),
            QuantityOf("Ru", c.m_Ru, Tarko::DIMENSION_NONE),
            QuantityOf("Rr", c.m_Rr, Tarko::DIMENSION_NONE),
            QuantityOf("degradation", c.m_Degradation, Tarko::DIMENSION_NONE),
        };
    };
    // The shaft curves carry a boundary radius, a length, which the tip curves do not have.
    // Displacements at peak and at residual are held to the dimension of displacements, so the
    // logarithmic shaft curve has both kinds side by side. The API curve adds a ratio of two
    // frictions, which has no dimension.
    return {
        ParametricCurveDimensions(
            "elastic-plastic t-z curve",
            {QuantityOf("shaft boundary radius", tz.m_ShaftBoundaryRadius, Tarko::DIMENSION_LENGTH)}, tz),
        ParametricCurveDimensions(
            "elastic-plastic tip-load curve",
            {QuantityOf("base curve coefficient", tip.m_BaseCurveCoefficient, Tarko::DIMENSION_NONE)}, tip),
        ParametricCurveDimensions(
            "Chin-Poulos t-z curve",
            JoinedDimensionRows(fitting(chinTz),
                                std::vector<StoredQuantity>{QuantityOf(
                                    "shaft boundary radius", chinTz.m_ShaftBoundaryRadius, Tarko::DIMENSION_LENGTH)}),
            chinTz),
        ParametricCurveDimensions("Chin-Poulos tip-load curve", fitting(chinTip), chinTip),
        ParametricCurveDimensions(
            "logarithmic t-z curve",
            {
                QuantityOf("shaft boundary radius", logTz.m_ShaftBoundaryRadius, Tarko::DIMENSION_LENGTH),
                QuantityOf("xi", logTz.m_Xi, Tarko::DIMENSION_NONE),
                QuantityOf("displacement at peak", logTz.m_WPeak, Tarko::DIMENSION_DISPLACEMENT),
                QuantityOf("xi of the softening branch", logTz.m_XiSoft, Tarko::DIMENSION_NONE),
                QuantityOf("displacement at residual", logTz.m_WRes, Tarko::DIMENSION_DISPLACEMENT),
                QuantityOf("eta", logTz.m_Eta, Tarko::DIMENSION_NONE),
            },
            logTz),
        ParametricCurveDimensions("logarithmic tip-load curve",
                                  {
                                      QuantityOf("xi", logTip.m_Xi, Tarko::DIMENSION_NONE),
                                      QuantityOf("displacement at peak", logTip.m_WPeak, Tarko::DIMENSION_DISPLACEMENT),
                                  },
                                  logTip),
        {"empirical t-z curve",
         {QuantityOf("displacement z", empirical.m_Z, Tarko::DIMENSION_DISPLACEMENT)},
         {"TableName", "Editable"},
         {},
         KeyedMembersOf(empirical)},
        {"API 1993 t-z curve",
         {
             QuantityOf("displacement z", api.m_Z, Tarko::DIMENSION_DISPLACEMENT),
             QuantityOf("residual to maximum shaft friction", api.m_TrexTmaxRatio, Tarko::DIMENSION_NONE),
         },
         {"TableName", "EmpiricalMaterial"},
         {},
         KeyedMembersOf(api)},
    };
}

// The results are totals for the pile at one level. Skin friction and end bearing are therefore
// forces here, while the limiting values of the same names in the material tables are stresses.
// Carrying a dimension over from one table to the other by name would be wrong.
RecordQuantities CapacityResultDimensions()
{
    const CLoadResult r = PileTest::FullLoadResult(8.0f, false);
    // Each plain value in this record has its own storage and its own row, also where values
    // differ just by tension or auto-plugging. The level is the one length, and the last five rows
    // are factors reported with the result.
    return {"capacity result of a level",
            {
                QuantityOf("level", r.m_Depth, Tarko::DIMENSION_LENGTH),
                QuantityOf("end bearing of the wall", r.m_WallEndBear, Tarko::DIMENSION_FORCE),
                QuantityOf("end bearing of the plug", r.m_PluggedEndBear, Tarko::DIMENSION_FORCE),
                QuantityOf("end bearing", r.m_EndBear, Tarko::DIMENSION_FORCE),
                QuantityOf("external skin friction", r.m_ExtSF, Tarko::DIMENSION_FORCE),
                QuantityOf("external skin friction, tension", r.m_ExtSFTension, Tarko::DIMENSION_FORCE),
                QuantityOf("internal skin friction", r.m_IntSF, Tarko::DIMENSION_FORCE),
                QuantityOf("internal skin friction, auto-plugging", r.m_IntSFAuto, Tarko::DIMENSION_FORCE),
                QuantityOf("ultimate skin friction", r.m_UltSF, Tarko::DIMENSION_FORCE),
                QuantityOf("ultimate skin friction, tension", r.m_UltSFTension, Tarko::DIMENSION_FORCE),
                QuantityOf("plugged capacity", r.m_PlugCap, Tarko::DIMENSION_FORCE),
                QuantityOf("unplugged capacity", r.m_UnplugCap, Tarko::DIMENSION_FORCE),
                QuantityOf("unplugged capacity, auto-plugging", r.m_UnplugCapAuto, Tarko::DIMENSION_FORCE),
                QuantityOf("ultimate capacity", r.m_UltimateCap, Tarko::DIMENSION_FORCE),
                QuantityOf("ultimate capacity, tension", r.m_UltimateCapTension, Tarko::DIMENSION_FORCE),
                QuantityOf("design capacity", r.m_DesignCap, Tarko::DIMENSION_FORCE),
                QuantityOf("design capacity, tension", r.m_DesignCapTension, Tarko::DIMENSION_FORCE),
                QuantityOf("allowable capacity", r.m_AllowableCap, Tarko::DIMENSION_FORCE),
                QuantityOf("allowable capacity, tension", r.m_AllowableCapTension, Tarko::DIMENSION_FORCE),
                QuantityOf("external negative skin friction", r.m_ExtNegSF, Tarko::DIMENSION_FORCE),
                QuantityOf("internal negative skin friction", r.m_IntNegSF, Tarko::DIMENSION_FORCE),
                QuantityOf("internal negative skin friction, auto-plugging", r.m_IntNegSFAuto, Tarko::DIMENSION_FORCE),
                QuantityOf("Nq used", r.m_Nq, Tarko::DIMENSION_NONE),
                QuantityOf("alpha-T used", r.m_AlphaT, Tarko::DIMENSION_NONE),
                QuantityOf("Ak used", r.m_Ak, Tarko::DIMENSION_NONE),
                QuantityOf("Bk used", r.m_Bk, Tarko::DIMENSION_NONE),
                QuantityOf("Nq* used", r.m_Nq_star, Tarko::DIMENSION_NONE),
            },
            // The lists of values per factor set and per criterion hold plain numbers, no storages.
            {"GoverningCriterion",
             "GoverningCriterionTension",
             "AtLayerBoundary",
             "InternalNegativeSkinFrictionSets",
             "InternalNegativeSkinFrictionAutoPlugSets",
             "ExternalNegativeSkinFrictionSets",
             "InternalSkinFrictionSets",
             "InternalSkinFrictionAutoPlugSets",
             "ExternalSkinFrictionSets",
             "EndBearingTopSets",
             "EndBearingSets",
             "PluggedEndBearingTopSets",
             "PluggedEndBearingSets",
             "AkSets",
             "BkSets",
             "AlphaTSets",
             "NqSets",
             "DesignResistanceCriteria",
             "DesignResistanceTensionCriteria",
             "NqStarSets",
             "BoltonIterations",
             "BoltonIterationSets"},
            {},
            KeyedMembersOf(r, false)};
}

// Water pressure is held to the dimension of a unit resistance, whereas the effective and total
// stresses next to it are stresses. The point thus has two dimensions for values that are all
// measured in force per area, and they must not be merged.
RecordQuantities ProfilePointDimensions()
{
    const CProfileResults p = PileTest::FullProfilePoint(4.0f);
    return {"stress profile point",
            {
                QuantityOf("level", p.m_Depth, Tarko::DIMENSION_LENGTH),
                QuantityOf("pore water pressure", p.m_WaterPressure, Tarko::DIMENSION_UNIT_RESISTANCE),
                QuantityOf("horizontal effective stress", p.m_HorzEffStress, Tarko::DIMENSION_STRESS),
                QuantityOf("vertical effective stress", p.m_VertEffStress, Tarko::DIMENSION_STRESS),
                QuantityOf("undrained cohesion", p.m_UndrainedCohesion, Tarko::DIMENSION_STRESS),
                QuantityOf("total vertical stress", p.m_VerticalStress, Tarko::DIMENSION_STRESS),
            },
            {"Layers", "EmpiricalMaterial", "UnitSkinFriction"},
            {},
            KeyedMembersOf(p)};
}

// Level and pile length are separate storages with the same dimension, and the resistances and the
// negative skin friction are forces. The governing flags, the index of the profile and the
// criteria are choices and not amounts.
RecordQuantities ModelPileDimensions()
{
    const CModelPileResult r = PileTest::FullModelPileResult(8.0);
    return {"model-pile result",
            {
                QuantityOf("level", r.m_Level, Tarko::DIMENSION_LENGTH),
                QuantityOf("pile length", r.m_Length, Tarko::DIMENSION_LENGTH),
                QuantityOf("design resistance", r.m_DesignResistance, Tarko::DIMENSION_FORCE),
                QuantityOf("design resistance, tension", r.m_DesignResistanceTens, Tarko::DIMENSION_FORCE),
                QuantityOf("negative skin friction", r.m_NSF, Tarko::DIMENSION_FORCE),
            },
            {"GoverningMinimum", "MinCapacitySoilProfile", "DesignCriterion", "DesignCriterionTension"},
            {},
            KeyedMembersOf(r)};
}

// The first test has nothing to compare here. The same kinds of size appear as lengths in the
// geometry table, where the storages can be reached; here the second test merely makes sure that
// each name written is known.
RecordQuantities CrossSectionDimensions()
{
    // Shown in the section unit the geometry sheet chooses, through a conversion of its own.
    return {"cross-section",
            {},
            {"UniformSection", "SectionDimensionPairCount", "SectionDimensionPairs"},
            {"ShaftDiameter", "SideWidth", "ShaftWallThickness", "BaseWallThickness", "FlangeWidth", "WebDepth",
             "FlangeThickness", "WebThickness"},
            KeyedMembersOf(PileTest::FullCrossSection(0.9f, 0.8f, 6.0))};
}

// There is no row, so only the second test applies: the record may write the level and the
// friction and nothing else.
RecordQuantities LimitingShaftFrictionDimensions()
{
    return {"limiting shaft friction of a level",
            {},
            {"LimitingShaftFriction"},
            {"Level"},
            KeyedMembersOf(PileTest::FullLimitingShaftFriction(4.0), false)};
}

// Nodes and curves are lists and stand among the names without a dimension. What a node stores is
// covered by the table that follows, and the five amounts of the summary are listed as private.
RecordQuantities SettlementIncrementDimensions()
{
    // The summary's storages are the record's own; the report names their dimensions itself.
    return {"settlement increment",
            {},
            {"FailureOption", "IterationNumber", "MaxDisplacementNode", "IncrementNumber", "NodeResults", "NodeCurves",
             "LogCurvesData"},
            {"TotalAppliedLoad", "MaxDisplacement", "DisplacementError", "StressError", "EndBearingStress"},
            KeyedMembersOf(PileTest::FullSettlementIncrement(0))};
}

RecordQuantities SettlementNodeDimensions()
{
    using Node = CPile_Soil_Results_Level;
    // The node shows its names as constants of the class and not through storages, so QuantityOf
    // does not fit. This makes the same kind of row straight from a name.
    const auto named = [](std::string member, Tarko::StorageName name, Dimension dimension) {
        return StoredQuantity{std::move(member), name, dimension};
    };
    // The sample node comes from the first settlement increment. Taking it with at(0) throws if
    // the increment has no nodes, where plain indexing would read past the end.
    return {
        "settlement node",
        {
            named("level", Node::kLevelName, Tarko::DIMENSION_LENGTH),
            // A shear stress on the shaft, in pascals.
            named("shaft skin friction", Node::kShaftSkinFrictionName, Tarko::DIMENSION_STRESS),
            named("pile stress", Node::kPileStressName, Tarko::DIMENSION_STRESS),
            named("pile displacement", Node::kPileDisplacementName, Tarko::DIMENSION_DISPLACEMENT),
            named("soil displacement at the pile", Node::kSoilDisplacementAtPileName, Tarko::DIMENSION_DISPLACEMENT),
        },
        {"SoilDisplacementsAtRadii"},
        {},
        KeyedMembersOf(PileTest::FullSettlementIncrement(0).m_vecLevelResults.at(0))};
}

// The one place that decides what both tests look at: a table that is not added here is checked by
// neither. The tables are built anew on each call, so the tests share nothing and can run alone or
// in either order.
std::vector<RecordQuantities> RecordsWithDimensions()
{
    // The options stand here three times, once for each code whose settings are checked, because
    // one object holds the settings of one code at a time.
    std::vector<RecordQuantities> records = {
        UndrainedMaterialDimensions(),
        DrainedMaterialDimensions(),
        GeometryDimensions(),
        OptionsDimensions(AnalysisOptions::EC7),
        OptionsDimensions(AnalysisOptions::EC7_UK),
        OptionsDimensions(AnalysisOptions::IS2911),
        LayerDimensions(),
        EffectiveStressDimensions(),
        GroundWaterDimensions(),
        SurchargeDimensions(),
        StressIncrementDimensions(),
        LoadRowDimensions(),
        StageDimensions(),
        ConvergenceDimensions(),
        CapacityResultDimensions(),
        ProfilePointDimensions(),
        ModelPileDimensions(),
        SettlementIncrementDimensions(),
        SettlementNodeDimensions(),
        CrossSectionDimensions(),
        LimitingShaftFrictionDimensions(),
    };
    // The curve tables are moved out of the temporary vector, which lives until the loop ends. The
    // 21 tables above and these eight make 29.
    for (RecordQuantities& curve : CurveDimensions())
        records.push_back(std::move(curve));
    return records;
}

} // namespace

// Compares the dimension each storage claims with the one the table gives it. Records without rows
// pass here unnoticed and are left to the second test.
TEST(StoredDimensions, EveryStoredQuantityHasTheDimensionOfWhatItIs)
{
    // The loop keeps the returned vector alive, so the references to its tables and rows stay good
    // throughout.
    for (const RecordQuantities& record : RecordsWithDimensions()) {
        for (const StoredQuantity& quantity : record.m_Quantities) {
            // An expectation and not an assertion, so one run reports all the mismatches. If the
            // storage of a pile length named the dimension of displacements, the message would
            // give the record, the row, the member name and both dimensions.
            EXPECT_EQ(quantity.m_Name.m_Dimension, quantity.m_Dimension)
                << record.m_Record << ": \"" << quantity.m_Member << "\" (member \""
                << Tarko::JsonMemberName(quantity.m_Name.m_JsonNameID) << "\") is stored under dimension "
                << quantity.m_Name.m_Dimension << " where it is of dimension " << quantity.m_Dimension;
        }
    }
    // The radii at which the settlement analysis gives the soil's displacement: distances from the
    // pile's axis.
    EXPECT_EQ(CPileData::DisplacementRadius(5.0).GetDimension(), Tarko::DIMENSION_LENGTH);
}

// Goes the other way, from what a record writes to what the table knows. It is this test that
// makes a new stored member fail until someone has placed it.
TEST(StoredDimensions, EveryMemberARecordWritesHasItsPlaceInTheTable)
{
    for (const RecordQuantities& record : RecordsWithDimensions()) {
        SCOPED_TRACE(record.m_Record);
        // Collects the stored names of the rows, not their labels. Names are compared within one
        // record, so "level" and its like may recur from table to table.
        std::set<std::string> quantities;
        for (const StoredQuantity& quantity : record.m_Quantities) {
            // insert reports false when the name is there already. That happens when two rows ask
            // the same storage, for instance when a copied row keeps the getter of the one before
            // it, and the storage that was meant then has no row.
            EXPECT_TRUE(quantities.insert(Tarko::JsonMemberName(quantity.m_Name.m_JsonNameID)).second)
                << quantity.m_Member << " stands twice in the table";
        }
        // With no names the loop below would pass without checking anything, so a record whose
        // keyed form could not be read has to fail here.
        EXPECT_FALSE(record.m_Written.empty());
        for (const std::string& name : record.m_Written) {
            // One of the three places is enough. For a load row, "Name" is found among those that
            // are no quantity and "LimitingShaftSkinFriction" among the private storages, while
            // the level is found through its row. The match is exact, so a renamed member fails
            // until the table follows.
            EXPECT_TRUE(quantities.contains(name) || record.m_NoQuantity.contains(name) ||
                        record.m_StorageHeldPrivate.contains(name))
                << record.m_Record << " writes the member \"" << name
                << "\", which the table neither gives a dimension nor lists as no quantity";
        }
    }
}
