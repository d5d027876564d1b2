// The pile properties page: reading the model, the rules of what is enabled, and the code and moduli events.
#include "app/dialogs/core/PileGeoProp.h"

#include "app/dialogs/core/PileGeometrySheet.h"
#include "app/document/PileDoc.h"
#include "engine/model/InputRanges.h"
#include "engine/model/RefusalText.h"

#include <algorithm>
#include <string>

namespace {

using Sheet = CPileGeometry;

// The section list's entry of a section kind and shape, and back.
int SectionEntry(int kind, int circular)
{
    // An H pile is entry 4 whatever its shape. The others start at 0 for solid and 2 for hollow,
    // plus 1 for square: hollow square gives 2 + 1 = 3. OnControlChanged undoes this, 3 being not
    // below 2 (hollow) and odd (square).
    if (kind == Sheet::KIND_H)
        return 4;
    return (kind == Sheet::KIND_SOLID ? 0 : 2) + (circular != 0 ? 0 : 1);
}

} // namespace

CPileGeoProp::CPileGeoProp(CPileGeometry& sheet)
    : CPileGeometryPage(sheet, kTemplateId, "Davo Properties", kHelpContext)
{
}

// Copies the model into the sheet's working values once, at the first showing. Later edits change
// those values and the page's own m_Grades, so coming back to the page keeps what the user chose.
void CPileGeoProp::OnInitDialog()
{
    PileGeometry& pile = m_Sheet.GetDocument().m_PileData.m_PileGeometry;
    // The list entries are made in the order of m_Codes, so a selected entry is also an index into
    // it; Refresh and OnControlChanged both depend on that.
    m_Codes = Tarko::LoadDesignCodes(false);
    std::vector<std::string> codes;
    for (const Tarko::CDesignCodeItem& item : m_Codes)
        codes.push_back(item.m_sText);
    Controls().SetEntries(IDC_CODE, codes);
    // The model's grades are made to match its code name, as after reading a file.
    Tarko::Data::Design::CConcCode code;
    code.SetCode(pile.GetConcCodeName());
    pile.GetCodeMaterialData().SetDesignMaterials(code);
    // A copy, so that choosing another code on the page can replace the listed grades without
    // touching the model's.
    m_Grades = pile.GetCodeMaterialData();

    const int solid = pile.GetSolid();
    // Any stored kind other than solid or H is taken as hollow, so the rest of the page has just
    // three kinds to handle.
    m_Sheet.m_nSolid = solid == Sheet::KIND_SOLID || solid == Sheet::KIND_H ? solid : Sheet::KIND_HOLLOW;
    // The flags are brought to exactly 0 or 1 because Refresh compares the plugging and under-ream
    // values with 1 and 0; another value would leave both radio buttons of a pair unticked.
    m_Sheet.m_nCircular = pile.GetCircular() != 0 ? 1 : 0;
    m_Sheet.m_nAutoPlugging = pile.GetAutoPlugging() != 0 ? 1 : 0;
    m_Sheet.m_nUnderream = pile.GetUnderream() != 0 ? 1 : 0;
    m_Sheet.m_dIntSF = pile.GetIntSF();
    m_Sheet.m_nDiffModuli = pile.IsYoungsModulusDiffCompTens();
    const Tarko::Data::CUnit& units = m_Sheet.Units();
    // The moduli are held in the shown units while the sheet is open, and the range checks in
    // DoDataExchange get the same units object.
    m_Sheet.m_dModulusComp = units.Shown(pile.GetYoungsModulus_CompressionStorage());
    m_Sheet.m_dModulusTens = units.Shown(pile.GetYoungsModulus_TensionStorage());
    m_Sheet.m_dConcreteFactor = pile.GetConcreteCapacityFactor();
    m_Sheet.m_dCoeffThermal = pile.GetCoeffThermal();
    m_Sheet.m_nHead = pile.IsHeadFixed() ? 1 : 0;
    // List entry 0 is concrete; every other material type of the model becomes entry 1,
    // user-defined.
    m_Sheet.m_nMaterialType = pile.GetMaterialType() == PileGeometry::CONCRETE ? 0 : 1;
    m_Sheet.m_sConcCodeName = pile.GetConcCodeName();
    m_Sheet.m_nConcreteGrade = pile.GetConcreteGrade();
    // Needs both m_Grades and the working grade, so it follows their assignment.
    ListGrades();
    ShowValues();
}

void CPileGeoProp::OnActivate()
{
    SetButtons(BUTTON_NEXT);
    Refresh();
}

// Called at the first showing and after a change of code, the two moments when m_Grades changes.
void CPileGeoProp::ListGrades()
{
    std::vector<std::string> grades;
    for (const auto& grade : m_Grades.m_ConcMaterials)
        grades.push_back(grade.Name());
    const int grade = m_Sheet.m_nConcreteGrade;
    // A grade index outside the list gives no selection (-1): with 5 grades, 0 to 4 are selected
    // and 5 is not. The working value itself is not corrected here.
    Controls().SetSelection(IDC_GRADE, grade >= 0 && grade < static_cast<int>(grades.size()) ? grade : -1);
    Controls().SetEntries(IDC_GRADE, std::move(grades));
}

// Serves both directions: ShowValues runs it to fill the controls, UpdateData to read them.
// Section, code, grade, plugging and under-ream are not exchanged here, since their events write
// the working values directly.
void CPileGeoProp::DoDataExchange(CDialogExchange& exchange)
{
    constexpr int kFloat = CDialogExchange::kFloatDigits;
    namespace Ranges = Varnek::InputRanges;
    const Tarko::Data::CUnit& units = m_Sheet.Units();
    // The switch first: its event takes the controls in to learn it, whatever a value says.
    exchange.Check(IDC_DIFF_MODULI, m_Sheet.m_nDiffModuli);
    exchange.ListIndex(IDC_MATERIAL_TYPE, m_Sheet.m_nMaterialType);
    const PileGeometry& pile = m_Sheet.GetDocument().m_PileData.m_PileGeometry;
    exchange.Number(IDC_INT_SF, m_Sheet.m_dIntSF, "Reduction factor for internal skin friction", kFloat);
    // Each range check follows the reading of its own number, so it tests the value just taken in.
    exchange.Range(IDC_INT_SF, m_Sheet.m_dIntSF, Ranges::kInternalSkinFrictionFactor, units, true);
    // The field name carries the unit label of the stored modulus, so the name given for the field
    // shows the unit the number is expected in.
    exchange.Number(IDC_COMPRESSION, m_Sheet.m_dModulusComp,
                    Ranges::FieldName("Young's modulus in compression",
                                      units.Label(pile.GetYoungsModulus_CompressionStorage(), true, false)),
                    kFloat);
    exchange.Range(IDC_COMPRESSION, m_Sheet.m_dModulusComp, Ranges::kPileModulus, units, true);
    exchange.Number(IDC_TENSION, m_Sheet.m_dModulusTens,
                    Ranges::FieldName("Young's modulus in tension",
                                      units.Label(pile.GetYoungsModulus_TensionStorage(), true, false)),
                    kFloat);
    exchange.Range(IDC_TENSION, m_Sheet.m_dModulusTens, Ranges::kPileModulus, units, true);
    exchange.Number(IDC_STRENGTH_FACTOR, m_Sheet.m_dConcreteFactor, "Concrete strength reduction factor");
    exchange.Range(IDC_STRENGTH_FACTOR, m_Sheet.m_dConcreteFactor, Ranges::kConcreteStrengthFactor, units, true);
    // Read as a number only; unlike the other numbers of the page it has no range check.
    exchange.Number(IDC_THERMAL, m_Sheet.m_dCoeffThermal, "Linear coefficient of thermal expansion [/\u00b0C]");
    // The group is two buttons from IDC_FREE on, so IDC_FIXED has to stay directly after it in
    // CONTROL. The index is the head value: 0 free, 1 fixed.
    exchange.Radio(IDC_FREE, 2, m_Sheet.m_nHead);
}

// Derives the states from the working values alone, so it can run after any change and in any
// number. It leaves the number boxes and the grade list's entries as they are.
void CPileGeoProp::Refresh()
{
    CControlStates& controls = Controls();
    const int kind = m_Sheet.m_nSolid;
    controls.SetSelection(IDC_SECTION, SectionEntry(kind, m_Sheet.m_nCircular));

    const bool hollow = kind == Sheet::KIND_HOLLOW;
    const bool solid = kind == Sheet::KIND_SOLID;
    for (const int control : {IDC_INT_SF, IDC_INT_SF_LABEL, IDC_WITH_PLUGGING, IDC_WITHOUT_PLUGGING})
        controls.Enable(control, hollow);
    // For a pile that is not hollow both buttons are cleared, but m_nAutoPlugging keeps its value,
    // so going back to hollow ticks the earlier choice again. The under-ream pair below works the
    // same way for solid piles.
    controls.SetCheck(IDC_WITH_PLUGGING, hollow && m_Sheet.m_nAutoPlugging == 1);
    controls.SetCheck(IDC_WITHOUT_PLUGGING, hollow && m_Sheet.m_nAutoPlugging == 0);
    controls.Enable(IDC_WITH_UNDERREAM, solid);
    controls.Enable(IDC_WITHOUT_UNDERREAM, solid);
    controls.SetCheck(IDC_WITH_UNDERREAM, solid && m_Sheet.m_nUnderream == 1);
    controls.SetCheck(IDC_WITHOUT_UNDERREAM, solid && m_Sheet.m_nUnderream == 0);

    // The moduli stay open for a concrete pile too: its grade sets the strength, not the stiffness
    // the settlement analysis uses.
    const bool userDefined = m_Sheet.m_nMaterialType == 1;
    for (const int control : {IDC_DIFF_MODULI, IDC_COMPRESSION, IDC_COMPRESSION_LABEL, IDC_COMPRESSION_UNIT})
        controls.Enable(control, true);
    // With a single modulus the tension box is closed, and OnEditChanged fills it from the
    // compression box.
    for (const int control : {IDC_TENSION, IDC_TENSION_LABEL, IDC_TENSION_UNIT})
        controls.Enable(control, m_Sheet.m_nDiffModuli != 0);
    controls.Enable(IDC_STRENGTH_FACTOR, !userDefined);
    // The lists and the empty boxes take turns: a concrete pile shows the lists, a user-defined
    // material the disabled blank boxes. The working code and grade are kept, so they return with
    // concrete.
    for (const int list : {IDC_CODE, IDC_GRADE}) {
        controls.Show(list, !userDefined);
        controls.Enable(list, !userDefined);
    }
    for (const int edit : {IDC_CODE_EDIT, IDC_GRADE_EDIT}) {
        controls.Show(edit, userDefined);
        controls.Enable(edit, false);
        controls.SetLabel(edit, "");
    }
    Tarko::Data::Design::CConcCode code;
    code.SetCode(m_Sheet.m_sConcCodeName);
    // The working name is turned into a code number and compared by that, not by the listed text;
    // a code that is not in the list leaves nothing selected.
    const auto chosen = std::find_if(m_Codes.begin(), m_Codes.end(), [&code](const Tarko::CDesignCodeItem& item) {
        return item.m_nCode == code.Code();
    });
    controls.SetSelection(IDC_CODE, chosen == m_Codes.end() ? -1 : static_cast<int>(chosen - m_Codes.begin()));

    const PileGeometry& pile = m_Sheet.GetDocument().m_PileData.m_PileGeometry;
    const Tarko::Data::CUnit& units = m_Sheet.Units();
    controls.SetLabel(IDC_COMPRESSION_UNIT, units.Label(pile.GetYoungsModulus_CompressionStorage(), false, false));
    controls.SetLabel(IDC_TENSION_UNIT, units.Label(pile.GetYoungsModulus_TensionStorage(), false, false));
}

// Cases that change what other controls may show break out to Refresh; those with no such effect
// return directly.
void CPileGeoProp::OnControlChanged(int control)
{
    CControlStates& controls = Controls();
    switch (control) {
    case IDC_SECTION: {
        const int entry = controls.GetSelection(IDC_SECTION);
        // An H pile leaves m_nCircular alone, so the earlier shape is still there. No selection
        // (-1) changes nothing but still reaches Refresh, which selects the working section again.
        if (entry == 4) {
            m_Sheet.m_nSolid = Sheet::KIND_H;
        } else if (entry >= 0 && entry < 4) {
            m_Sheet.m_nSolid = entry < 2 ? Sheet::KIND_SOLID : Sheet::KIND_HOLLOW;
            m_Sheet.m_nCircular = entry % 2 == 0 ? 1 : 0;
        }
        break;
    }
    case IDC_MATERIAL_TYPE: m_Sheet.m_nMaterialType = controls.GetSelection(IDC_MATERIAL_TYPE) == 0 ? 0 : 1; break;
    case IDC_CODE: {
        const int entry = controls.GetSelection(IDC_CODE);
        // Keeps the index below within m_Codes; without a valid entry the code, its grades and the
        // chosen grade all stay as they were.
        if (entry < 0 || entry >= static_cast<int>(m_Codes.size()))
            return;
        const int number = m_Codes[static_cast<std::size_t>(entry)].m_nCode;
        m_Sheet.m_sConcCodeName = Tarko::Data::Design::CConcCode::String(number);
        m_Grades.SetDesignMaterials(Tarko::Data::Design::CConcCode(number));
        // The old index belonged to the previous code's grades, so the choice starts again at the
        // first grade. It must be set before ListGrades, which selects it.
        m_Sheet.m_nConcreteGrade = 0;
        ListGrades();
        break;
    }
    case IDC_GRADE: m_Sheet.m_nConcreteGrade = controls.GetSelection(IDC_GRADE); return;
    case IDC_WITH_PLUGGING:
    case IDC_WITHOUT_PLUGGING: m_Sheet.m_nAutoPlugging = control == IDC_WITH_PLUGGING ? 1 : 0; break;
    case IDC_WITH_UNDERREAM:
    case IDC_WITHOUT_UNDERREAM: m_Sheet.m_nUnderream = control == IDC_WITH_UNDERREAM ? 1 : 0; break;
    case IDC_FREE:
    case IDC_FIXED:
        m_Sheet.m_nHead = control == IDC_FIXED ? 1 : 0;
        controls.SetCheck(IDC_FREE, m_Sheet.m_nHead == 0);
        controls.SetCheck(IDC_FIXED, m_Sheet.m_nHead == 1);
        return;
    case IDC_DIFF_MODULI:
        // The result is not tested: a number that is refused gives its own message, and the switch
        // still takes effect in Refresh.
        UpdateData();
        if (m_Sheet.m_nDiffModuli != 0)
            Tell(kDifferentModuliNote, IShellPrompt::ICON_INFORMATION);
        break;
    default: return;
    }
    Refresh();
}

void CPileGeoProp::OnEditChanged(int control)
{
    if (control != IDC_COMPRESSION && control != IDC_TENSION && control != IDC_INT_SF)
        return;
    Refresh();
    // The tension box is read on every exchange, even while closed, so it has to follow the
    // compression text. Typing 30000 for compression puts 30000 in both boxes, and both moduli are
    // then taken in alike.
    if (control == IDC_COMPRESSION && m_Sheet.m_nDiffModuli == 0)
        Controls().SetLabel(IDC_TENSION, Controls().GetLabel(IDC_COMPRESSION));
}
