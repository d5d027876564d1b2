// The Davo Properties command: the sheet's working cross sections and what Finish writes into the pile.
#include "app/dialogs/core/PileGeometrySheet.h"

#include "app/dialogs/core/ModalRunner.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "framework/ConcCode.h"

#include <functional>

// Takes working copies of a pile's cross sections, lends them and the other working values to four
// wizard pages, and writes them into the document's pile after Finish. The constructor multiplies
// the section lengths by the conversion of the pile's section unit, and Save divides by the
// conversion of the unit selected by then. RunCommand ties the steps together: it builds the
// sheet, runs its presenter and calls either Save or Cancel. The pages and grids hold on to the
// sheet, so it has to stay in place until the wizard has returned.
CPileGeometry::CPileGeometry(CPileDoc& document, IShellPrompt& prompt, const GridsFactory& grids)
    : m_Document(document),
      m_Prompt(prompt),
      m_PropertiesPage(*this),
      m_LengthsPage(*this),
      m_DimensionsPage(*this),
      m_UnderreamPage(*this),
      m_Presenter(kCaption)
{
    const PileGeometry& pile = document.m_PileData.m_PileGeometry;
    m_nSectionUnit = pile.GetSectionUnits()->GetCurSel(Tarko::DIMENSION_LENGTH);
    const double conversion = SectionConversion(m_nSectionUnit);
    // Each section is taken by value, so scaling it leaves the model's own untouched. With a
    // conversion of 1000, a diameter of 0.6 is worked on as 600.
    for (CPileCrossSectionDim section : pile.GetPileDimArray()) {
        section.Scale(conversion);
        m_Sections.push_back(std::move(section));
    }
    for (IPagePresenter* page :
         std::initializer_list<IPagePresenter*>{&m_PropertiesPage, &m_LengthsPage, &m_DimensionsPage, &m_UnderreamPage})
        m_Presenter.AddPage(*page);
    // The grids are made after the sections are loaded, since they edit that list. The sheet keeps
    // ownership and the page gets a plain pointer.
    if (grids) {
        m_pGrids = grids(*this);
        m_DimensionsPage.SetGrids(m_pGrids.get());
    }
}

CPileGeometry::~CPileGeometry() = default;

const Tarko::Data::CUnit& CPileGeometry::Units() const { return m_Document.m_Units; }

double CPileGeometry::SectionConversion(int unit) const
{
    // A copy of the unit set is switched to the given unit, so asking for a conversion does not
    // change the pile's own selection.
    Tarko::Data::CUnit units = *m_Document.m_PileData.m_PileGeometry.GetSectionUnits();
    units.SetCurSel(Tarko::DIMENSION_LENGTH, unit);
    return units.Conversion(Tarko::DIMENSION_LENGTH);
}

std::string CPileGeometry::SectionUnitLabel(int unit) const
{
    Tarko::Data::CUnit units = *m_Document.m_PileData.m_PileGeometry.GetSectionUnits();
    units.SetCurSel(Tarko::DIMENSION_LENGTH, unit);
    return units.Label(Tarko::DIMENSION_LENGTH, true, false);
}

// Writes the values group by group and announces the change once at the end. Lengths and moduli go
// through Stored with the storage of the very field being set, so getter and setter must stay
// paired.
void CPileGeometry::Save(const IDocumentObserver* sender)
{
    PileGeometry& pile = m_Document.m_PileData.m_PileGeometry;
    const Tarko::Data::CUnit& units = Units();
    pile.SetSolid(m_nSolid);
    pile.SetCircular(m_nCircular);
    pile.SetAutoPlugging(m_nAutoPlugging);
    pile.SetUnderream(m_nUnderream);
    pile.SetIntSF(static_cast<float>(m_dIntSF));
    pile.SetMaterialType(m_nMaterialType);
    pile.SetConcCodeName(m_sConcCodeName);
    Tarko::Data::Design::CConcCode code;
    code.SetCode(m_sConcCodeName);
    pile.GetCodeMaterialData().SetDesignMaterials(code);
    // The grade is an index into the grades of the concrete code, so it has meaning only together
    // with the code set just above.
    pile.SetConcreteGrade(m_nConcreteGrade);
    pile.SetConcreteCapacityFactor(m_dConcreteFactor);
    pile.SetCalcProf(1 - m_nSingle);
    // The minimum length has two uses: top of the range, or the one pile length. The branch not
    // taken leaves its fields in the model as they were, so a single length does not erase a
    // stored range.
    if (m_nSingle == 0) {
        pile.SetRangeTop(units.Stored(m_dMinLength, pile.GetRangeTopStorage()));
        pile.SetRangeBase(units.Stored(m_dMaxLength, pile.GetRangeBaseStorage()));
        // Kinds 0 and 1 become the enumeration values 1 and 2, so this cast depends on the
        // numbering of INC_TYPE.
        pile.SetIncType(static_cast<PileGeometry::INC_TYPE>(m_nIncKind + 1));
        pile.SetNumberInc(m_nNumberInc);
        pile.SetIncSize(units.Stored(m_dIncSize, pile.GetIncSizeStorage()));
    } else {
        pile.SetPileBaseDepth(units.Stored(m_dMinLength, pile.GetPileBaseDepthStorage()));
    }
    pile.SetPileTopPosition(units.Stored(m_dTopPosition, pile.GetPileTopPositionStorage()));

    pile.GetSectionUnits()->SetCurSel(Tarko::DIMENSION_LENGTH, m_nSectionUnit);
    const double section = SectionConversion(m_nSectionUnit);
    std::vector<CPileCrossSectionDim>& sections = pile.GetPileDimArray();
    // Sections are paired by index. A shorter working list drops the model's last entries, and a
    // longer one appends default-constructed entries that the loop then fills.
    sections.resize(m_Sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Scaled on a copy, so the working list stays in its display unit: 600 at a conversion of
        // 1000 goes back as 0.6.
        CPileCrossSectionDim working = m_Sections[i];
        working.Scale(1.0 / section);
        // The model's section keeps what the sheet does not edit; its lengths and flag are replaced.
        CPileCrossSectionDim& target = sections[i];
        target.SetShaftDia(working.GetShaftDia());
        target.SetSideWidth(working.GetSideWidth());
        target.SetShaftWallThickness(working.GetShaftWallThickness());
        target.SetBaseWallThickness(working.GetBaseWallThickness());
        target.SetFlangeWidth(working.GetFlangeWidth());
        target.SetWebDepth(working.GetWebDepth());
        target.SetFlangeThickness(working.GetFlangeThickness());
        target.SetWebThickness(working.GetWebThickness());
        target.SetUniformSection(working.IsUniformSection());
        target.m_VaryingCrossSections = working.m_VaryingCrossSections;
    }
    // The constructor does not load these three from the model. Without this test, a page that was
    // not opened would let the defaults of 2.0, 4.0 and 0.0 replace the stored values.
    if (m_UnderreamPage.IsInitialised()) {
        pile.SetUnderDia(units.Stored(m_dUnderDia, pile.GetUnderDiaStorage()));
        pile.SetUnderHeight(units.Stored(m_dUnderHeight, pile.GetUnderHeightStorage()));
        pile.SetUnderNoSF(units.Stored(m_dUnderNoSF, pile.GetUnderNoSFStorage()));
    }
    pile.SetYoungsModulusCompTens(m_nDiffModuli);
    pile.SetYoungsModulus_Compression(units.Stored(m_dModulusComp, pile.GetYoungsModulus_CompressionStorage()));
    pile.SetYoungsModulus_Tension(units.Stored(m_dModulusTens, pile.GetYoungsModulus_TensionStorage()));
    pile.SetCoeffThermal(m_dCoeffThermal);
    pile.SetFixedHead(m_nHead == 1);
    // Comes last, so that observers are told when the pile is complete.
    CommitModelChange(&m_Document, sender, HINT_PILE_PROPERTIES);
}

void CPileGeometry::Cancel(const IDocumentObserver* sender)
{
    UpdateAllViewsAndPanes(&m_Document, sender, HINT_PILE_PROPERTIES);
}

bool Davo::PileProperties::RunCommand(CPileDoc* document, IModalRunner& runner, IShellPrompt& prompt,
                                      const IDocumentObserver* sender, const CPileGeometry::GridsFactory& grids)
{
    if (document == nullptr)
        return false;
    // The sheet binds a reference to the document, hence the null test before it.
    CPileGeometry sheet(*document, prompt, grids);
    const bool finished = runner.RunWizard(sheet.Presenter());
    if (finished)
        sheet.Save(sender);
    else
        sheet.Cancel(sender);
    return finished;
}
