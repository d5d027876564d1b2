// The modules of the model's curves: load-transfer curves of every kind, Nq-phi and Ak/Bk curves.
#include "app/document/PileDataModulesElements.h"

using Tarko::FileIO::CDataFile;

namespace {

// Curves carry their own versions in their records; the header's number is the module's.
constexpr PileDataModuleInfo kVijayvergiyaTipLoad{Davo::ModuleKey::kVijayvergiyaTipLoadCurves,
                                                  "Empirical VijayVergiya TipLoadCurve", 1};
// All these constants have one type, so the compiler accepts any of them in any constructor below.
// Only the pairing made there ties a key to its list: 602029 to m_UserTipLoadCurves, 602023 to
// m_UserTZCurves.
constexpr PileDataModuleInfo kUserTipLoad{Davo::ModuleKey::kUserTipLoadCurves, "User Specified TipLoad Curves", 1};
constexpr PileDataModuleInfo kElasPlasTZ{Davo::ModuleKey::kElasPlasTZCurves, "Elastic Plastic TZ Curves", 2};
constexpr PileDataModuleInfo kChinPoulosTZ{Davo::ModuleKey::kChinPoulosTZCurves, "Chin & Poulos TZ Curves", 2};
constexpr PileDataModuleInfo kLogTZ{Davo::ModuleKey::kLogTZCurves, "Log TZ Curves", 1};
constexpr PileDataModuleInfo kElasPlasTipLoad{Davo::ModuleKey::kElasPlasTipLoadCurves,
                                              "Elastic Plastic Tip Load Curves", 2};
constexpr PileDataModuleInfo kChinPoulosTipLoad{Davo::ModuleKey::kChinPoulosTipLoadCurves,
                                                "Chin & Poulos Tip Load Curves", 1};
constexpr PileDataModuleInfo kLogTipLoad{Davo::ModuleKey::kLogTipLoadCurves, "Log Tip Load Curves", 1};
constexpr PileDataModuleInfo kVijayvergiyaTZ{Davo::ModuleKey::kVijayvergiyaTZCurves, "Empirical Vijayvergiya TZ Curves",
                                             1};
constexpr PileDataModuleInfo kAPITZ{Davo::ModuleKey::kAPITZCurves, "Empirical API TZ Curves", 2};
constexpr PileDataModuleInfo kUserTZ{Davo::ModuleKey::kUserTZCurves, "User Specified TZ Curves", 1};

// The file keeps the settings of the Ak and Bk curves only: the IS 2911 curves are the model's own.
constexpr std::size_t kStoredAkBkCurves = 2;

// Joins default construction and Read into one call that returns a value, the form
// PileDataNonLinearCurve hands to its list. If Read throws, the partly filled curve is destroyed
// and never returned.
Tarko::Data::GeoCurve ReadNqPhiCurve(const CDataFile& file, int version)
{
    Tarko::Data::GeoCurve curve;
    curve.Read(file, version);
    return curve;
}

// Counterpart of ReadNqPhiCurve: the two must agree on the record's form. The second argument is
// the same -1 for every curve, so a curve's place in the list does not reach Write.
void WriteNqPhiCurve(CDataFile& file, const Tarko::Data::GeoCurve& curve) { curve.Write(file, -1); }

} // namespace

// The element works on the model's own list, so the model must outlive it. Tip-load and TZ curves
// of this kind share the type CEmpiricalCurve: passing m_VijayvergiyaTZCurves here would compile
// and put those curves under key 602032 instead of 602033.
PileDataEmpiricalVijayVergiyaTipLoadCurve::PileDataEmpiricalVijayVergiyaTipLoadCurve(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kVijayvergiyaTipLoad, targets.m_Model.m_VijayvergiyaTipLoadCurves,
                   PileDataRecordEnd::TOLERANT)
{
}

PileDataUserSpecifiedTipLoadCurves::PileDataUserSpecifiedTipLoadCurves(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kUserTipLoad, targets.m_Model.m_UserTipLoadCurves, PileDataRecordEnd::TOLERANT)
{
}

PileDataElasPlasTZCurves::PileDataElasPlasTZCurves(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kElasPlasTZ, targets.m_Model.m_ElasPlasTZCurves, PileDataRecordEnd::TOLERANT)
{
}

PileDataChinPoulosTZCurve::PileDataChinPoulosTZCurve(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kChinPoulosTZ, targets.m_Model.m_ChinPoulosTZCurves, PileDataRecordEnd::TOLERANT)
{
}

// The info is built here because its version comes from GeoCurve::GetVersion: when that number
// changes, the module's follows without an edit here.
PileDataNonLinearCurve::PileDataNonLinearCurve(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt,
                   {Davo::ModuleKey::kNqPhiCurves, "Nonlinear Curves", Tarko::Data::GeoCurve::GetVersion()},
                   targets.m_Model.m_NqPhiCurves, PileDataRecordEnd::PLAIN, &ReadNqPhiCurve, &WriteNqPhiCurve)
{
}

PileDataLogTZCurve::PileDataLogTZCurve(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kLogTZ, targets.m_Model.m_LogTZCurves, PileDataRecordEnd::TOLERANT)
{
}

// The last argument gives the number of records to write and returns 2 whatever the list holds, so
// it relies on the model keeping Ak and Bk at the front. If the model has built five curves, two
// are written; reading them back into such a model leaves seven, with the read settings at indexes
// 5 and 6, not 0 and 1.
PileDataStandardCurves::PileDataStandardCurves(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, {Davo::ModuleKey::kAkBkCurves, "AkBkCurves", CAkBkCurve::GetVersion()},
                   targets.m_Model.m_AkBkCurves, PileDataRecordEnd::PLAIN, &Tarko::FileIO::MakeElement<CAkBkCurve>,
                   &WriteInObject, [] { return kStoredAkBkCurves; })
{
}

PileDataElasPlasTiploadCurves::PileDataElasPlasTiploadCurves(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kElasPlasTipLoad, targets.m_Model.m_ElasPlasTipLoadCurves,
                   PileDataRecordEnd::TOLERANT)
{
}

PileDataChinPoulosTiploadCurve::PileDataChinPoulosTiploadCurve(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kChinPoulosTipLoad, targets.m_Model.m_ChinPoulosTipLoadCurves,
                   PileDataRecordEnd::TOLERANT)
{
}

PileDataLogTiploadCurve::PileDataLogTiploadCurve(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kLogTipLoad, targets.m_Model.m_LogTipLoadCurves, PileDataRecordEnd::TOLERANT)
{
}

PileDataVijayvergiyaTZCurve::PileDataVijayvergiyaTZCurve(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kVijayvergiyaTZ, targets.m_Model.m_VijayvergiyaTZCurves,
                   PileDataRecordEnd::TOLERANT)
{
}

// These curves stay in the model, unlike the API tip-load curves, whose records
// PileDataEmpiricalAPITipLoadCurves reads and drops.
PileDataAPITZCurve::PileDataAPITZCurve(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kAPITZ, targets.m_Model.m_API1993TZCurves, PileDataRecordEnd::TOLERANT)
{
}

PileDataUserSpecifiedTZCurve::PileDataUserSpecifiedTZCurve(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kUserTZ, targets.m_Model.m_UserTZCurves, PileDataRecordEnd::TOLERANT)
{
}
