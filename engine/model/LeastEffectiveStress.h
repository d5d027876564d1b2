// Varnek::LeastEffectiveStress: where the vertical effective stress of a soil profile is least, down to the deepest level either analysis reads it at.
#pragma once

#include <optional>
#include <vector>

class CPileData;

namespace Varnek {

// The stresses at one level of a soil profile, as the soil-stress calculator gives them.
struct CStressAtLevel
{
    double m_dLevel = 0.0;        // m, in the datum's coordinate
    double m_dTotal = 0.0;        // Pa, total vertical stress
    double m_dPorePressure = 0.0; // Pa
    // Pa: how far the total stress and the pore pressure may lie from the model's own for the
    // rounding of the levels they come from. Each level is kept to single precision
    // (Varnek::LevelTolerance), so a ground and a groundwater point entered 9 m apart may be kept
    // 9 m less a few micrometres apart; each stress moves by what that rounding moves it, and no
    // more: a groundwater point's pressure is the point's own, which no rounding of its level moves.
    double m_dTotalRounding = 0.0;
    double m_dPoreRounding = 0.0;
    // The values the level is made from, as the model keeps them: the level itself for a level the
    // model keeps (a layer top, a groundwater point), the ground, the pile top position and the
    // length for a toe; so that a message names it in their figures (Varnek::LevelText).
    std::vector<double> m_LevelMadeFrom;
    double Effective() const { return m_dTotal - m_dPorePressure; }
    // Pa: the same for the effective stress, the difference of the two.
    double Rounding() const { return m_dTotalRounding + m_dPoreRounding; }
};

// The level of a stage's soil profile at which the vertical effective stress (total vertical stress
// less pore pressure) is least, from the ground (the top of the first layer) down to the deepest
// level the analyses read the soil's stresses at: the toe of the longest pile, or an IS 2911
// critical depth below it. Between the layer tops, the groundwater points, the surcharges' levels
// and the stress increments' levels both stresses are linear in level (a surcharge steps up at its
// own level), so the least lies at one of those levels or at an end, on one side or the other; it
// is looked for only there. Nothing for a profile without layers, or when the effective stresses
// are the user's own (no total stress or pore pressure is computed then). The stage, profile and
// the layers' materials must exist (as the data check requires before it asks). The deepest level
// is measured from the ground: the pile head lies the pile top position below it.
std::optional<CStressAtLevel> LeastEffectiveStress(CPileData& model, int sign, int stage, int profile);

} // namespace Varnek
