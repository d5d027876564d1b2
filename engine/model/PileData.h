// CPileData: the whole model of one pile data file: inputs, curves, record templates and results.
#pragma once

#include "engine/design/GeoPileCode.h"
#include "engine/model/AkBkCurve.h"
#include "engine/model/AnalysisOptions.h"
#include "engine/model/ConvergenceControl.h"
#include "engine/model/CyclicStageData.h"
#include "engine/model/DravikVector.h"
#include "engine/model/ElasPlasTZTipLoadCurve.h"
#include "engine/model/EmpiricalCurve.h"
#include "engine/model/EngineInterfaces.h"
#include "engine/model/GeneralData.h"
#include "engine/model/GeoPileCurve.h"
#include "engine/model/InputRanges.h"
#include "engine/model/ItemColourN.h"
#include "engine/model/LimitingShaftFriction_Cal.h"
#include "engine/model/PileCapacityChartLabel.h"
#include "engine/model/PileDrainedMaterial.h"
#include "engine/model/PileGeometry.h"
#include "engine/model/PileMaterial.h"
#include "engine/model/PileSoilInterfaceData.h"
#include "engine/model/PileUndrainedMaterial.h"
#include "engine/model/StageData.h"
#include "engine/model/StageResults.h"

#include "framework/Entity.h"
#include "framework/GeoCurve.h"
#include "framework/GeoVersion.h"
#include "framework/ModelData.h"
#include "framework/Storage.h"

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

class CAnalCheckResult;
class CLoadResult;
class CMaterialLayer;
class CPile_Soil_Results;

namespace Varnek {
class CLevels;
}

// The lowest and highest GeoID reference held by the curves of one user curve list, and the
// reference of the curve the editor shows (-1 or 0: none). A new curve gets highest + 1 (1 when
// lowest is 0); the post-load processing recomputes lowest and highest.
struct CurveIdRange
{
    int m_iLowest = 32767;
    int m_iHighest = 0;
    int m_iCurrent = -1;

    bool operator==(const CurveIdRange&) const = default;
};

// One model per open document. The shell, the tables, dialogs, views, the report and the analyses
// reach the members directly: their order and types are part of the model's contract.
//
// Levels are stored in the coordinate of the datum (depths for DEPTH, elevations for ELEVATION);
// values are SI (N, m, Pa). Stage, profile, section and layer indices are 0-based; material numbers
// held by layers are 1-based. The queries index stages, profiles and sections without checks unless
// their comment says otherwise: callers pass valid indices.
//
// A model is neither copied nor moved: its geometry points back at it.
class CPileData : public Tarko::CModelData
{
public:
    // The capacity quantities of the result charts (names: StringifyEnum).
    enum CapacityType : int {
        SKIN_FRICTION_C = 0,
        SKIN_FRICTION_T = 1,
        END_BEARING = 2,
        ULTIMATE_CAPACITY_C = 3,
        ULTIMATE_CAPACITY_T = 4,
        DESIGN_CAPACITY_C = 5,
        DESIGN_CAPACITY_T = 6,
        EXTERNAL_SKIN_FRICTION_C = 7,
        EXTERNAL_SKIN_FRICTION_T = 8,
        INTERNAL_SKIN_FRICTION_C = 9,
        WALL_END_BEARING = 10,
        PLUGGED_END_BEARING = 11,
        HOLLOW_ULTIMATE_CAPACITY_C = 12,
        HOLLOW_ULTIMATE_CAPACITY_T = 13,
        HOLLOW_ALLOWABLE_CAPACITY_C = 14,
        HOLLOW_ALLOWABLE_CAPACITY_T = 15
    };
    // The vertical axis of the result charts.
    enum InputType : int { PILE_LENGTH = 0, LEVEL = 1 };

    // Every member as listed below, one stage "Initial Stage", the four Ak/Bk curves, the one API
    // tip-load curve, one (NaN, NaN) Bolton pair, and the geometry pointing back at this model.
    CPileData();
    CPileData(const CPileData&) = delete;
    CPileData& operator=(const CPileData&) = delete;
    ~CPileData() override;

    // ---- The model (this file and PileData.cpp) ----

    // Removes the combined materials, the stages (leaving one "Initial Stage"), the stage results
    // (not the comparison results) and the Nq-phi, user t-z and user tip-load curves. Everything
    // else, the current stage index included, stays.
    void Empty();
    // True when the model holds the results of an analysis.
    bool HasResults() const;
    // Multiplies the unit weight of water and every pore-water pressure of every groundwater profile
    // of every stage by 1000 (true) or 0.001 (false).
    void AdjustUnits(bool toPascal);

    // The record end of a record whose end may be damaged in older files (never throws a read
    // error; see Tarko::FileIO::ObjectEndErrorTolerantReadEnd).
    static void ObjectEndErrorTolerantReadEnd(const Tarko::FileIO::CDataFile& file);

    // Where messages of the model's operations go; the silent prompt unless the owner sets one.
    // A null prompt restores the silent one. The prompt is not owned.
    IUserPrompt& GetUserPrompt() const { return *m_pUserPrompt; }
    void SetUserPrompt(IUserPrompt* prompt);

    // ---- Post-load processing and upgrade (PileDataProcess.cpp) ----

    // Runs once after a file was read: fills what older files lack, converts retired data, names
    // unnamed records, repairs material references, and sets deleteResults when the stored results
    // are no longer valid. Messages go to the prompt unless silent. extension: of the file read,
    // without the dot; both forms are processed alike, so that a model reopens equal in either.
    void ProcessData(bool splitCombinedMaterials, bool resetFactorSets, bool silent, bool& deleteResults, int testMode,
                     std::string extension);
    // The steps of ProcessData that complete records made after it ran (a converted file of the
    // earlier product), as opening the saved model would: the first stage's unnamed soil profiles,
    // groundwater profiles and loads are named, and a solid pile's uniform sections become their
    // (depth, value) tables.
    void CompleteRecordsMadeAfterProcessing();
    // The names the opening gives nameless records: in the first stage only, an unnamed soil profile
    // becomes "Soil Profile <n>", a groundwater profile "Groundwater <n>" and a load "Load <n>", n its
    // 1-based position; a record of a later stage keeps an empty name, which both forms keep.
    void NameUnnamedRecords();

    // ---- Lengths, factor sets and level queries (PileDataQueries.cpp) ----

    // The pile lengths to analyse, in the order results are stored: the pile base depth alone, or
    // the lengths of the range (Varnek::PileLengths, engine/model/LengthStep.h, for the rule and its fall-back to the two
    // ends). Every user of pile lengths takes them from here.
    void GetLengthsArray(std::vector<double>& lengths) const;
    // Ak/Bk curve e; the four curves exist from construction.
    const CAkBkCurve& GetCAkBkCurves(CAkBkCurve::ECurve e) const;

    int GetNumMaterialFactorSets() const;
    int GetNumActionFactorSets() const;
    bool AreMaterialFactorSetsActive() const;
    bool AreActionFactorSetsActive() const;
    // Every drained, then every undrained material gets GetNumMaterialFactorSets() factors of 1.0.
    void ResetMaterialFactorSets();
    // Every load row of every stage gets GetNumActionFactorSets() action factors of 1.0.
    void ResetActionFactorSets();
    // Drained materials with the IS 2911 end-bearing method get USER_SPEC_NQ with Nq 10; undrained
    // materials with the IS 2911 skin-friction method get USER_SPEC_ALPHA with alpha 0.3.
    void ResetCodeSpecificMaterialParameterData();
    bool IsIS2911Active() const;
    bool AreMaterialFactorsEnabledinIS2911() const;
    bool IsModelPileProcedure() const;

    // Sets the four integers to 0 and asks the design code for the combinations of a 1-based
    // criterion ("solid": the pile is not hollow).
    void GetLoad_Material_CombinationFromCapacityCriterion(int criterion, bool compression, int& loadCombination,
                                                           int& materialCombination, int& secondaryCombination,
                                                           int& resultIndex,
                                                           CGeoPileCode::PILE_END_CONDITION& endCondition) const;
    // The factored applied load (N) of the rows of a stage inside the window of a pile of the given
    // length, for the model-pile procedure of EC7.
    double GetFactoredAppliedLoad_ModelPile(int stage, int profile, double length, int combination) const;
    // The factored applied load (N) of a capacity criterion, with the factored negative skin
    // friction of the result when withNSF.
    double GetFactoredLoad(int stage, int profile, double length, int criterion, bool withNSF,
                           const CLoadResult& result) const;
    // The 0-based layer of the profile that holds the level; the last layer reaches down without
    // end; -1 above the first layer or for a profile without layers.
    int GetLayerAtLevel(int stage, int profile, double level) const;
    // The major base dimension (m) of a cross-section at a depth below the pile top. For solid
    // piles the section index is checked (std::out_of_range).
    float GetBaseMajorDimension(int section, double depth) const;
    // The main dimension (m) of a cross-section at a depth below the pile top, from its (depth,
    // value) pairs; a section without pairs gives its shaft diameter (circular pile) or side width
    // (square pile). Every query that reads a section's pairs goes through here.
    double GetSectionDimAtDepth(int section, double depth) const;
    // IS 2911: whether the toe lies in a drained layer that follows an undrained one, at its top or
    // less than twice the base's major dimension (of the section at the toe) below it, as levels
    // compare. The capacity analysis takes such a toe as at the undrained layer's base, and the
    // report marks its capacity.
    bool IsPileEmbedmentInsufficient_IS2911(int stage, int section, int profile, float toeLevel) const;
    // IS 2911 active, and a capacity with the toe at `toeLevel` is taken with the toe moved up to the
    // base of the undrained layer: the soil the toe stands in is a drained layer that follows an
    // undrained one, and its embedment is insufficient (IsPileEmbedmentInsufficient_IS2911). The soil
    // is the one just below the level for a toe at the top of a calculation interval (a result
    // `justBelow` the level, just inside the next layer), the one just above it otherwise, as levels
    // compare. The capacity analysis moves exactly these toes and the report marks exactly these rows.
    bool IsToeMovedUp_IS2911(int stage, int section, int profile, float toeLevel, bool justBelow) const;

    // ---- Texts of criteria, sections and axes; model-wide queries (PileDataTexts.cpp) ----

    std::string StringifyEnum(CapacityType type) const;
    std::string StringifyEnum(InputType type) const;
    int NumCriteriaDescription(bool compression, bool solid) const;
    std::string GetCriteriaDescription(int i, bool compression, bool solid, int& id) const;
    std::string GetCrosssectionDescription(int section) const;
    // The breadth (m) of a cross-section at a depth (m) below the ground: an H-section's larger
    // size, a hollow section's own, a solid section's under-ream or its size at the depth below the
    // pile top.
    double GetBreadthfromDepth(int section, double depth) const;
    // The same at a level of a soil profile, read where the one section the pile has there is read
    // (Varnek::CLevels::SectionDepth): a base at a step takes the section above the step, as every
    // other quantity of it does.
    double GetBreadthAtLevel(int section, const Varnek::CLevels& levels, double level) const;
    bool DoesAnyStageHaveThermalCyclicLoading() const;
    void UpdateMaterialReferences(bool undrained, bool deleted, int first, int count);

    // ---- Curve collections and global curve indexes (PileDataCurves.cpp) ----
    // Positions are 1-based. Delete(first, last): last -1 removes first; last >= first removes
    // first..last (cut at the count). Insert(index, count) inserts default records before index;
    // Insert(index, record) one copy. Set(index, record) pads with defaults up to index, then assigns.

    void DeleteElasPlasTZCurves(int first, int last);
    void InsertElasPlasTZCurves(int index, int count);
    void InsertElasPlasTZCurves(int index, const CElasPlasTZCurve& curve);
    void SetElasPlasTZCurve(int index, const CElasPlasTZCurve& curve);
    void DeleteChinPoulosTZCurves(int first, int last);
    void InsertChinPoulosTZCurves(int index, int count);
    void InsertChinPoulosTZCurves(int index, const CChinPoulosTZCurve& curve);
    void SetChinPoulosTZCurve(int index, const CChinPoulosTZCurve& curve);
    void DeleteLogTZCurves(int first, int last);
    void InsertLogTZCurves(int index, int count);
    void InsertLogTZCurves(int index, const CLogTZCurve& curve);
    void SetLogTZCurve(int index, const CLogTZCurve& curve);
    void DeleteEmpiricalAPI1993TZCurves(int first, int last);
    void InsertEmpiricalAPI1993TZCurves(int index, int count);
    void InsertEmpiricalAPI1993TZCurves(int index, const CEmpiricalCurveAPI1993& curve);
    void SetEmpiricalAPI1993TZCurve(int index, const CEmpiricalCurveAPI1993& curve);
    void DeleteEmpiricalVijayvergiyaTZCurves(int first, int last);
    void InsertEmpiricalVijayvergiyaTZCurves(int index, int count);
    void InsertEmpiricalVijayvergiyaTZCurves(int index, const CEmpiricalCurve& curve);
    void SetEmpiricalVijayvergiyaTZCurve(int index, const CEmpiricalCurve& curve);
    void DeleteElasPlasTipLoadCurves(int first, int last);
    void InsertElasPlasTipLoadCurves(int index, int count);
    void InsertElasPlasTipLoadCurves(int index, const CElasPlasTipLoadCurve& curve);
    void SetElasPlasTipLoadCurve(int index, const CElasPlasTipLoadCurve& curve);
    void DeleteEmpiricalVijayvergiyaTipLoadCurves(int first, int last);
    void InsertEmpiricalVijayvergiyaTipLoadCurves(int index, int count);
    void InsertEmpiricalVijayvergiyaTipLoadCurves(int index, const CEmpiricalCurve& curve);
    void SetEmpiricalVijayvergiyaTipLoadCurve(int index, const CEmpiricalCurve& curve);
    void DeleteChinPoulosTipLoadCurves(int first, int last);
    void InsertChinPoulosTipLoadCurves(int index, int count);
    void InsertChinPoulosTipLoadCurves(int index, const CChinPoulosTipLoadCurve& curve);
    void SetChinPoulosTipLoadCurve(int index, const CChinPoulosTipLoadCurve& curve);
    void DeleteLogTipLoadCurves(int first, int last);
    void InsertLogTipLoadCurves(int index, int count);
    void InsertLogTipLoadCurves(int index, const CLogTipLoadCurve& curve);
    void SetLogTipLoadCurve(int index, const CLogTipLoadCurve& curve);

    // Global indexes: 1 is "None"; the blocks follow (t-z: elastic-plastic, Chin & Poulos, API 1993,
    // Vijayvergiya, user-specified, logarithmic; tip-load: the same with the API list).
    int NumTZCurves() const;
    int NumTipLoadCurves() const;
    bool IsElasticPlasticTZCurve(int index) const;
    bool IsChinPoulosTZCurve(int index) const;
    bool IsEmpiricalAPI1993TZCurve(int index) const;
    bool IsEmpiricalVijayvergiyaTZCurve(int index) const;
    bool IsUserSpecifiedTZCurve(int index) const;
    bool IsLogTZCurve(int index) const;
    bool IsElasticPlasticTipLoadCurve(int index) const;
    bool IsChinPoulosTipLoadCurve(int index) const;
    bool IsEmpiricalAPI1993TipLoadCurve(int index) const;
    bool IsEmpiricalVijayvergiyaTipLoadCurve(int index) const;
    bool IsUserSpecifiedTipLoadCurve(int index) const;
    bool IsLogTipLoadCurve(int index) const;
    int GetElasticPlasticTZCurve_FromGlobal(int index) const;
    int GetElasticPlasticTipLoadCurve_FromGlobal(int index) const;
    int GetChinPoulosTZCurve_FromGlobal(int index) const;
    int GetEmpiricalAPI1993TZCurve_FromGlobal(int index) const;
    int GetEmpiricalVijayvergiyaTZCurve_FromGlobal(int index) const;
    int GetUserSpecifiedTZCurve_FromGlobal(int index) const;
    int GetLogTZCurve_FromGlobal(int index) const;
    int GetChinPoulosTipLoadCurve_FromGlobal(int index) const;
    int GetEmpiricalVijayvergiyaTipLoadCurve_FromGlobal(int index) const;
    int GetUserSpecifiedTipLoadCurve_FromGlobal(int index) const;
    int GetLogTipLoadCurve_FromGlobal(int index) const;
    std::string GetTZCurveName(int index) const;
    std::string GetTipLoadCurveName(int index) const;

    // The blocks of a global curve index, in index order (the tip-load API_CURVES block is the
    // GeoPileCurve list of API curves).
    enum CurveBlock : int {
        ELASTIC_PLASTIC_CURVES = 0,
        CHIN_POULOS_CURVES = 1,
        API_CURVES = 2,
        VIJAYVERGIYA_CURVES = 3,
        USER_CURVES = 4,
        LOG_CURVES = 5
    };
    // Keeps every drained and undrained material on its curve when count curves are inserted before
    // the 1-based position of a block's list (deleted false), or removed from that position on
    // (deleted true), of the t-z (tipLoad false) or tip-load sequence. A material on a removed curve
    // gets 1 ("None"); one on a later curve moves by count. Every operation that changes the length
    // of a curve list calls it, before or after the change (the shift depends on the other blocks
    // only); nothing happens for count 0 or less or a position below 1.
    void UpdateCurveReferences(bool tipLoad, CurveBlock block, bool deleted, int position, int count);
    // The global index of the curve at a 1-based position of a block's list, in the t-z (tipLoad
    // false) or tip-load sequence; no range check.
    int GlobalCurveIndex(bool tipLoad, CurveBlock block, int position) const;
    // 1 at the pile head, 2 at the toe of an analysed length, 0 otherwise.
    int GetPileHeadToe(double level, int profile, int stage) const;

    // ---- Bearing-capacity factors of the drained end-bearing methods (PileDataBearingFactors.cpp) ----
    // Angles in degrees, stresses in Pa, lengths in m. stage, profile and layer are 0-based; the layer's
    // material is its drained material. bFactored: the friction angles are reduced by the factor F to
    // atan(tan(phi) / F).

    // Ak/Bk curve `curve` (0 Ak, 1 Bk, 2 IS 2911 bored, 3 IS 2911 driven) at x: by its fitted polynomial
    // (bPolynomial), or from its points: linear from the origin to the first point, the last value
    // beyond the last point, between points linear (bLog: linear in ln y).
    double CurveInterpolation(double x, int curve, bool bPolynomial, bool bLog) const;
    // Berezantzev's Ak and Bk in closed form, for 24 <= phi <= 40.
    static double GetBerezantzevAkClosedForm(double phi);
    static double GetBerezantzevBkClosedForm(double phi);
    // Berezantzev's depth factor for the embedment ratio L/D and the angles phiD and phi.
    double AlphaT(double lengthOverDiameter, double phiD, double phi) const;
    // Berezantzev's unit end bearing Ak gamma D + Bk alpha_T sigmaV (Bk alpha_T sigmaV for "Berezantzev -
    // Only Bk Curve"; Ak gamma D alone at the ground surface) at a depth below the top of the profile.
    // Writes alpha_T, Ak and Bk into records[iLevel] (top or bottom slots, per set when bFactored)
    // when iLevel >= 0. phi is the material's own for the Berezantzev method, else the one passed.
    double GetBerezantzevAutomatic(std::vector<CMaterialLayer>& records, int iLevel, int iSection, bool bTop,
                                   double sigmaV, double depth, int sign, int stage, int profile, int layer, double phi,
                                   bool bFactored, double factor, int iFactorSet) const;
    // Nq at phi from the layer material's Nq-phi curve; coincident points give their mean and a message
    // unless bSilent. A curve without points, or none, gives 0.
    double GetBerezantzevNq(int stage, int profile, int layer, double phi, bool bFactored, double factor,
                            bool bSilent) const;
    // Bolton's Nq: the friction angle iterated with the mean effective stress at the base. Rewrites
    // m_BoltonPairs with the (phi, Nq) trials; warnings go into result, messages (each at most once
    // while its flag is unset) to the prompt unless bSilent.
    double GetBoltonNq(CAnalCheckResult& result, int sign, int stage, int profile, int iSection, int layer,
                       double sigmaV, double level, bool bFactored, double factor, int iFactorSet, bool bSilent,
                       bool& lowStressShown, bool& noConvergeShown, bool& phiRangeShown);
    // The IS 2911 Nq of the pile type of the model's IS 2911 code (0 under another code).
    double Get_IS2911_Nq(int stage, int profile, int iSection, int layer, double sigmaV, double level, bool bFactored,
                         double factor) const;
    // Vesic's Nq* for the mean stress qa below the base, the base depth and breadth B, phi, Nq and Ed.
    double GetVesic_Nq_star(double qa, double depth, double breadth, double phi, double nq, double ed, bool bFactored,
                            double factor) const;
    // The thickness-weighted mean unit weight (N/m3) of the soil from the top of the profile down to a
    // level; the first argument is not used.
    double GetGammaD(int, double level, int sign, int stage, int profile) const;

    // ---- Cyclic sub-stages and envelope results (PileDataProcess.cpp) ----

    // The most cycles the expanded stage list may hold over all cyclic stages together: each cycle
    // is two full settlement sub-stages (a copy of the stage each, and a stage result after the run),
    // so the count from a file must not size the expansion without bound.
    static constexpr int kMaxCycles = Varnek::InputRanges::kMaxCycles;

    // Throws std::runtime_error, naming the stage and leaving the model as it was, when the cycles
    // of the cyclic stages add up to more than kMaxCycles.
    void CreateCyclicSubStages();
    void RemoveCyclicSubStages();
    void PopulateEnvelopeResults(int stage, int profile, int length, int section, int increment,
                                 CPile_Soil_Results& minimum, CPile_Soil_Results& maximum, double& minBaseStress,
                                 double& maxBaseStress) const;

    // ---- Members, in the model's order ----

    Tarko::Data::GeoVersion m_GeoVersion;
    bool m_bLegacyFlag1 = false;
    bool m_bLegacyFlag2 = false;
    // Set by the geometry reader when the stored cross-sections predate the stepped table; read by
    // the post-load processing.
    bool m_bOldCrossSections = false;
    AnalysisOptions m_AnalysisOptions;
    PileGeometry m_PileGeometry;
    std::unique_ptr<Tarko::BaseEntity> m_pReserved;
    std::vector<PileMaterial> m_Materials; // combined materials of old files only
    std::vector<PileUndrainedMaterial> m_UndrainedMaterials;
    std::vector<PileDrainedMaterial> m_DrainedMaterials;
    std::vector<std::pair<double, double>> m_BoltonPairs; // working storage of the Bolton method
    std::vector<CStageData> m_Stages;
    std::vector<CStageResults> m_StageResults;           // the results: one per analysed stage
    std::vector<CStageResults> m_ComparisonStageResults; // stored results of a comparison run
    std::vector<CCyclicStageData> m_CyclicStageData;     // one per stage after loading
    std::vector<CStageData> m_OriginalStages;            // the stages as entered while expanded
    bool m_bSubStagesCreated = false;
    std::vector<int> m_SubStageCounts;
    std::vector<CPileCapacityChartLabel> m_VerticalChartLabels;
    std::vector<CPileCapacityChartLabel> m_HorizontalChartLabels;
    std::list<Tarko::Data::GeoCurve> m_NqPhiCurves;
    std::vector<CElasPlasTZCurve> m_ElasPlasTZCurves;
    std::list<GeoPileCurve> m_UserTZCurves;
    std::vector<CEmpiricalCurveAPI1993> m_API1993TZCurves;
    std::vector<CEmpiricalCurve> m_VijayvergiyaTZCurves;
    std::vector<CChinPoulosTZCurve> m_ChinPoulosTZCurves;
    std::vector<CLogTZCurve> m_LogTZCurves;
    std::vector<CElasPlasTipLoadCurve> m_ElasPlasTipLoadCurves;
    std::list<GeoPileCurve> m_UserTipLoadCurves;
    std::list<GeoPileCurve> m_APITipLoadCurves;
    std::vector<CEmpiricalCurve> m_VijayvergiyaTipLoadCurves;
    std::vector<CChinPoulosTipLoadCurve> m_ChinPoulosTipLoadCurves;
    std::vector<CLogTipLoadCurve> m_LogTipLoadCurves;
    CElasPlasTZCurve m_DefaultElasPlasTZCurve;
    CElasPlasTipLoadCurve m_DefaultElasPlasTipLoadCurve;
    CEmpiricalCurveAPI1993 m_DefaultAPI1993TZCurve;
    CEmpiricalCurve m_DefaultVijayvergiyaTZCurve;
    CEmpiricalCurve m_DefaultVijayvergiyaTipLoadCurve;
    CChinPoulosTZCurve m_DefaultChinPoulosTZCurve;
    CChinPoulosTipLoadCurve m_DefaultChinPoulosTipLoadCurve;
    CLogTZCurve m_DefaultLogTZCurve;
    CLogTipLoadCurve m_DefaultLogTipLoadCurve;
    CPileSoilInterfaceData m_DefaultInterfaceData;
    int m_iCurrentStage = 0; // the stage chosen in the stage tree
    CurveIdRange m_NqPhiCurveIds;
    CurveIdRange m_UserTZCurveIds;
    CurveIdRange m_UserTipLoadCurveIds;
    int m_iCurrentAPITipLoadCurve = 0; // reference of the curve shown; 0: none
    std::vector<CAkBkCurve> m_AkBkCurves;
    CDravikVector<std::string> m_Warnings; // general warnings of the last data check
    CItemColourN m_ItemColours;
    CDravikVector<Tarko::Storage<double>> m_DisplacementRadii;               // m; name id 846
    CDravikVector<CLimitingShaftFriction_Cal> m_LegacyLimitingShaftFriction; // old files only
    CConvergenceControl m_ConvergenceControl;
    CGeneralData m_GeneralData;

    // The storage name of one displacement radius.
    static constexpr Tarko::JsonNameID kDisplacementRadiusID = 846;
    // A displacement radius as the model keeps it: a distance from the pile's axis.
    static Tarko::Storage<double> DisplacementRadius(double radius)
    {
        return {radius, kDisplacementRadiusID, Tarko::DIMENSION_LENGTH};
    }

private:
    void CreateCAkBkCurves();
    void CreateEmpiricalAPI1993TipLoadCurves();

    IUserPrompt* m_pUserPrompt = &CSilentUserPrompt::Instance();
};
