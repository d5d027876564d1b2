// CSkinFrictionCalculation: soil stresses, undrained strength, adhesion factors and unit resistances at a level of one soil profile.
#pragma once

#include <string>

class CPileData;

// A point calculator over one soil profile of one stage of a model: total vertical stress, pore
// pressure, vertical and horizontal effective stress, undrained strength, the user-given unit
// resistances, the adhesion factors of the undrained shaft-friction methods, and the unit shaft
// friction and unit end bearing of a layer at a level. The capacity solver and the settlement
// analysis each keep one on their stack and fill its members; it keeps no results of its own and
// rereads the model at every call.
//
// Levels are in the datum's own coordinate; m_iSign (-1 for the depth datums, +1 for the elevation
// datums) makes m_iSign x level grow upwards, and "above" / "below" always mean that sense. Stresses
// in Pa, unit weights in N/m3, angles in degrees.
//
// Common arguments: iLayer is a 0-based layer of the profile, -1 for none; bBottom says that the
// level is the bottom of a calculation interval (it matters only at a surcharge level: a surcharge
// loads the soil below its level, so the interval above does not carry it at its bottom); bLimit
// caps the vertical effective stress at dLimit (the IS 2911 critical-depth stress); bNoLimit
// switches off the material's own limiting shaft friction or end bearing; bSilent suppresses
// messages to the model's prompt.
//
// Layers refer to their materials by a 1-based number. A stage, profile, layer or material number
// outside the model's lists raises std::runtime_error naming it (the data check reports such
// references before any analysis).
class CSkinFrictionCalculation
{
public:
    // Sets the model and the sign only; the stage and the profile must be set before use.
    CSkinFrictionCalculation(CPileData* pPileData = nullptr, int iSign = 1);
    ~CSkinFrictionCalculation() = default;
    CSkinFrictionCalculation(const CSkinFrictionCalculation&) = default;
    CSkinFrictionCalculation& operator=(const CSkinFrictionCalculation&) = default;

    void SetPileData(CPileData* pPileData) { m_pPileData = pPileData; }
    void SetSign(int iSign) { m_iSign = iSign; }
    void SetStage(int iStage) { m_iStage = iStage; }
    int GetProfile() const { return m_iProfile; }
    // Sets the profile and caches its groundwater profile; set the stage first.
    void SetProfile(int iProfile);

    // Undrained shear strength: 0 without a layer or in a layer that is not undrained.
    double FindCu(int iLayer, double dLevel) const;
    // User-given unit shaft friction and unit end bearing of the layer's material (0 for no layer
    // and for air or void).
    double Find_qs(int iLayer, double dLevel) const;
    double Find_qb(int iLayer, double dLevel) const;

    // Total vertical stress; without a layer, or in air or void, the water pressure.
    double FindVertStress(int iLayer, double dLevel, bool bBottom) const;
    // Pore pressure from the groundwater profile (0 without one or above its first point;
    // hydrostatic below its last point, raised by the surcharges and stress increments in an
    // undrained layer). A level that no two consecutive points enclose (undefined points) gives
    // the largest double.
    double FindPorePressure(double dLevel, int iLayer, bool bBottom) const;
    // Vertical effective stress: the layer's user values when effective stresses are user-defined,
    // else total stress minus pore pressure. 0 without a layer.
    double FindVertEffStress(int iLayer, double dLevel, bool bLimit, double dLimit, bool bBottom) const;
    // Horizontal effective stress of a drained layer of the earth-pressure method; 0 otherwise.
    double FindHorzEffStress(int iLayer, double dLevel, bool bLimit, double dLimit, bool bBottom) const;

    // API method 1 adhesion factor from psi = cu / sigma'v (API RP 2A): 0.5 psi^-0.5 for psi <= 1,
    // 0.5 psi^-0.25 above, at most 1.0. Psi above 3 shows a message once (bAbove3Shown) unless
    // silent; psi above 3, below 0.3 and near 0 (which forces alpha to 0) add numbered warnings
    // to nWarnings / strWarnings; the last two set bBelowMet.
    double GetAlpha_By_API_Method1(double dCu, double dSigmaV, int iLayer, double dLevel, bool bSilent, int& nWarnings,
                                   std::string& strWarnings, bool& bAbove3Shown, bool& bBelowMet) const;
    // API method 2 adhesion factor: 1.0 up to cu 24 kPa, 0.5 from 72 kPa, linear between.
    double GetAlpha_By_API_Method2(double dCu) const;
    // IS 2911 adhesion factor: 1.0 up to about 43 kPa, falling along the code's curve to 0.27 at
    // 180 kPa, and 0.27 for every stiffer clay.
    double GetAlpha_By_IS2911(double dCu) const;

    // Unit shaft friction of the layer at the level, with the material's peak limit unless bNoLimit
    // (the average limit belongs to the shaft-friction integration). 0 for no layer and for air or
    // void; the largest double for an unknown kind or method. API method 1 warnings of this call
    // are discarded and it shows no message.
    double GetLimitingShaftSkinFriction(int iLayer, double dLevel, bool bLimit, double dLimit, bool bSilent,
                                        bool bNoLimit) const;

    // Vertical effective stress at a depth below the top of the profile's first layer, taken in the
    // layer that holds that level (the first layer above the ground, the last layer below all tops).
    // 0 for a profile without layers.
    double GetVerticalEffectiveStressAtDepth(double dDepth) const;

    // Unit end bearing of the layer at the level for cross-section iSection, with the material's
    // limiting end bearing unless bNoLimit. 0 for no layer and for air or void; the largest double
    // for an unknown kind or method.
    double GetEndBearingStress(int iSection, int iLayer, double dLevel, bool bLimit, double dLimit, bool bSilent,
                               bool bNoLimit) const;

    // Filled directly by the solver and the settlement analysis.
    CPileData* m_pPileData = nullptr; // not owned
    int m_iSign = 1;                  // level sign
    int m_iProfile = 0;               // soil profile, 0-based within the stage
    int m_iGWProfile = -1;            // groundwater profile of the stage; negative for none
    int m_iStage = 0;                 // stage, 0-based
};
