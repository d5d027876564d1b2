// The data-file modules of a pile model: the element base, the elements, their registry in write
// order, the map of earlier module keys, and the running program's version text.
#pragma once

#include "engine/model/EngineInterfaces.h"
#include "engine/model/PileData.h"

#include "framework/DataItemHelper.h"
#include "framework/History.h"
#include "framework/ModuleRecords.h"
#include "framework/Unit.h"

#include <memory>
#include <string>

// The version text written into every file: major.minor of the program's version ("20.0").
std::string ProgramVersionText();
// Tests make the program another version; an empty text goes back to the real one.
void SetProgramVersionTextForTests(const std::string& version);

// Module keys (the earlier keys of older files are mapped by MapLegacyModuleKey).
namespace Davo::ModuleKey {
inline constexpr int kHistory = 10;
inline constexpr int kSchema = 12;
inline constexpr int kVersion = 200001;
inline constexpr int kUnits = 200020;
inline constexpr int kAnalysisOptions = 602001;
inline constexpr int kPileGeometry = 602002;
inline constexpr int kMaterialProperties = 602003;
inline constexpr int kLayers = 602004;
inline constexpr int kGroundWater = 60205;
inline constexpr int kEffectiveStress = 602006;
inline constexpr int kNqPhiCurves = 602007;
inline constexpr int kAkBkCurves = 602011;
inline constexpr int kUndrainedMaterials = 602013;
inline constexpr int kDrainedMaterials = 602014;
inline constexpr int kLayersGroundWater = 602015;
inline constexpr int kSoilProfiles = 602016;
inline constexpr int kGroundWaterProfiles = 602018;
inline constexpr int kElasPlasTZCurves = 602021;
inline constexpr int kChinPoulosTZCurves = 602022;
inline constexpr int kUserTZCurves = 602023;
inline constexpr int kStages = 602024;
inline constexpr int kStageResults = 602025;
inline constexpr int kElasPlasTipLoadCurves = 602026;
inline constexpr int kCyclicSubStages = 602027;
inline constexpr int kAPITZCurves = 602028;
inline constexpr int kUserTipLoadCurves = 602029;
inline constexpr int kChinPoulosTipLoadCurves = 602030;
inline constexpr int kAPITipLoadCurves = 602031;
inline constexpr int kVijayvergiyaTipLoadCurves = 602032;
inline constexpr int kVijayvergiyaTZCurves = 602033;
inline constexpr int kLogTZCurves = 602034;
inline constexpr int kLogTipLoadCurves = 602035;
inline constexpr int kHorizontalLabels = 602036;
inline constexpr int kVerticalLabels = 602037;
inline constexpr int kGeneralData = 602038;
inline constexpr int kSoilInterface = 602039;
inline constexpr int kDisplacementRadii = 602040;
inline constexpr int kConvergenceControl = 602041;
inline constexpr int kColours = 602043;
inline constexpr int kWarnings = 602045;
} // namespace Davo::ModuleKey

// The key of a module in files of the earlier key numbering (file versions up to 19.8); a key that
// numbering did not use is its own.
int MapLegacyModuleKey(int key);

// An element of a pile model's data file: one kind of module over one target (the model, or its
// file history). Messages go to the document's prompt.
class PileDataElement : public DataItemHelper
{
public:
    explicit PileDataElement(IUserPrompt& prompt) : m_Prompt(prompt) {}

    void DisplayMessageBox(const std::string& text) const override { m_Prompt.Message(text); }
    // Tarko::FileIO::ReadModuleRecords: 1 when the records were read and the module's end follows;
    // in a keyed file, 1 when every record was read.
    int ReadData(const Tarko::FileIO::CDataFile& file, int count, int version) override;
    // Whether the last ReadData read the records it expected and found more before the module's end.
    bool RecordsLeftOver() const { return m_eRecords == Tarko::FileIO::EModuleRecords::LEFT_OVER; }
    // What stopped the last ReadData of a keyed file, when a read threw; empty otherwise.
    const std::string& ReadFault() const { return m_sFault; }
    bool ReadDataElementRecord(const Tarko::FileIO::CDataFile& file, int version) override
    {
        return ReadElementRecord(file, version);
    }
    // Reads one record and stores it in the target; the base reads nothing and fails.
    virtual bool ReadElementRecord(const Tarko::FileIO::CDataFile& file, int version);

private:
    IUserPrompt& m_Prompt;
    Tarko::FileIO::EModuleRecords m_eRecords = Tarko::FileIO::EModuleRecords::READ;
    std::string m_sFault;
};

// The elements of the document's file in write order, behind the schema module. Built for one write
// or one read on the history to write, the unit set, the model and the program's version text.
class PileDataHelpers : public Tarko::CQvDocArgs
{
public:
    PileDataHelpers(Tarko::Data::CHistory& history, Tarko::Data::CUnit& units, CPileData& model,
                    const std::string& programVersion, IUserPrompt& prompt);

    Tarko::Data::CKeyParam KeyFromName(const std::string& name) const override
    {
        return KeyFromHelpers(m_Elements, name);
    }

    const std::string& ProgramVersion() const { return m_sProgramVersion; }

private:
    std::string m_sProgramVersion;
};

// A fresh element for reading a module of the key, over the model (the history element over the
// history, the units element over the model's unit set); nullptr for a key without an element. Keys
// with a special read (the schema, the stages' default stage) are the document's to handle
// (CPileDoc::ReadModule).
std::unique_ptr<PileDataElement> MakeModuleElement(int key, CPileData& model, Tarko::Data::CHistory& history,
                                                   IUserPrompt& prompt);
