// CPileAutomation: the automation server's object, the in-process form of every method a client can call.
#pragma once

#include "app/automation/core/AutomationDocumentHost.h"

#include <cstdint>
#include <string>
#include <vector>

class CPileDoc;
class IRunStop;

// One object per client. It works on the document it holds (none until New or Open) and keeps the
// path given to the last New, Open or successful SaveAs, also after Close. Each method but Show returns its status:
// 0 on success, -1 on failure, with the reason in LastError(). Inputs come by value (S short,
// D double, B UTF-8 text, L std::int32_t), outputs by reference in the order of the interface; an
// output is left as it was when the status is -1. No exception leaves a method that has a status.
// Stage indices are 0-based, every other index 1-based; values are in the model's SI units.
class CPileAutomation
{
public:
    explicit CPileAutomation(IAutomationDocumentHost& host) : m_Host(host) {}
    CPileAutomation(const CPileAutomation&) = delete;
    CPileAutomation& operator=(const CPileAutomation&) = delete;

    CPileDoc* GetDocument() const { return m_pDocument; }
    const std::string& GetPath() const { return m_sPath; }
    // Why the last call that failed did so; "" when it gave no reason. Each call clears it first.
    const std::string& LastError() const { return m_sLastError; }
    // What stands behind LastError, one item per line: the data check's messages after an Analyse
    // that the check stopped, the document's refusal after an Open. After an Analyse that succeeded,
    // the data check's warnings, as the windows show them before a run, then the run's warnings (its
    // own and that of a backup not written); after an Open that succeeded,
    // what the opening changed in the model, each as the windows tell it (CPileDoc::GetOpenNotices;
    // a text may span lines). After a delete of materials or groundwater profiles, the layers left
    // Air/Void (and the results deleted with them) and the soil profiles left without groundwater. "" when there is nothing more.
    const std::string& LastErrorDetails() const { return m_sLastErrorDetails; }
    // Asked by every Analyse whether to stop its run (the server watches its client); not owned,
    // null for none.
    void SetRunStop(IRunStop* stop) { m_pRunStop = stop; }
    void ClearLastError()
    {
        m_sLastError.clear();
        m_sLastErrorDetails.clear();
    }

    // ---- Document methods ----

    // Shows the main window; throws std::runtime_error("no window") when the host has none.
    void Show(); // 7
    // The held path while a document is held (the same file, or the same absolute normal path when
    // a file is missing): nothing opened, 0. An empty path or a missing file: -1, the held document
    // kept. Otherwise the host opens the file; the model becomes the held document and the path the
    // held path, and what the opening changed comes back in LastErrorDetails. The document held
    // before is let go (IAutomationDocumentHost::LetGo): it stays open while somebody can still
    // reach it, and is closed otherwise.
    short Open(std::string path); // 8
    // Logs "Analyse::COM" and runs the document's automation analysis, which asks the stop source
    // (SetRunStop) as it goes; -1 on data-check errors, a failed run or a stopped one.
    short Analyse(); // 9
    // Deletes the held model's results without asking (hint and modified mark as any deletion);
    // nothing when it has none. 0.
    short DeleteResults(); // 10
    // Writes the held document to the held path. A document imported from an earlier-product file
    // (its path ends in "dvk") is written, as the window's Save writes it, to the ".pls" file of the
    // same folder and title, never over the file it came from; that path becomes the document's and
    // the held path, and comes back in LastErrorDetails. An existing ".pls" file is not replaced:
    // -1, saying so.
    short Save(); // 11
    // Writes the held document to the path, as the window's Save As does: on success the document is
    // that file (its title, working copy and backup) and the path the held path, which a later
    // Save writes and Open compares with. A failed write changes neither.
    short SaveAs(std::string path); // 12
    // Closes the held document; no document is held afterwards. -1 when none is held.
    short Close(); // 13
    // File New; the name, with ".pls" appended unless it holds ".pls", becomes the held path and the
    // file name of the model's titles; the document held before is let go as by Open. -1 when the
    // host made no document.
    short New(std::string fileName); // 235

    // ---- Model methods (input and results) ----
    // Declared with the interface's names and parameters, each followed by its slot; every one needs
    // a held document.

    short GetCalcCapacity(short& calcCapacity);                         // 14
    short GetCalcSettlements(short& calcSettlements);                   // 15
    short GetNumStages(short& count);                                   // 16
    short GetNumSoilProfiles(short stage, short& count);                // 17
    short GetNumDrainedMaterials(short& count);                         // 18
    short GetNumUndrainedMaterials(short& count);                       // 19
    short GetNumGroundwaterProfiles(short stage, short& count);         // 20
    short GetProfileGroundwater(short stage, short profile, short& gw); // 21
    short SetProfileGroundwater(short stage, short profile, short gw);  // 22
    short GetNumLayers(short stage, short profile, short& count);       // 23
    short GetLayer(short stage, short profile, short layer, short& materialType, short& material, double& topLevel,
                   std::int32_t& skinFriction); // 24
    short SetLayer(short stage, short profile, short layer, short materialType, short material, double topLevel,
                   std::int32_t skinFriction);                                        // 25
    short GetNumCrossSections(short& count);                                          // 26
    short GetPileType(short& pileType);                                               // 27
    short SetPileType(short pileType);                                                // 28
    short GetVaryingSection(short& varying);                                          // 29
    short GetDiameter(short section, double& value);                                  // 30
    short SetDiameter(short section, double value);                                   // 31
    short GetShaftWallThickness(short section, double& value);                        // 32
    short SetShaftWallThickness(short section, double value);                         // 33
    short GetBaseWallThickness(short section, double& value);                         // 34
    short SetBaseWallThickness(short section, double value);                          // 35
    short GetSideWidth(short section, double& value);                                 // 36
    short SetSideWidth(short section, double value);                                  // 37
    short GetFlangeWidth(short section, double& value);                               // 38
    short SetFlangeWidth(short section, double value);                                // 39
    short GetWebDepth(short section, double& value);                                  // 40
    short SetWebDepth(short section, double value);                                   // 41
    short GetFlangeThickness(short section, double& value);                           // 42
    short SetFlangeThickness(short section, double value);                            // 43
    short GetWebThickness(short section, double& value);                              // 44
    short SetWebThickness(short section, double value);                               // 45
    short GetYoungsModulusCompression(double& value);                                 // 46
    short SetYoungsModulusCompression(double value);                                  // 47
    short GetYoungsModulusTension(double& value);                                     // 48
    short SetYoungsModulusTension(double value);                                      // 49
    short GetYoungsModulusDiffCompTens(short& value);                                 // 50
    short SetYoungsModulusCompTens(short value);                                      // 51
    short GetCalcProf(short& value);                                                  // 52
    short SetCalcProf(short value);                                                   // 53
    short GetPileBaseDepth(double& value);                                            // 54
    short SetPileBaseDepth(double value);                                             // 55
    short GetRangeTop(double& value);                                                 // 56
    short SetRangeTop(double value);                                                  // 57
    short GetRangeBase(double& value);                                                // 58
    short SetRangeBase(double value);                                                 // 59
    short GetIncrementType(short& value);                                             // 60
    short SetIncrementType(short value);                                              // 61
    short GetNumberInc(short& value);                                                 // 62
    short SetNumberInc(short value);                                                  // 63
    short GetIncSize(double& value);                                                  // 64
    short SetIncSize(double value);                                                   // 65
    short GetPileTopPosition(double& value);                                          // 66
    short SetPileTopPosition(double value);                                           // 67
    short GetSettlementMethod(short& value);                                          // 68
    short SetSettlementMethod(short value);                                           // 69
    short GetSettlementIncrementType(short& value);                                   // 70
    short SetSettlementIncrementType(short value);                                    // 71
    short GetNumLoadInc(short& value);                                                // 72
    short SetNumLoadInc(short value);                                                 // 73
    short GetNumPileElements(short& value);                                           // 74
    short SetNumPileElements(short value);                                            // 75
    short GetYoungsModulusBelowToe(double& value);                                    // 76
    short SetYoungsModulusBelowToe(double value);                                     // 77
    short GetYoungsModulusAboveToe(double& value);                                    // 78
    short SetYoungsModulusAboveToe(double value);                                     // 79
    short GetRigidBoundaryLevel(double& value);                                       // 80
    short SetRigidBoundaryLevel(double value);                                        // 81
    short GetPoissonRatioSoil(double& value);                                         // 82
    short SetPoissonRatioSoil(double value);                                          // 83
    short GetIncludeSoilAboveBase(short& value);                                      // 84
    short SetIncludeSoilAboveBase(short value);                                       // 85
    short GetOutputFreq(short& value);                                                // 86
    short SetOutputFreq(short value);                                                 // 87
    short GetCalcMethod(short& value);                                                // 88
    short SetCalcMethod(short value);                                                 // 89
    short GetDesignCode(short& value);                                                // 90
    short SetDesignCode(short value);                                                 // 91
    short GetNumStaticLoads(short stage, short& count);                               // 92
    short AddStaticLoad(short stage, double appliedLoad, double level);               // 93
    short DeleteStaticLoad(short stage, short load);                                  // 94
    short SetStaticLoad(short stage, short load, double appliedLoad, double level);   // 95
    short GetStaticLoad(short stage, short load, double& appliedLoad, double& level); // 96
    short AddNamedStaticLoad(short stage, std::string name, double appliedLoad, double displacement,
                             double level); // 97
    short SetNamedStaticLoad(short stage, short load, std::string name, double appliedLoad, double displacement,
                             double level); // 98
    short GetNamedStaticLoad(short stage, short load, std::string& name, double& appliedLoad, double& displacement,
                             double& level);                                                    // 99
    short GetNumPileLengths(short& count);                                                      // 100
    short GetEndBearing(short stage, short profile, short section, short level, double& value); // 101
    short GetExternalSF(short stage, short profile, short section, short level, double& value); // 102
    short GetInternalSF(short stage, short profile, short section, short level, short autoPlugging,
                        double& value);                                                            // 103
    short GetExternalNegSF(short stage, short profile, short section, short level, double& value); // 104
    short GetInternalNegSF(short stage, short profile, short section, short level, short autoPlugging,
                           double& value);                                                                    // 105
    short GetUltimateCapacity(short stage, short profile, short section, short level, double& value);         // 106
    short GetAllowableCapacity(short stage, short profile, short section, short level, double& value);        // 107
    short GetDesignCapacity(short stage, short profile, short section, short level, double& value);           // 108
    short GetCriterion(short stage, short profile, short section, short level, short& criterion);             // 109
    short GetUltimateCapacityTension(short stage, short profile, short section, short level, double& value);  // 110
    short GetAllowableCapacityTension(short stage, short profile, short section, short level, double& value); // 111
    short GetDesignCapacityTension(short stage, short profile, short section, short level, double& value);    // 112
    short GetCriterionTension(short stage, short profile, short section, short level, short& criterion);      // 113
    short GetNumNodes(short& count);                                                                          // 114
    short GetNodeLevel(short stage, short profile, short length, short node, double& value);                  // 115
    short GetNodeShaftFriction(short stage, short profile, short section, short length, short node,
                               double& value);                                                                   // 116
    short GetNodePileStress(short stage, short profile, short section, short length, short node, double& value); // 117
    short GetNodeDisplacement(short stage, short profile, short section, short length, short node,
                              double& value);                                                             // 118
    short GetHeadDisplacement(short stage, short profile, short section, short length, double& value);    // 119
    short GetBaseDisplacement(short stage, short profile, short section, short length, double& value);    // 120
    short GetDatum(short& value);                                                                         // 121
    short SetDatum(short value);                                                                          // 122
    short SetNumCrossSections(short count);                                                               // 123
    short SetTwoStepSection(short section, double d1, double z2, double d2);                              // 124
    short SetThreeStepSection(short section, double d1, double z2, double d2, double z3, double d3);      // 125
    short GetTwoStepSection(short section, double& d1, double& z2, double& d2);                           // 126
    short GetThreeStepSection(short section, double& d1, double& z2, double& d2, double& z3, double& d3); // 127
    short GetNumVaryingSections(short section, short& count);                                             // 128
    short GetUndrainedName(short material, std::string& name);                                            // 129
    short SetUndrainedName(short material, std::string name);                                             // 130
    short GetUndrainedUnitWeight(short material, double& value);                                          // 131
    short SetUndrainedUnitWeight(short material, double value);                                           // 132
    short GetCuTop(short material, double& value);                                                        // 133
    short SetCuTop(short material, double value);                                                         // 134
    short GetCuBase(short material, double& value);                                                       // 135
    short SetCuBase(short material, double value);                                                        // 136
    short GetUndrainedSFMethod(short material, short& method);                                            // 137
    short SetUndrainedSFMethod(short material, short method);                                             // 138
    short GetAlpha(short material, double& value);                                                        // 139
    short SetAlpha(short material, double value);                                                         // 140
    short GetUndrainedQsTop(short material, double& value);                                               // 141
    short SetUndrainedQsTop(short material, double value);                                                // 142
    short GetUndrainedQsBase(short material, double& value);                                              // 143
    short SetUndrainedQsBase(short material, double value);                                               // 144
    short GetUndrainedLSFSpecified(short material, short& specified);                                     // 145
    short SetUndrainedLSFSpecified(short material, short specified);                                      // 146
    short GetLSFTotal(short material, double& value);                                                     // 147
    short SetLSFTotal(short material, double value);                                                      // 148
    short GetUndrainedEBMethod(short material, short& method);                                            // 149
    short SetUndrainedEBMethod(short material, short method);                                             // 150
    short GetNc(short material, double& value);                                                           // 151
    short SetNc(short material, double value);                                                            // 152
    short GetUndrainedQbTop(short material, double& value);                                               // 153
    short SetUndrainedQbTop(short material, double value);                                                // 154
    short GetUndrainedQbBase(short material, double& value);                                              // 155
    short SetUndrainedQbBase(short material, double value);                                               // 156
    short GetLEBTotalSpecified(short material, short& specified);                                         // 157
    short SetLEBTotalSpecified(short material, short specified);                                          // 158
    short GetLEBTotal(short material, double& value);                                                     // 159
    short SetLEBTotal(short material, double value);                                                      // 160
    short AddUndrainedMaterial(std::string name);                                                         // 161
    short DeleteUndrainedMaterial(short material);                                                        // 162
    short GetDrainedName(short material, std::string& name);                                              // 163
    short SetDrainedName(short material, std::string name);                                               // 164
    short GetDrainedUnitWeight(short material, double& value);                                            // 165
    short SetDrainedUnitWeight(short material, double value);                                             // 166
    short GetDrainedSFMethod(short material, short& method);                                              // 167
    short SetDrainedSFMethod(short material, short method);                                               // 168
    short GetBeta(short material, double& value);                                                         // 169
    short SetBeta(short material, double value);                                                          // 170
    short GetDelta(short material, double& value);                                                        // 171
    short SetDelta(short material, double value);                                                         // 172
    short GetK(short material, double& value);                                                            // 173
    short SetK(short material, double value);                                                             // 174
    short GetDrainedQsTop(short material, double& value);                                                 // 175
    short SetDrainedQsTop(short material, double value);                                                  // 176
    short GetDrainedQsBase(short material, double& value);                                                // 177
    short SetDrainedQsBase(short material, double value);                                                 // 178
    short GetDrainedLSFSpecified(short material, short& specified);                                       // 179
    short SetDrainedLSFSpecified(short material, short specified);                                        // 180
    short GetLSFEff(short material, double& value);                                                       // 181
    short SetLSFEff(short material, double value);                                                        // 182
    short GetDrainedEBMethod(short material, short& method);                                              // 183
    short SetDrainedEBMethod(short material, short method);                                               // 184
    short GetNq(short material, double& value);                                                           // 185
    short SetNq(short material, double value);                                                            // 186
    short GetPhi(short material, double& value);                                                          // 187
    short SetPhi(short material, double value);                                                           // 188
    short GetPhiD(short material, double& value);                                                         // 189
    short SetPhiD(short material, double value);                                                          // 190
    short GetPhiCv(short material, double& value);                                                        // 191
    short SetPhiCv(short material, double value);                                                         // 192
    short GetId(short material, double& value);                                                           // 193
    short SetId(short material, double value);                                                            // 194
    short GetDrainedQbTop(short material, double& value);                                                 // 195
    short SetDrainedQbTop(short material, double value);                                                  // 196
    short GetDrainedQbBase(short material, double& value);                                                // 197
    short SetDrainedQbBase(short material, double value);                                                 // 198
    short GetLEBEffSpecified(short material, short& specified);                                           // 199
    short SetLEBEffSpecified(short material, short specified);                                            // 200
    short GetLEBEff(short material, double& value);                                                       // 201
    short SetLEBEff(short material, double value);                                                        // 202
    short GetNqPhiCurve(short material, short& nonLinear);                                                // 203
    short SetNqPhiCurve(short material, short nonLinear);                                                 // 204
    short AddDrainedMaterial(std::string name);                                                           // 205
    short DeleteDrainedMaterial(short material);                                                          // 206
    short AddSoilProfile(short stage, std::string name);                                                  // 207
    short DeleteSoilProfile(short stage, short profile);                                                  // 208
    short AddLayer(short stage, short profile, double topLevel, short materialType, short material,
                   std::int32_t skinFriction);                                                   // 209
    short DeleteLayer(short stage, short profile, short layer);                                  // 210
    short DeleteAllSoilProfiles(short stage);                                                    // 211
    short DeleteAllDrainedMaterials();                                                           // 212
    short DeleteAllUndrainedMaterials();                                                         // 213
    short GetBaseStress(short stage, short profile, short section, short length, double& value); // 214
    short SetQsFactor(short materialType, short material, short set, double value);              // 215
    short SetQbFactor(short materialType, short material, short set, double value);              // 216
    short SetNcFactor(short material, short set, double value);                                  // 217
    short SetNqFactor(short material, short set, double value);                                  // 218
    short AddGroundwaterProfile(short stage, std::string name);                                  // 219
    short DeleteGroundwaterProfile(short stage, short gw);                                       // 220
    short GetNumWaterPoints(short stage, short gw, short& count);                                // 221
    short AddWaterPoint(short stage, short gw, double level, double pressure);                   // 222
    short DeleteWaterPoint(short stage, short gw, short point);                                  // 223
    short SetWaterPoint(short stage, short gw, short point, double level, double pressure);      // 224
    short GetWaterUnitWeight(short stage, short gw, double& value);                              // 225
    short SetWaterUnitWeight(short stage, short gw, double value);                               // 226
    short ClearWaterPoints(short stage, short gw);                                               // 227
    short DeleteAllGroundwaterProfiles(short stage);                                             // 228
    short GetWaterPointLevel(short stage, short gw, short point, double& value);                 // 229
    short GetWaterPointPressure(short stage, short gw, short point, double& value);              // 230
    short GetEd(short material, double& value);                                                  // 231
    short SetEd(short material, double value);                                                   // 232
    short GetKo(short material, double& value);                                                  // 233
    short SetKo(short material, double value);                                                   // 234
    short GetCodeBasedCapacity(short stage, short profile, short section, short level, short combination,
                               short compression, double& value); // 236
private:
    // The document held, or -1 with the reason; clears the last error first.
    bool RequireDocument();
    // Runs a document method's body; an exception gives -1 with its text.
    template <class Body>
    short Guarded(Body&& body);

    // ---- The model methods' one frame (defined in AutomationInputHelpers.h) ----
    // Runs body(CPileData&) on the held document's model: -1 without a document, or when the body
    // throws (its text becomes LastError()); otherwise the body's status, 0 for a body without one.
    template <class Body>
    short ModelCall(Body&& body);
    // The same for a method that changes the model (a setter, an add, a delete, a clear): the held
    // document counts as changed by the client once the call succeeds, which its modified mark,
    // untouched by these methods, does not tell.
    template <class Body>
    short ModelChange(Body&& body);

    // Hands the document the client held before to the host (LetGo), with whether the client
    // changed it since it held it as its file has it.
    void LetGo(CPileDoc& document);

    IAutomationDocumentHost& m_Host;
    CPileDoc* m_pDocument = nullptr;
    IRunStop* m_pRunStop = nullptr;
    // The open documents whose model the client changed through the model methods since they were
    // opened, made or saved.
    std::vector<const CPileDoc*> m_ChangedDocuments;
    std::string m_sPath;
    std::string m_sLastError;
    std::string m_sLastErrorDetails;
};
