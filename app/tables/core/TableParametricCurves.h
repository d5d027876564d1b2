// The parametric curve tables: elastic-plastic, Chin & Poulos and logarithmic curves, each for the shaft (t-z) and the base (tip load), one table class over the six kinds.
#pragma once

#include "app/tables/core/StoredColumns.h"
#include "app/tables/core/TableCurveList.h"
#include "engine/model/ElasPlasTZTipLoadCurve.h"
#include "engine/model/InputRanges.h"
#include "framework/Storage.h"

#include <vector>

class CPileData;

// A column after the modulus pair: its titles, width, the range the model states for the member (in
// its stored unit, shown in the unit of the member's storage), default and the curve member it shows.
template <class Curve>
struct CParametricColumn
{
    // FIXED: the value as shown, whatever the units; SCALED: the value in SI, shown in the column's
    // unit; WHOLE_FACTOR: one SI unit (a metre) shown in the column's unit, truncated.
    enum DEFAULT { FIXED, SCALED, WHOLE_FACTOR };

    const char* m_szUpper; // plain title over the first title row; null: m_szTitle spans them all
    const char* m_szTitle; // with mark-up
    int m_nWidth;
    Varnek::InputRanges::CValueRange m_Range;
    DEFAULT m_eDefault;
    double m_dDefault;
    Tarko::Storage<double> Curve::*m_pMember;
};

// How a parametric table's headers are laid out: its title rows (the unit row follows them), the
// title over the modulus pair on the first modulus rows, and the widths of the first three columns.
struct CParametricLayout
{
    int m_nTitleRows;
    const char* m_szModulus;
    int m_nModulusRows;
    int m_nDescriptionWidth;
    int m_nModulusWidth;
};

// What tells one parametric table from another: its title and hint, its layout, its blank
// question, its model list with the list's operations and template curve, and its columns after the
// modulus pair.
template <class Curve>
struct CParametricKind
{
    const char* m_szTitle;
    long m_nHint;
    CParametricLayout m_Layout;
    CTableCurveList::BLANK_RULE m_eBlankRule = CTableCurveList::BLANK_SAVED_RECORDS;
    std::vector<Curve> CPileData::*m_pList;
    Curve CPileData::*m_pTemplate;
    void (CPileData::*m_pSet)(int, const Curve&);
    void (CPileData::*m_pInsert)(int, int);
    void (CPileData::*m_pDelete)(int, int);
    CPileData::CurveBlock m_eBlock; // where the list lies among the global curve indexes
    std::vector<CParametricColumn<Curve>> m_Columns;
};

// One row per curve: 1 its description, 2 and 3 Young's modulus at the top and its gradient with
// depth, then the kind's columns; every number with 3 decimals in the document's units, within the
// range the model states for it (the gradient's, Varnek::InputRanges::kCurveModulusGradient, read in
// its stress per length). A new row takes the description, modulus and gradient of the model's
// template curve of the kind and the columns' defaults. A record with a negative modulus (from a
// file) is refused with kNegativeModulusText when it is saved.
template <class Curve>
class CTableParametricCurves : public CTableCurveList
{
public:
    static constexpr const char* kNegativeModulusText = "Es must not be negative.";
    static constexpr int kDescriptionField = 1;
    static constexpr int kModulusField = 2;
    static constexpr int kGradientField = 3;

protected:
    CTableParametricCurves(CPileDoc& document, IShellPrompt& prompt, const CParametricKind<Curve>& kind);

    void DefineTable() override;
    void LoadRecord(int rec) override;
    int ValidateRecord(int rec) override;

    int CurveCount() const override;
    void StoreCurve(int rec) override;
    void DeleteCurves(int first, int last) override;
    void InsertCurves(int first, int count) override;

private:
    std::vector<Curve>& Curves() const;
    // The fields from 2 on: the modulus pair, then the kind's columns.
    void DefineColumns();
    void DefineHeaders();

    const CParametricKind<Curve>& m_Kind;
    CStoredColumns<Curve> m_Columns;
};

class CTableElasPlasTZCurves final : public CTableParametricCurves<CElasPlasTZCurve>
{
public:
    CTableElasPlasTZCurves(CPileDoc& document, IShellPrompt& prompt);
};

class CTableElasPlasTipLoadCurves final : public CTableParametricCurves<CElasPlasTipLoadCurve>
{
public:
    CTableElasPlasTipLoadCurves(CPileDoc& document, IShellPrompt& prompt);
};

class CTableChinPoulosTZCurves final : public CTableParametricCurves<CChinPoulosTZCurve>
{
public:
    CTableChinPoulosTZCurves(CPileDoc& document, IShellPrompt& prompt);
};

class CTableChinPoulosTipLoadCurves final : public CTableParametricCurves<CChinPoulosTipLoadCurve>
{
public:
    CTableChinPoulosTipLoadCurves(CPileDoc& document, IShellPrompt& prompt);
};

class CTableLogTZCurves final : public CTableParametricCurves<CLogTZCurve>
{
public:
    CTableLogTZCurves(CPileDoc& document, IShellPrompt& prompt);
};

class CTableLogTipLoadCurves final : public CTableParametricCurves<CLogTipLoadCurve>
{
public:
    CTableLogTipLoadCurves(CPileDoc& document, IShellPrompt& prompt);
};
