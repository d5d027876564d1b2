// The empirical curve tables: Vijayvergiya t-z and tip-load curves (a critical displacement each) and API 1993 t-z curves (soil type, critical displacement, residual ratio).
#pragma once

#include "app/tables/core/StoredColumns.h"
#include "app/tables/core/TableCurveList.h"
#include "engine/model/EmpiricalCurve.h"

#include <optional>
#include <vector>

// Header layout of the three: the titles on grid rows 0 and 1 ("Ref." over the record numbers),
// the displacement unit on row 2 above the critical displacement, nothing else there. Numbers have
// 3 decimals and the ranges the model states: the critical displacement
// Varnek::InputRanges::kCriticalDisplacement (above 0, since the curve's stiffness divides by it),
// the residual ratio kCurveRatio.

// A Vijayvergiya table: 1 the description, 2 the critical displacement z_c.
class CTableEmpiricalVijayvergiya : public CTableCurveList
{
public:
    static constexpr int kDescriptionField = 1;
    static constexpr int kDisplacementField = 2;

    // The list, template curve and list operations of one kind.
    struct CKind
    {
        const char* m_szTitle;
        long m_nHint;
        BLANK_RULE m_eBlankRule;
        std::vector<CEmpiricalCurve> CPileData::*m_pList;
        CEmpiricalCurve CPileData::*m_pTemplate;
        void (CPileData::*m_pSet)(int, const CEmpiricalCurve&);
        void (CPileData::*m_pInsert)(int, int);
        void (CPileData::*m_pDelete)(int, int);
        bool m_bTipLoad;
    };

protected:
    CTableEmpiricalVijayvergiya(CPileDoc& document, IShellPrompt& prompt, const CKind& kind);

    void DefineTable() override;
    void LoadRecord(int rec) override;

    int CurveCount() const override;
    void StoreCurve(int rec) override;
    void DeleteCurves(int first, int last) override;
    void InsertCurves(int first, int count) override;

private:
    std::vector<CEmpiricalCurve>& Curves() const;

    const CKind& m_Kind;
    CStoredColumns<CEmpiricalCurve> m_Columns; // the displacement
};

class CTableEmpiricalVijayvergiyaTZ final : public CTableEmpiricalVijayvergiya
{
public:
    CTableEmpiricalVijayvergiyaTZ(CPileDoc& document, IShellPrompt& prompt);
};

// A paste into this table asks nothing about its empty cells.
class CTableEmpiricalVijayvergiyaTipLoad final : public CTableEmpiricalVijayvergiya
{
public:
    CTableEmpiricalVijayvergiyaTipLoad(CPileDoc& document, IShellPrompt& prompt);
};

// The API 1993 t-z table: 1 the description, 2 the material type ("Sand", "Clay"), 3 the critical
// displacement z_c, 4 the ratio t_RES/t_max. The soil-type rule keeps a row's cells to its type:
// sand opens z_c and closes the ratio (not applicable), clay the other way round, any other value
// leaves both; it runs after a row is loaded or saved and after each check of its fields. A new
// row starts as the template curve: "API t-z #", sand.
class CTableEmpiricalAPI1993TZ final : public CTableCurveList
{
public:
    static constexpr const char* kTitle = "API t-z Curves";
    static constexpr int kDescriptionField = 1;
    static constexpr int kMaterialField = 2;
    static constexpr int kDisplacementField = 3;
    static constexpr int kRatioField = 4;

    CTableEmpiricalAPI1993TZ(CPileDoc& document, IShellPrompt& prompt);

protected:
    void DefineTable() override;
    void LoadRecord(int rec) override;
    void SaveRecord(int rec) override;
    int ValidateField(int rec, int field) override;
    int ValidateRecord(int rec) override;

    int CurveCount() const override;
    void StoreCurve(int rec) override;
    void DeleteCurves(int first, int last) override;
    void InsertCurves(int first, int count) override;

private:
    // The display flags of z_c and the ratio for a material type (a list value); none for a value
    // that is neither type.
    struct CSoilTypeFlags
    {
        int m_nDisplacement;
        int m_nRatio;
    };
    static std::optional<CSoilTypeFlags> SoilTypeFlags(int material);
    void ApplySoilTypeRule(int rec);

    CStoredColumns<CEmpiricalCurveAPI1993> m_Columns; // the displacement and the ratio
};
