// CPilePropGridUtils: the property-grid utilities of the panes that edit the active pile model.
#pragma once

#include "app/dialogs/core/PropGridUtils.h"

class AnalysisOptions;
class CPileDoc;

// What every pane over the active pile document asks, whatever its utilities derive from.
namespace Davo::PilePanes {

// A model document is active.
bool HasModelData();
// The active document holds no stage results; false without a document.
bool HasNoResults();
// The active document's model unit set; a default set without one.
const Tarko::Data::CUnit& ModelUnits();
// The application's number format; the defaults without a document.
Tarko::Util::CNumFormat NumFormat();
// The active document; only called while HasModelData.
CPileDoc& Document();

} // namespace Davo::PilePanes

// The model is the active document's (GetActivePileDoc), looked up at every call, so an object
// never holds a document that has gone. While the document holds results every property is made
// read-only. A derived class adds one group: AddProperties calls AddGroupProperties with the
// group and the editability when a model is active.
class CPilePropGridUtils : public Tarko::CPropGridUtils
{
public:
    using Tarko::CPropGridUtils::CPropGridUtils;

    // Nothing without a model; otherwise the group named GetGroupName, filled by AddGroupProperties.
    void AddProperties() override;
    // Nothing without a model; otherwise the derived class's ReadModel and WriteModel.
    void GetValues() override;
    void SetValues() override;
    int FirstGridFieldID() const override { return 1; }
    const Tarko::Data::CUnit& GetUnits() const override { return Davo::PilePanes::ModelUnits(); }
    Tarko::Util::CNumFormat GetNumFormat() const override { return Davo::PilePanes::NumFormat(); }

    bool HasModelData() const { return Davo::PilePanes::HasModelData(); }
    bool HasNoResults() const { return Davo::PilePanes::HasNoResults(); }

protected:
    static CPileDoc& Document() { return Davo::PilePanes::Document(); }
    // The active document's analysis options.
    static AnalysisOptions& Options();

    virtual std::string GetGroupName() const = 0;
    // The properties in id order, with the model's values.
    virtual void AddGroupProperties(Tarko::CPropertyGroup& group, bool editable) = 0;
    // Every property into the model.
    virtual void WriteModel() = 0;
    // The model into every property.
    virtual void ReadModel() = 0;
};
