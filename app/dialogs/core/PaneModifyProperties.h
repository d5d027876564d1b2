// CPaneModifyProperties and the pile panes on it: a property pane's list, its utilities and the step after every edit, without a display.
#pragma once

#include "app/dialogs/core/PropGridUtils.h"
#include "app/dialogs/core/PropertyList.h"

#include <memory>

class IShellPrompt;

// What a property pane does, whatever shows it: it fills its list through a new utilities object
// and, once a property of the list took a new value, moves the values into the model and runs the
// after-edit step.
class CPaneModifyProperties
{
public:
    CPaneModifyProperties() = default;
    virtual ~CPaneModifyProperties() = default;
    CPaneModifyProperties(const CPaneModifyProperties&) = delete;
    CPaneModifyProperties& operator=(const CPaneModifyProperties&) = delete;

    // A new utilities object of the pane's class, in place of the one held.
    virtual void CreateUtils() = 0;
    // The hint the pane sends after an edit (DocumentUpdateHint).
    virtual long& GetUpdateHint() = 0;
    // The after-edit step.
    virtual void OnPropertyEdited() = 0;

    // Empties the list and fills it afresh: new utilities, their properties, the model's values.
    void Fill();
    // After the list's property id took its new value: GetValues, SetFields, then OnPropertyEdited.
    // Nothing before the first Fill.
    void PropertyChanged(int id);

    Tarko::CPropertyList& GetList() { return m_List; }
    // Null before the first Fill.
    Tarko::CPropGridUtils* GetUtils() { return m_pUtils.get(); }

protected:
    void SetUtils(std::unique_ptr<Tarko::CPropGridUtils> utils) { m_pUtils = std::move(utils); }

private:
    Tarko::CPropertyList m_List;
    std::unique_ptr<Tarko::CPropGridUtils> m_pUtils;
};

// A pane over the active pile document.
class CPilePaneModifyProperties : public CPaneModifyProperties
{
public:
    explicit CPilePaneModifyProperties(long hint) : m_lHint(hint) {}

    long& GetUpdateHint() override { return m_lHint; }
    // The active document is marked modified and everything showing it is told by the pane's hint,
    // without a sender; nothing without a document.
    void OnPropertyEdited() override;

    long m_lHint;
};

// The Analysis Options pane: hint HINT_ANALYSIS_OPTIONS.
class AnalysisOptionsPaneModifyProperties : public CPilePaneModifyProperties
{
public:
    AnalysisOptionsPaneModifyProperties();
    void CreateUtils() override;
};

// The Convergence Data pane: hint HINT_CONVERGENCE_THERMAL.
class CConvergencePaneModifyProperties : public CPilePaneModifyProperties
{
public:
    CConvergencePaneModifyProperties();
    void CreateUtils() override;
};

// The Settlement Data pane: hint HINT_SETTLEMENT_DATA.
class CSettlementPaneModifyProperties : public CPilePaneModifyProperties
{
public:
    CSettlementPaneModifyProperties();
    void CreateUtils() override;
};

// The Thermal and Cyclic Loading pane: hint HINT_CONVERGENCE_THERMAL; its reminder goes to the prompt.
class CThermalPaneModifyProperties : public CPilePaneModifyProperties
{
public:
    explicit CThermalPaneModifyProperties(IShellPrompt& prompt);
    void CreateUtils() override;

private:
    IShellPrompt& m_Prompt;
};

// The Units pane: hint HINT_UNITS.
class CUnitsPaneModifyProperties : public CPilePaneModifyProperties
{
public:
    CUnitsPaneModifyProperties();
    void CreateUtils() override;
};

// The Titles pane: hint HINT_TITLES.
class CTitlesPaneModifyProperties : public CPilePaneModifyProperties
{
public:
    CTitlesPaneModifyProperties();
    void CreateUtils() override;
};
