// CCodeSettings: what the analyses read of a design code's own settings, taken from the code object in one place.
#pragma once

class CGeoPileCode;
class CEC7;
class CEC7_UK;
class CIS_2911;

// The pile-material limit of compressive capacity: on or off, and how the strength is obtained.
// Varnek::MaterialLimitOf (engine/model/MaterialLimit.h) gives the limit a model's analysis takes.
struct CMaterialLimit
{
    // How the limiting strength is obtained, as the options and the codes keep it: USER_DEFINED
    // takes the user's stress; BY_GRADE the concrete grade's (a file holding another is refused).
    enum CALCULATION_TYPE : int { BY_GRADE = 0, USER_DEFINED = 1 };

    bool m_bOn = false;
    int m_iCalculationType = BY_GRADE;
    double m_dUserDefinedStrength = 0.0; // Pa

    bool IsUserDefined() const { return m_iCalculationType == USER_DEFINED; }
    // Whether the limit is on and takes the strength of the pile's concrete grade.
    bool IsByGrade() const { return m_bOn && !IsUserDefined(); }
};

// The settings of one design code that the model and the analyses act on. Each code keeps its own
// fields (CEC7_UK hides the material-strength fields of CEC7, IS 2911 has no model factor), so the
// class of the code object decides what applies; ReadCodeSettings is the one place that asks it.
// The typed pointers give the few settings read in one place only (design approach, pile types,
// correlation factors, critical depth, factors on negative skin friction); null where the code is
// not of that class. They point into the code object and live as long as it does.
struct CCodeSettings
{
    // The design codes: the program's one enumeration of them, AnalysisOptions::DESIGN_CODE too,
    // whose values the model's files keep. NONE (never kept) for no code object or a class the
    // engine does not know.
    enum DESIGN_CODE : int { NONE = -1, EC7 = 0, EC7_UK = 1, IS2911 = 2 };

    DESIGN_CODE m_eKind = NONE;
    CMaterialLimit m_MaterialLimit;        // off for a code without the limit
    double m_dModelFactor = 1.0;           // divides every design resistance; 1.0 outside Eurocode 7
    bool m_bModelPileProcedure = false;    // the generic Eurocode 7 only: the UK annex has no such procedure
    bool m_bIS2911MaterialFactors = false; // IS 2911 with the materials' own factors enabled
    bool m_bIS2911PartialFactors = false;  // IS 2911 with partial factors on shaft and base

    const CEC7* m_pEurocode = nullptr; // CEC7 or CEC7_UK
    const CEC7_UK* m_pUKAnnex = nullptr;
    const CIS_2911* m_pIS2911 = nullptr;

    bool IsEurocode() const { return m_pEurocode != nullptr; }
};

namespace Varnek {

// The settings of a design code object (null gives the defaults, kind NONE).
CCodeSettings ReadCodeSettings(const CGeoPileCode* code);

// The code object as the class a page edits (CEC7, CEC7_UK or CIS_2911), for the windows that
// change a code's own settings; null for no object or one of another class (a CEC7_UK is also a
// CEC7). Windows read a code through ReadCodeSettings; only an edit needs the class itself.
template <class Code>
Code* CodeToEdit(CGeoPileCode* code);

// Whether two code objects are of the same class and hold the same settings.
bool SameCode(const CGeoPileCode& a, const CGeoPileCode& b);

} // namespace Varnek
