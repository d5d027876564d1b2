// The parametric curve tables: the six kinds' columns and lists, and the rows loaded, saved and checked.
#include "app/tables/core/TableParametricCurves.h"

#include "app/document/CompoundUnits.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "engine/model/PileData.h"

#include <cmath>

namespace {

using Q = CTableCurveList;
namespace Ranges = Varnek::InputRanges;
// Used twice, for the gradient's column and for its accepted range, so that the value typed and
// the limits it is checked against are in the same unit. A change here must suit both.
constexpr auto kModulusGradient = Davo::CompoundUnits::QUANTITY::STRESS_PER_LENGTH;

// Three title rows under "Young's modulus" for the elastic-plastic tables, four for the others.
constexpr CParametricLayout kElasPlasLayout{3, "Young's modulus", 1, 33, 16};
// The title row count also fixes the unit row: with four title rows, "Young's modulus E" takes
// rows 0 and 1, "Top" and "Gradient" rows 2 and 3, and the unit labels row 4. The three-row layout
// gives row 0, rows 1 and 2, and row 3.
constexpr CParametricLayout kFourRowLayout{4, "Young's modulus E", 2, 21, 10};

// The columns below are filled by position: upper title (or null), title, width, range, kind of
// default, default value, member. The order must follow the struct's declaration.
template <class Curve>
using Column = CParametricColumn<Curve>;

// Columns of several kinds.

// Poisson's ratio as the elastic-plastic tables head it (over "ν"), and as the others do.
template <class Curve>
Column<Curve> SplitPoissonColumn()
{
    // With an upper title given, DefineHeaders puts it in row 0 and the symbol in the rows
    // beneath. The member belongs to the common base class; a pointer to a base member converts to
    // one of the derived curve, so one template serves both elastic-plastic kinds.
    return {"Poisson's ratio",
            "<sym>n<\\sym>",
            16,
            Ranges::kCurvePoissonRatio,
            Column<Curve>::FIXED,
            0.3,
            &CElasPlasTZTipLoadCurve::m_PoissonsRatio};
}

template <class Curve>
Column<Curve> PoissonColumn()
{
    // The null upper title makes DefineHeaders run the one title over all the title rows.
    return {nullptr, "Poisson's ratio <sym>n<\\sym>",          10, Ranges::kCurvePoissonRatio, Column<Curve>::FIXED,
            0.3,     &CElasPlasTZTipLoadCurve::m_PoissonsRatio};
}

// A Chin & Poulos constant, 1 by default.
template <class Curve>
Column<Curve> ChinPoulosColumn(const char* title, const Ranges::CValueRange& range,
                               Tarko::Storage<double> Curve::*member)
{
    return {nullptr, title, 12, range, Column<Curve>::FIXED, 1.0, member};
}

// The member is named through Curve, not through the common base, so this compiles just for curve
// classes that have an m_Xi; here the two logarithmic kinds use it.
template <class Curve>
Column<Curve> XiColumn()
{
    return {nullptr, "<sym>x<\\sym>", 12, Ranges::kYieldRatio, Column<Curve>::FIXED, 0.5, &Curve::m_Xi};
}

template <class Curve>
Column<Curve> WPeakColumn()
{
    // SCALED means that 0.025 is in the stored unit and is converted to the shown one when the
    // table is defined, so a new curve starts with the same physical displacement in whatever unit
    // is shown.
    return {nullptr, "w<sub>peak<\\sub>", 12, Ranges::kPeakDisplacement, Column<Curve>::SCALED, 0.025, &Curve::m_WPeak};
}

const CParametricKind<CElasPlasTZCurve>& ElasPlasTZKind()
{
    using C = CElasPlasTZCurve;
    // Built on the first call and kept for the rest of the run, so the reference returned stays
    // valid. The table reads curves through m_pList but makes its changes through the model's set,
    // insert and delete functions named here, which must all belong to the same list.
    static const CParametricKind<C> kind{
        .m_szTitle = "Elastic-Plastic t-z Curves",
        .m_nHint = HINT_TZ_CURVES,
        .m_Layout = kElasPlasLayout,
        .m_pList = &CPileData::m_ElasPlasTZCurves,
        .m_pTemplate = &CPileData::m_DefaultElasPlasTZCurve,
        .m_pSet = &CPileData::SetElasPlasTZCurve,
        .m_pInsert = &CPileData::InsertElasPlasTZCurves,
        .m_pDelete = &CPileData::DeleteElasPlasTZCurves,
        .m_eBlock = CPileData::ELASTIC_PLASTIC_CURVES,
        .m_Columns = {SplitPoissonColumn<C>(),
                      // 10 in whatever length unit is shown.
                      {"Shaft boundary radius", "r<sub>m<\\sub>", 16, Ranges::kShaftBoundaryRadius, Column<C>::FIXED,
                       10.0, &C::m_ShaftBoundaryRadius}}};
    return kind;
}

const CParametricKind<CElasPlasTipLoadCurve>& ElasPlasTipLoadKind()
{
    using C = CElasPlasTipLoadCurve;
    // The hint does more than notify: the table's constructor compares it with
    // HINT_TIP_LOAD_CURVES to tell the base class that these are tip-load curves.
    static const CParametricKind<C> kind{
        .m_szTitle = "Elastic-Plastic Tip-Load Curves",
        .m_nHint = HINT_TIP_LOAD_CURVES,
        .m_Layout = kElasPlasLayout,
        .m_pList = &CPileData::m_ElasPlasTipLoadCurves,
        .m_pTemplate = &CPileData::m_DefaultElasPlasTipLoadCurve,
        .m_pSet = &CPileData::SetElasPlasTipLoadCurve,
        .m_pInsert = &CPileData::InsertElasPlasTipLoadCurves,
        .m_pDelete = &CPileData::DeleteElasPlasTipLoadCurves,
        .m_eBlock = CPileData::ELASTIC_PLASTIC_CURVES,
        .m_Columns = {SplitPoissonColumn<C>(),
                      {"Base curve coefficient", "<sym>h<\\sym>", 18, Ranges::kBaseCurveCoefficient, Column<C>::FIXED,
                       1.0, &C::m_BaseCurveCoefficient}}};
    return kind;
}

const CParametricKind<CChinPoulosTZCurve>& ChinPoulosTZKind()
{
    using C = CChinPoulosTZCurve;
    // The one kind that names a blank rule; the other five leave it out and take the default of
    // CParametricKind. The order of the columns is the order of the fields: Poisson's ratio is
    // kGradientField + 1, the shaft boundary radius + 5 and the degradation constant + 6.
    static const CParametricKind<C> kind{
        .m_szTitle = "Chin-Poulos t-z Curves",
        .m_nHint = HINT_TZ_CURVES,
        .m_Layout = kFourRowLayout,
        .m_eBlankRule = CTableCurveList::BLANK_ALL_RECORDS,
        .m_pList = &CPileData::m_ChinPoulosTZCurves,
        .m_pTemplate = &CPileData::m_DefaultChinPoulosTZCurve,
        .m_pSet = &CPileData::SetChinPoulosTZCurve,
        .m_pInsert = &CPileData::InsertChinPoulosTZCurves,
        .m_pDelete = &CPileData::DeleteChinPoulosTZCurves,
        .m_eBlock = CPileData::CHIN_POULOS_CURVES,
        .m_Columns = {
            PoissonColumn<C>(),
            ChinPoulosColumn<C>("Hyperbolic curve fitting constant R<sub>fs<\\sub>", Ranges::kHyperbolicConstant,
                                &C::m_Rf),
            ChinPoulosColumn<C>("Unloading curve fitting constant R<sub>u<\\sub>", Ranges::kChinPoulosConstant,
                                &C::m_Ru),
            ChinPoulosColumn<C>("Reloading curve fitting constant R<sub>r<\\sub>", Ranges::kChinPoulosConstant,
                                &C::m_Rr),
            {nullptr, "Shaft boundary radius r<sub>m<\\sub>", 12, Ranges::kShaftBoundaryRadius, Column<C>::FIXED, 10.0,
             &C::m_ShaftBoundaryRadius},
            ChinPoulosColumn<C>("Degradation constant <sym>d<\\sym>", Ranges::kChinPoulosConstant, &C::m_Degradation)}};
    return kind;
}

const CParametricKind<CChinPoulosTipLoadCurve>& ChinPoulosTipLoadKind()
{
    using C = CChinPoulosTipLoadCurve;
    // There is no shaft boundary radius here, so the degradation constant is field kGradientField
    // + 5, one lower than in the t-z table.
    static const CParametricKind<C> kind{
        .m_szTitle = "Chin-Poulos tip load curves",
        .m_nHint = HINT_TIP_LOAD_CURVES,
        .m_Layout = kFourRowLayout,
        .m_pList = &CPileData::m_ChinPoulosTipLoadCurves,
        .m_pTemplate = &CPileData::m_DefaultChinPoulosTipLoadCurve,
        .m_pSet = &CPileData::SetChinPoulosTipLoadCurve,
        .m_pInsert = &CPileData::InsertChinPoulosTipLoadCurves,
        .m_pDelete = &CPileData::DeleteChinPoulosTipLoadCurves,
        .m_eBlock = CPileData::CHIN_POULOS_CURVES,
        .m_Columns = {
            PoissonColumn<C>(),
            ChinPoulosColumn<C>("Hyperbolic curve fitting constant R<sub>fb<\\sub>", Ranges::kHyperbolicConstant,
                                &C::m_Rf),
            ChinPoulosColumn<C>("Unloading curve fitting constant R<sub>u<\\sub>", Ranges::kChinPoulosConstant,
                                &C::m_Ru),
            ChinPoulosColumn<C>("Reloading curve fitting constant R<sub>r<\\sub>", Ranges::kChinPoulosConstant,
                                &C::m_Rr),
            ChinPoulosColumn<C>("Degradation constant <sym>d<\\sym>", Ranges::kChinPoulosConstant, &C::m_Degradation)}};
    return kind;
}

const CParametricKind<CLogTZCurve>& LogTZKind()
{
    using C = CLogTZCurve;
    // The 0.0 given with WHOLE_FACTOR is not read: DefineTable works that default out from one
    // stored unit instead. The seven columns take fields kGradientField + 1 to + 7 in the order
    // listed.
    static const CParametricKind<C> kind{
        .m_szTitle = "Logarithmic t-z curves",
        .m_nHint = HINT_TZ_CURVES,
        .m_Layout = kFourRowLayout,
        .m_pList = &CPileData::m_LogTZCurves,
        .m_pTemplate = &CPileData::m_DefaultLogTZCurve,
        .m_pSet = &CPileData::SetLogTZCurve,
        .m_pInsert = &CPileData::InsertLogTZCurves,
        .m_pDelete = &CPileData::DeleteLogTZCurves,
        .m_eBlock = CPileData::LOG_CURVES,
        .m_Columns = {
            PoissonColumn<C>(),
            // One metre in the length unit shown, truncated.
            {nullptr, "Shaft boundary radius r<sub>m<\\sub>", 12, Ranges::kShaftBoundaryRadius, Column<C>::WHOLE_FACTOR,
             0.0, &C::m_ShaftBoundaryRadius},
            XiColumn<C>(),
            WPeakColumn<C>(),
            {nullptr, "<sym>x<\\sym><sub>soft<\\sub>", 12, Ranges::kResidualRatio, Column<C>::FIXED, 0.8, &C::m_XiSoft},
            {nullptr, "w<sub>res<\\sub>", 12, Ranges::kResidualDisplacement, Column<C>::SCALED, 0.1, &C::m_WRes},
            {nullptr, "<sym>h<\\sym>", 12, Ranges::kSofteningExponent, Column<C>::FIXED, 1.0, &C::m_Eta}}};
    return kind;
}

const CParametricKind<CLogTipLoadCurve>& LogTipLoadKind()
{
    using C = CLogTipLoadCurve;
    // The xi and peak displacement columns come from the same templates as in the logarithmic t-z
    // table, so a change of their range or default reaches both.
    static const CParametricKind<C> kind{.m_szTitle = "Logarithmic tip load curves",
                                         .m_nHint = HINT_TIP_LOAD_CURVES,
                                         .m_Layout = kFourRowLayout,
                                         .m_pList = &CPileData::m_LogTipLoadCurves,
                                         .m_pTemplate = &CPileData::m_DefaultLogTipLoadCurve,
                                         .m_pSet = &CPileData::SetLogTipLoadCurve,
                                         .m_pInsert = &CPileData::InsertLogTipLoadCurves,
                                         .m_pDelete = &CPileData::DeleteLogTipLoadCurves,
                                         .m_eBlock = CPileData::LOG_CURVES,
                                         .m_Columns = {PoissonColumn<C>(), XiColumn<C>(), WPeakColumn<C>()}};
    return kind;
}

} // namespace

// The tip-load flag is worked out from the hint, so a kind with any hint other than
// HINT_TIP_LOAD_CURVES is handled as a t-z kind.
template <class Curve>
CTableParametricCurves<Curve>::CTableParametricCurves(CPileDoc& document, IShellPrompt& prompt,
                                                      const CParametricKind<Curve>& kind)
    : CTableCurveList(document, prompt, kind.m_nHint, kind.m_eBlankRule, kind.m_nHint == HINT_TIP_LOAD_CURVES,
                      kind.m_eBlock),
      m_Kind(kind)
{
}

template <class Curve>
std::vector<Curve>& CTableParametricCurves<Curve>::Curves() const
{
    // The list is looked up in the model on each call, not kept. The result can be modified
    // although the method is const.
    return Model().*m_Kind.m_pList;
}

template <class Curve>
int CTableParametricCurves<Curve>::CurveCount() const
{
    return static_cast<int>(Curves().size());
}

// ---- Definition ----

template <class Curve>
void CTableParametricCurves<Curve>::DefineColumns()
{
    using Base = CElasPlasTZTipLoadCurve;
    const Tarko::Data::CUnit& units = GetDocument().m_Units;
    // Clearing first keeps a repeated definition from adding its columns after those of the
    // previous one.
    m_Columns.Clear(units);
    m_Columns.AddStored(kModulusField, &Base::m_YoungsModulus);
    // The gradient's storage names the unit weight (N/m3, that is Pa/m), but the curves show it as
    // a stress per length, a unit no single dimension of the set names: its column has the
    // compound quantity's unit.
    m_Columns.Add(
        kGradientField, [](const Curve& curve) { return curve.m_YoungsModulusGradient.Get(); },
        [](Curve& curve, double stored) { curve.m_YoungsModulusGradient = stored; }, kModulusGradient);
    // Counted up before use, so the first column of the kind gets kGradientField + 1.
    // DefineHeaders counts the same way and DefineTable adds its fields in the same order; the
    // three must stay in step, or titles, values and limits would belong to different columns.
    int field = kGradientField;
    for (const CParametricColumn<Curve>& column : m_Kind.m_Columns)
        m_Columns.AddStored(++field, column.m_pMember);
}

template <class Curve>
void CTableParametricCurves<Curve>::DefineHeaders()
{
    const int titleRows = m_Kind.m_Layout.m_nTitleRows;
    // Rows count from 0, so the last title row is titleRows - 1 and row titleRows is free for the
    // units.
    const int lastTitle = titleRows - 1;
    Header(0, lastTitle, 0, 0, "Ref.");
    Header(0, lastTitle, kDescriptionField, kDescriptionField, "Description");
    Header(0, m_Kind.m_Layout.m_nModulusRows - 1, kModulusField, kGradientField, m_Kind.m_Layout.m_szModulus);
    Header(m_Kind.m_Layout.m_nModulusRows, lastTitle, kModulusField, kModulusField, "Top");
    Header(m_Kind.m_Layout.m_nModulusRows, lastTitle, kGradientField, kGradientField, "Gradient");
    int field = kGradientField;
    for (const CParametricColumn<Curve>& column : m_Kind.m_Columns) {
        ++field;
        if (column.m_szUpper != nullptr) {
            Header(0, 0, field, field, column.m_szUpper);
            Header(1, lastTitle, field, field, column.m_szTitle, Q::kRichSize);
        } else {
            Header(0, lastTitle, field, field, column.m_szTitle, Q::kRichSize);
        }
    }
    // Starts at the modulus because the description has no unit. A column with an empty label gets
    // no unit cell.
    for (int unitField = kModulusField; unitField <= m_Columns.LastField(); ++unitField) {
        if (const std::string& label = m_Columns.Unit(unitField); !label.empty())
            Header(titleRows, titleRows, unitField, unitField, label);
    }
}

template <class Curve>
void CTableParametricCurves<Curve>::DefineTable()
{
    // Must come first: the headers take their unit labels and last field from m_Columns, and the
    // defaults below are converted through it.
    DefineColumns();
    DefineHeaders();
    const Curve& curveTemplate = Model().*m_Kind.m_pTemplate;

    // Fields are numbered in the order they are added, so description, modulus and gradient must
    // be added in the order of their constants.
    AddStringField(m_Kind.m_Layout.m_nDescriptionWidth, Q::EDITABLE, 0, true);
    (*this)[kDescriptionField] = m_Kind.m_Layout.m_nDescriptionWidth;
    // The name, modulus and gradient of a new row come from the model's template curve; the
    // remaining defaults come from the kind's columns, whatever the template holds.
    SetFieldDefault(kDescriptionField, curveTemplate.Name());

    AddDoubleField(m_Kind.m_Layout.m_nModulusWidth, Q::kDecimals, Q::EDITABLE, ShownRange(Ranges::kCurveModulus), 'f',
                   0, true);
    // The gradient needs the compound-unit conversion for its limits, as for its values; the plain
    // ShownRange used for the other fields takes no quantity.
    AddDoubleField(m_Kind.m_Layout.m_nModulusWidth, Q::kDecimals, Q::EDITABLE,
                   Ranges::ShownRange(Ranges::kCurveModulusGradient,
                                      Davo::CompoundUnits::CShownIn{GetDocument().m_Units, kModulusGradient}),
                   'f', 0, true);
    for (const int field : {kModulusField, kGradientField})
        (*this)[field] = m_Kind.m_Layout.m_nModulusWidth;
    for (const int field : {kModulusField, kGradientField})
        SetFieldDefault(field, m_Columns.Shown(field, curveTemplate));

    for (const CParametricColumn<Curve>& column : m_Kind.m_Columns) {
        const int field =
            AddDoubleField(column.m_nWidth, Q::kDecimals, Q::EDITABLE, ShownRange(column.m_Range), 'f', 0, true);
        (*this)[field] = column.m_nWidth;
        switch (column.m_eDefault) {
        // Set as it stands, without conversion: a radius of 10 is 10 metres or 10 feet, depending
        // on the unit shown.
        case CParametricColumn<Curve>::FIXED: SetFieldDefault(field, column.m_dDefault); break;
        case CParametricColumn<Curve>::SCALED:
            SetFieldDefault(field, m_Columns.ShownValue(field, column.m_dDefault));
            break;
        case CParametricColumn<Curve>::WHOLE_FACTOR:
            // One stored unit is converted and its fraction dropped: a metre shown in feet is
            // about 3.28, so the default is 3; in millimetres it is 1000.
            SetFieldDefault(field, std::trunc(m_Columns.ShownValue(field, 1.0)));
            break;
        }
    }
    m_Columns.DeclareUnits(*this);
    SetUpCurves(m_Kind.m_szTitle);
}

// ---- Records ----

template <class Curve>
void CTableParametricCurves<Curve>::LoadRecord(int rec)
{
    // Records count from 1 and the vector from 0, hence the rec - 1 below. A record with no curve
    // behind it is left as it is.
    if (rec < 1 || rec > CurveCount())
        return;
    const Curve& curve = Curves()[static_cast<std::size_t>(rec - 1)];
    // Loaded apart from the rest because m_Columns holds just the numeric columns, from the
    // modulus on.
    SetFieldValue(rec, kDescriptionField, curve.Name());
    m_Columns.LoadAll(*this, rec, curve);
}

// Builds a new curve from the row instead of editing the one in the model, then replaces that one
// whole. Anything a curve holds that is not a column of this table therefore gets its
// constructor's value, not the old curve's. The record number is passed on counted from 1.
template <class Curve>
void CTableParametricCurves<Curve>::StoreCurve(int rec)
{
    Curve curve(true, GetStringFieldValue(rec, kDescriptionField));
    m_Columns.SaveAll(*this, rec, curve);
    (Model().*m_Kind.m_pSet)(rec, curve);
}

// The parentheses around the member pointer expression are needed, since a call binds tighter than
// the .* operator.
template <class Curve>
void CTableParametricCurves<Curve>::DeleteCurves(int first, int last)
{
    (Model().*m_Kind.m_pDelete)(first, last);
}

template <class Curve>
void CTableParametricCurves<Curve>::InsertCurves(int first, int count)
{
    (Model().*m_Kind.m_pInsert)(first, count);
}

template <class Curve>
int CTableParametricCurves<Curve>::ValidateRecord(int rec)
{
    // Zero is accepted. The value compared is the shown one, which is enough for a test of sign,
    // as a change of unit by a positive factor keeps it. No other field is checked here.
    if (GetDoubleFieldValue(rec, kModulusField) >= 0.0)
        return 1;
    GetPrompt().Ask(kNegativeModulusText, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
    return 0;
}

// The member definitions are in this source file, so other files can link just to the curve types
// instantiated here. A new kind of curve needs its own line.
template class CTableParametricCurves<CElasPlasTZCurve>;
template class CTableParametricCurves<CElasPlasTipLoadCurve>;
template class CTableParametricCurves<CChinPoulosTZCurve>;
template class CTableParametricCurves<CChinPoulosTipLoadCurve>;
template class CTableParametricCurves<CLogTZCurve>;
template class CTableParametricCurves<CLogTipLoadCurve>;

// ---- The six tables ----

CTableElasPlasTZCurves::CTableElasPlasTZCurves(CPileDoc& document, IShellPrompt& prompt)
    : CTableParametricCurves(document, prompt, ElasPlasTZKind())
{
}

// The base is named without its template argument, which inside the class means the base's own
// curve type; passing the kind of another curve would not compile.
CTableElasPlasTipLoadCurves::CTableElasPlasTipLoadCurves(CPileDoc& document, IShellPrompt& prompt)
    : CTableParametricCurves(document, prompt, ElasPlasTipLoadKind())
{
}

CTableChinPoulosTZCurves::CTableChinPoulosTZCurves(CPileDoc& document, IShellPrompt& prompt)
    : CTableParametricCurves(document, prompt, ChinPoulosTZKind())
{
}

CTableChinPoulosTipLoadCurves::CTableChinPoulosTipLoadCurves(CPileDoc& document, IShellPrompt& prompt)
    : CTableParametricCurves(document, prompt, ChinPoulosTipLoadKind())
{
}

CTableLogTZCurves::CTableLogTZCurves(CPileDoc& document, IShellPrompt& prompt)
    : CTableParametricCurves(document, prompt, LogTZKind())
{
}

// The kind is built when the first table of this type is constructed, and later tables get the
// same object.
CTableLogTipLoadCurves::CTableLogTipLoadCurves(CPileDoc& document, IShellPrompt& prompt)
    : CTableParametricCurves(document, prompt, LogTipLoadKind())
{
}
