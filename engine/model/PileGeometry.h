// PileGeometry: the one pile of a model: section kind, cross-sections, under-ream, moduli, concrete and lengths.
#pragma once

#include "engine/model/PileCodeMaterialData.h"
#include "engine/model/PileCrossSectionDim.h"

#include "framework/Entity.h"
#include "framework/Storage.h"
#include "framework/Unit.h"

#include <string>
#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

class CPileData;

// Every member of the pile geometry, in their order; PileGeometry decides what a copy takes.
class CPileGeometryMembers : public Tarko::BaseEntity
{
public:
    enum INC_TYPE : int { NUM_INC = 1, INC_SIZE = 2 };
    // The pile's material: concrete, whose strength comes from its grade, or (any other value, which
    // a file's reading makes 1) a material the user describes.
    enum MATERIAL_TYPE : int { CONCRETE = 0, USER_DEFINED_MATERIAL = 1 };

    bool operator==(const CPileGeometryMembers&) const = default;

    // The grades of the concrete code name; filled by construction and by every Read from the code
    // name then held (no grades for a name that selects no code), and by SetDesignMaterials.
    CPileCodeMaterialData m_CodeMaterialData;

protected:
    Tarko::Storage<int> m_iSolid{1, 654};
    Tarko::Storage<int> m_iCircular{1, 655};
    Tarko::Storage<int> m_iPlugged{0, 661};
    Tarko::Storage<int> m_iAutoPlugging{1, Tarko::StorageName{}};
    Tarko::Storage<int> m_iUnderream{0, 664};
    Tarko::Storage<float> m_fIntSF{0.9f, 660}; // factor
    Tarko::Storage<int> m_iMaterialType{1, 688};
    Tarko::Storage<std::string> m_strConcCodeName{"EC2", 689};
    Tarko::Storage<int> m_iConcreteGrade{1, 690};
    Tarko::Storage<double> m_dConcreteCapacityFactor{0.3, 691};
    Tarko::Storage<float> m_fShaftDia{1.0f, 656, Tarko::DIMENSION_LENGTH};                     // m
    Tarko::Storage<float> m_fSideWidth{1.0f, 657, Tarko::DIMENSION_LENGTH};                    // m
    Tarko::Storage<float> m_fShaftWall{0.1f, 658, Tarko::DIMENSION_LENGTH};                    // m
    Tarko::Storage<float> m_fBaseWall{0.1f, 659, Tarko::DIMENSION_LENGTH};                     // m
    Tarko::Storage<float> m_fFlangeWidth{1.0f, 666, Tarko::DIMENSION_LENGTH};                  // m
    Tarko::Storage<float> m_fWebDepth{1.0f, 667, Tarko::DIMENSION_LENGTH};                     // m
    Tarko::Storage<float> m_fFlangeThk{0.1f, 668, Tarko::DIMENSION_LENGTH};                    // m
    Tarko::Storage<float> m_fWebThk{0.1f, 669, Tarko::DIMENSION_LENGTH};                       // m
    Tarko::Storage<float> m_fUnderDia{2.0f, 662, Tarko::DIMENSION_LENGTH};                     // m
    Tarko::Storage<float> m_fUnderHeight{4.0f, 663, Tarko::DIMENSION_LENGTH};                  // m
    Tarko::Storage<float> m_fUnderNoSF{0.0f, 665, Tarko::DIMENSION_LENGTH};                    // m
    Tarko::Storage<bool> m_bYoungsModulusDiffCompTens{false, Tarko::StorageName{}};            // keyed: int member 674
    Tarko::Storage<float> m_fYoungsModulus_Compression{2.0e10f, 676, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<float> m_fYoungsModulus_Tension{2.0e10f, 677, Tarko::DIMENSION_STRESS};     // Pa
    Tarko::Storage<double> m_dCoeffThermal{0.0, 686, Tarko::DIMENSION_THERMAL_COEFFICIENT};    // 1/°C
    Tarko::Storage<bool> m_bHeadFixed{false, 687};
    Tarko::Data::CUnit m_SectionUnits;
    std::vector<CPileCrossSectionDim> m_PileDims;
    Tarko::Storage<int> m_iCalcProf{0, 678};

public:
    // Written directly by the shell's length wizard as well as through SetIncType; keyword 684.
    INC_TYPE m_IncType = INC_SIZE;

protected:
    Tarko::Storage<float> m_fPileBaseDepth{10.0f, 679, Tarko::DIMENSION_LENGTH}; // m
    Tarko::Storage<float> m_fRangeTop{10.0f, 680, Tarko::DIMENSION_LENGTH};      // m
    Tarko::Storage<float> m_fRangeBase{20.0f, 681, Tarko::DIMENSION_LENGTH};     // m
    Tarko::Storage<int> m_iNumberInc{10, 682};
    Tarko::Storage<float> m_fIncSize{1.0f, 685, Tarko::DIMENSION_LENGTH};         // m
    Tarko::Storage<float> m_fPileTopPosition{0.0f, 683, Tarko::DIMENSION_LENGTH}; // m, depth of the pile top

public:
    // The model that holds this geometry, set by the model; null in copies. Not owned.
    CPileData* m_pPileData = nullptr;
};

// The pile: solid, hollow or H-section, circular or square; the plugging of hollow piles; the
// under-ream; the cross-sections from the pile top down; Young's moduli (Pa) and thermal expansion;
// the head fixity; the concrete code and grade behind the material strength; and the lengths to
// analyse: one pile base depth or a range stepped by a number of increments or an increment size.
// Lengths are in metres. The model holds exactly one geometry and sets its back-pointer.
//
// Copies (copy construction, Clone) take the design materials and every scalar and text, but start
// without cross-sections, with a default section unit set and without a model; assignment copies the
// same members and keeps the target's cross-sections, section units and model.
//
// Positional form, version 13, or 14 for a pile without automatic plugging (fields added in later
// versions keep their values or get the upgrade values below when an older record is read):
//   v1   section type, circular; shaft diameter, side width, shaft and base wall thickness, internal
//        skin-friction factor; plugged; under-ream diameter and height; under-reamed; height without
//        skin friction above the under-ream
//   v2   flange width, web depth, flange thickness, web thickness
//   v7   the section-unit selection of the length dimension, then the cross-sections (record version,
//        count, each record and its record end)
//   v11  different moduli (int); v8 compression modulus; v11 tension modulus
//   v9   length option, pile base depth, range top, range base, number of increments, pile top position
//   v10  increment type, increment size; v12 thermal coefficient (double), head fixed (word)
//   v13  material type, concrete code name, concrete grade, concrete capacity factor (double)
//   v14  automatic plugging (int)
// Upgrades: below 7 the cross-sections become exactly one uniform section of the pile's own eight
// dimensions; below 11 the tension modulus is the compression modulus; below 10 the increment type is
// NUM_INC and the increment size the range over the number of increments (kept when that number is
// 0 or less); below 13 material type 1, no code name, grade 0 and capacity factor 0.3. A stored
// cross-section version below 2 marks the model (when one holds this geometry) for the conversion
// of old sections after loading.
// Keyed form: the same members by name, with the unit selection (670), cross-section version (671)
// and count (672, refused when it is not the array's length) before the array 819 of section objects, the different-moduli flag as an int (674)
// and the increment type as a keyword (684). Reading applies a unit selection only when it names a
// unit of the catalogue, and replaces the cross-sections only when the array is present.
// The circular shape, the under-ream, the length option and the material type are read as stored
// files read them, 0 the one option and any other number the other, which reading makes 1; a section
// type or a plugged state of no option is refused.
// Automatic plugging is stored only when it is off: positional, as version 14's one added field (0);
// keyed, as the word "NO" of member "AutomaticPlugging". A pile with it on (the default) is written
// as version 13 without the member, as every earlier version of the program wrote it, so that those
// versions open it as they always did; one without it is a file they cannot open as it is (the
// positional record holds a field more than they read; the keyed member is one they do not know: a
// version that refuses such members refuses the file, one that passes them over opens the file of a
// later version with automatic plugging on). A record without the field or member reads with it on.
// The design materials are stored in neither form: after reading either form the design materials
// are those of the code name held (none for a name that selects no code, "" included), and the grade
// index stays as stored.
class PileGeometry : public CPileGeometryMembers
{
public:
    // The highest version Read understands.
    static const int m_iVers = 14;
    static int GetVersion() { return m_iVers; }
    // The version Write gives this geometry: 13, or 14 when automatic plugging is off.
    int StoredVersion() const;

    // The defaults, with the design materials of "EC2".
    PileGeometry();
    // The defaults, then Read(file, version) (which refills the design materials).
    PileGeometry(const Tarko::FileIO::CDataFile& file, int version);
    PileGeometry(const PileGeometry& other);
    PileGeometry& operator=(const PileGeometry& other);
    ~PileGeometry() override;

    // A new copy (see above: no cross-sections, no model); the caller owns it.
    virtual PileGeometry* Clone() const;
    virtual PileGeometry& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Automatic plugging 1; section type, circular, plugged and under-ream 0; the internal factor, the
    // pile's own dimensions, the under-ream sizes and both moduli 0; the flags false; a single length
    // with base depth, range, increment size and top position 0; thermal coefficient 0; NUM_INC with
    // 1 increment; material type 1. Design materials, code, grade, capacity factor, section units and
    // cross-sections stay.
    void Empty();

    // 0 without cross-sections. When the first section is uniform, the smallest shaft diameter of all
    // sections; otherwise the smallest top dimension (first pair, or the shaft diameter of a section
    // without pairs) of all sections.
    float GetMinDia() const;

    // "NUM_INC", "INC_SIZE", "Unknown Type" for any other value; NUM_INC for exactly "NUM_INC",
    // INC_SIZE for any other text.
    std::string GetLenIncType(INC_TYPE value) const;
    INC_TYPE MapCStrToIncType(const std::string& keyword) const;

    // 1 solid, 2 H-section, any other value hollow.
    int GetSolid() const { return m_iSolid; }
    void SetSolid(int value) { m_iSolid = value; }
    // Non-zero circular, 0 square.
    int GetCircular() const { return m_iCircular; }
    void SetCircular(int value) { m_iCircular = value; }
    int GetPlugged() const { return m_iPlugged; }
    void SetPlugged(int value) { m_iPlugged = value; }
    // Non-zero: a hollow pile's capacity also takes the plug-limited internal friction.
    int GetAutoPlugging() const { return m_iAutoPlugging; }
    void SetAutoPlugging(int value) { m_iAutoPlugging = value; }
    int GetUnderream() const { return m_iUnderream; }
    void SetUnderream(int value) { m_iUnderream = value; }
    float GetIntSF() const { return m_fIntSF; }
    void SetIntSF(float value) { m_fIntSF = value; }
    // 0 concrete (strength from the grade), other values a user-defined material.
    int GetMaterialType() const { return m_iMaterialType; }
    void SetMaterialType(int value) { m_iMaterialType = value; }
    std::string GetConcCodeName() const { return m_strConcCodeName; }
    void SetConcCodeName(const std::string& name) { m_strConcCodeName = name; }
    // Index into the design materials' concrete list.
    int GetConcreteGrade() const { return m_iConcreteGrade; }
    void SetConcreteGrade(int value) { m_iConcreteGrade = value; }
    double GetConcreteCapacityFactor() const { return m_dConcreteCapacityFactor; }
    void SetConcreteCapacityFactor(double value) { m_dConcreteCapacityFactor = value; }

    float GetShaftDia() const { return m_fShaftDia; }
    void SetShaftDia(float value) { m_fShaftDia = value; }
    float GetSideWidth() const { return m_fSideWidth; }
    void SetSideWidth(float value) { m_fSideWidth = value; }
    float GetShaftWall() const { return m_fShaftWall; }
    void SetShaftWall(float value) { m_fShaftWall = value; }
    float GetBaseWall() const { return m_fBaseWall; }
    void SetBaseWall(float value) { m_fBaseWall = value; }
    float GetFlangeWidth() const { return m_fFlangeWidth; }
    void SetFlangeWidth(float value) { m_fFlangeWidth = value; }
    float GetWebDepth() const { return m_fWebDepth; }
    void SetWebDepth(float value) { m_fWebDepth = value; }
    float GetFlangeThk() const { return m_fFlangeThk; }
    void SetFlangeThk(float value) { m_fFlangeThk = value; }
    float GetWebThk() const { return m_fWebThk; }
    void SetWebThk(float value) { m_fWebThk = value; }
    float GetUnderDia() const { return m_fUnderDia; }
    const Tarko::Storage<float>& GetUnderDiaStorage() const { return m_fUnderDia; }
    void SetUnderDia(float value) { m_fUnderDia = value; }
    float GetUnderHeight() const { return m_fUnderHeight; }
    const Tarko::Storage<float>& GetUnderHeightStorage() const { return m_fUnderHeight; }
    void SetUnderHeight(float value) { m_fUnderHeight = value; }
    float GetUnderNoSF() const { return m_fUnderNoSF; }
    const Tarko::Storage<float>& GetUnderNoSFStorage() const { return m_fUnderNoSF; }
    void SetUnderNoSF(float value) { m_fUnderNoSF = value; }

    int IsYoungsModulusDiffCompTens() const { return m_bYoungsModulusDiffCompTens ? 1 : 0; }
    // Non-zero: the moduli in compression and tension differ.
    void SetYoungsModulusCompTens(const int& value) { m_bYoungsModulusDiffCompTens = value != 0; }
    float GetYoungsModulus_Compression() const { return m_fYoungsModulus_Compression; }
    const Tarko::Storage<float>& GetYoungsModulus_CompressionStorage() const { return m_fYoungsModulus_Compression; }
    void SetYoungsModulus_Compression(const float& value) { m_fYoungsModulus_Compression = value; }
    float GetYoungsModulus_Tension() const { return m_fYoungsModulus_Tension; }
    const Tarko::Storage<float>& GetYoungsModulus_TensionStorage() const { return m_fYoungsModulus_Tension; }
    void SetYoungsModulus_Tension(const float& value) { m_fYoungsModulus_Tension = value; }
    double GetCoeffThermal() const { return m_dCoeffThermal; }
    const Tarko::Storage<double>& GetCoeffThermalStorage() const { return m_dCoeffThermal; }
    void SetCoeffThermal(double value) { m_dCoeffThermal = value; }
    bool IsHeadFixed() const { return m_bHeadFixed; }
    void SetFixedHead(bool fixed) { m_bHeadFixed = fixed; }

    // The units the cross-section dimensions are shown in (the length selection is what is stored).
    Tarko::Data::CUnit* GetSectionUnits() { return &m_SectionUnits; }
    const Tarko::Data::CUnit* GetSectionUnits() const { return &m_SectionUnits; }
    void SetSectionUnits(const Tarko::Data::CUnit& units) { m_SectionUnits = units; }

    // A new cross-section of a pile of the kind (GetSolid's and GetCircular's values): the default
    // dimensions, held as that kind holds its sections: a solid pile's as its table of one pair
    // from the top (CPileCrossSectionDim::MakeTableOfOneSize), any other's uniform. Every door that
    // adds a section makes it so (the pile properties' grids, automation), so that it is whole at
    // once and a saved model opens again equal.
    static CPileCrossSectionDim NewCrossSection(int solid, int circular);

    std::vector<CPileCrossSectionDim>& GetPileDimArray() { return m_PileDims; }
    const std::vector<CPileCrossSectionDim>& GetPileDimArray() const { return m_PileDims; }
    // 0-based index below the number of cross-sections (not checked).
    const CPileCrossSectionDim& GetPileDim(int index) const { return m_PileDims[static_cast<std::size_t>(index)]; }
    void SetPileDim(int index, const CPileCrossSectionDim& section)
    {
        m_PileDims[static_cast<std::size_t>(index)] = section;
    }

    // 0 one pile base depth, 1 a range of lengths.
    int GetCalcProf() const { return m_iCalcProf; }
    void SetCalcProf(int value) { m_iCalcProf = value; }
    INC_TYPE GetIncType() const { return m_IncType; }
    void SetIncType(INC_TYPE value) { m_IncType = value; }
    float GetPileBaseDepth() const { return m_fPileBaseDepth; }
    const Tarko::Storage<float>& GetPileBaseDepthStorage() const { return m_fPileBaseDepth; }
    void SetPileBaseDepth(float value) { m_fPileBaseDepth = value; }
    float GetRangeTop() const { return m_fRangeTop; }
    const Tarko::Storage<float>& GetRangeTopStorage() const { return m_fRangeTop; }
    void SetRangeTop(float value) { m_fRangeTop = value; }
    float GetRangeBase() const { return m_fRangeBase; }
    const Tarko::Storage<float>& GetRangeBaseStorage() const { return m_fRangeBase; }
    void SetRangeBase(float value) { m_fRangeBase = value; }
    // The depth (m) of the deepest toe below the pile head: the range's base for a range of
    // lengths, the one base depth otherwise.
    float GetDeepestToeDepth() const { return m_iCalcProf != 0 ? m_fRangeBase : m_fPileBaseDepth; }
    int GetNumberInc() const { return m_iNumberInc; }
    void SetNumberInc(int value) { m_iNumberInc = value; }
    float GetIncSize() const { return m_fIncSize; }
    const Tarko::Storage<float>& GetIncSizeStorage() const { return m_fIncSize; }
    void SetIncSize(float value) { m_fIncSize = value; }
    float GetPileTopPosition() const { return m_fPileTopPosition; }
    const Tarko::Storage<float>& GetPileTopPositionStorage() const { return m_fPileTopPosition; }
    void SetPileTopPosition(float value) { m_fPileTopPosition = value; }

    CPileCodeMaterialData& GetCodeMaterialData() { return m_CodeMaterialData; }
    const CPileCodeMaterialData& GetCodeMaterialData() const { return m_CodeMaterialData; }

    bool operator==(const PileGeometry&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
    // The values of fields an older positional record does not carry.
    void UpgradeFrom(int version);
    // Refills the design materials from the concrete code name held.
    void FollowConcreteCode();
};
