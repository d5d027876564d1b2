// CPileAutomation: the model methods that do nothing yet; each answers -1 ("not built", or no document).
#include "app/shell/core/AutomationObject.h"

#include <cstdint>
#include <string>

// Gives these model methods of CPileAutomation a body that goes straight to NotBuilt and returns
// its answer. NotBuilt receives no argument, so indexes and values are neither checked nor stored
// here, and the parameters stay unnamed. Reference parameters are not written: a variable that
// held 5 before the call still holds 5 after it, so a caller must test the returned short before
// reading them. A method that gets a working body in another source file must lose its line here,
// because two definitions of one member function break the build.
short CPileAutomation::GetCalcCapacity(short&) { return NotBuilt(); }
short CPileAutomation::GetCalcSettlements(short&) { return NotBuilt(); }
short CPileAutomation::GetNumStages(short&) { return NotBuilt(); }
// The first short goes in by value and the second is the result, whereas GetNumStages has only a
// result. A caller that reads the count after -1 gets its own old value, so a loop bound taken
// from it would be meaningless.
short CPileAutomation::GetNumSoilProfiles(short, short&) { return NotBuilt(); }
short CPileAutomation::GetNumDrainedMaterials(short&) { return NotBuilt(); }
short CPileAutomation::GetNumUndrainedMaterials(short&) { return NotBuilt(); }
short CPileAutomation::GetNumGroundwaterProfiles(short, short&) { return NotBuilt(); }
// Getter and setter differ only in the last parameter, a reference here and a value in
// SetProfileGroundwater. The setter accepts a literal; the getter needs a real short variable,
// since a non-const reference binds neither to a temporary nor to an int.
short CPileAutomation::GetProfileGroundwater(short, short, short&) { return NotBuilt(); }
short CPileAutomation::SetProfileGroundwater(short, short, short) { return NotBuilt(); }
short CPileAutomation::GetNumLayers(short, short, short&) { return NotBuilt(); }
// Three shorts go in and four results of mixed types would come out. None of the four is touched,
// so a caller that reuses its variables in a loop over layers would see the previous values again
// unless it stops on the returned -1.
short CPileAutomation::GetLayer(short, short, short, short&, short&, double&, std::int32_t&) { return NotBuilt(); }
short CPileAutomation::SetLayer(short, short, short, short, short, double, std::int32_t) { return NotBuilt(); }
short CPileAutomation::GetNumCrossSections(short&) { return NotBuilt(); }
short CPileAutomation::GetPileType(short&) { return NotBuilt(); }
short CPileAutomation::SetPileType(short) { return NotBuilt(); }
short CPileAutomation::GetVaryingSection(short&) { return NotBuilt(); }
// From here to SetWebThickness each dimension has its own pair with a leading short and one
// double. A call carries a single dimension, so a shape with several needs several calls, each
// with its own return value to test.
short CPileAutomation::GetDiameter(short, double&) { return NotBuilt(); }
short CPileAutomation::SetDiameter(short, double) { return NotBuilt(); }
short CPileAutomation::GetShaftWallThickness(short, double&) { return NotBuilt(); }
short CPileAutomation::SetShaftWallThickness(short, double) { return NotBuilt(); }
short CPileAutomation::GetBaseWallThickness(short, double&) { return NotBuilt(); }
short CPileAutomation::SetBaseWallThickness(short, double) { return NotBuilt(); }
short CPileAutomation::GetSideWidth(short, double&) { return NotBuilt(); }
short CPileAutomation::SetSideWidth(short, double) { return NotBuilt(); }
short CPileAutomation::GetFlangeWidth(short, double&) { return NotBuilt(); }
short CPileAutomation::SetFlangeWidth(short, double) { return NotBuilt(); }
short CPileAutomation::GetWebDepth(short, double&) { return NotBuilt(); }
short CPileAutomation::SetWebDepth(short, double) { return NotBuilt(); }
short CPileAutomation::GetFlangeThickness(short, double&) { return NotBuilt(); }
short CPileAutomation::SetFlangeThickness(short, double) { return NotBuilt(); }
short CPileAutomation::GetWebThickness(short, double&) { return NotBuilt(); }
short CPileAutomation::SetWebThickness(short, double) { return NotBuilt(); }
// Unlike the dimensions above, the moduli take no leading short, so the signature has room for one
// value per automation object and not one per section.
short CPileAutomation::GetYoungsModulusCompression(double&) { return NotBuilt(); }
short CPileAutomation::SetYoungsModulusCompression(double) { return NotBuilt(); }
short CPileAutomation::GetYoungsModulusTension(double&) { return NotBuilt(); }
short CPileAutomation::SetYoungsModulusTension(double) { return NotBuilt(); }
short CPileAutomation::GetYoungsModulusDiffCompTens(short&) { return NotBuilt(); }
// Partner of GetYoungsModulusDiffCompTens, though the name has no "Diff". The name has to match
// the declaration in the class, so renaming it here alone would not compile.
short CPileAutomation::SetYoungsModulusCompTens(short) { return NotBuilt(); }
short CPileAutomation::GetCalcProf(short&) { return NotBuilt(); }
short CPileAutomation::SetCalcProf(short) { return NotBuilt(); }
short CPileAutomation::GetPileBaseDepth(double&) { return NotBuilt(); }
short CPileAutomation::SetPileBaseDepth(double) { return NotBuilt(); }
short CPileAutomation::GetRangeTop(double&) { return NotBuilt(); }
short CPileAutomation::SetRangeTop(double) { return NotBuilt(); }
short CPileAutomation::GetRangeBase(double&) { return NotBuilt(); }
short CPileAutomation::SetRangeBase(double) { return NotBuilt(); }
// The type travels as a plain short and not as an enum, so the compiler accepts whatever number a
// caller passes to the setter, and this body does not look at it.
short CPileAutomation::GetIncrementType(short&) { return NotBuilt(); }
short CPileAutomation::SetIncrementType(short) { return NotBuilt(); }
short CPileAutomation::GetNumberInc(short&) { return NotBuilt(); }
short CPileAutomation::SetNumberInc(short) { return NotBuilt(); }
short CPileAutomation::GetIncSize(double&) { return NotBuilt(); }
short CPileAutomation::SetIncSize(double) { return NotBuilt(); }
short CPileAutomation::GetPileTopPosition(double&) { return NotBuilt(); }
short CPileAutomation::SetPileTopPosition(double) { return NotBuilt(); }
short CPileAutomation::GetSettlementMethod(short&) { return NotBuilt(); }
short CPileAutomation::SetSettlementMethod(short) { return NotBuilt(); }
short CPileAutomation::GetSettlementIncrementType(short&) { return NotBuilt(); }
short CPileAutomation::SetSettlementIncrementType(short) { return NotBuilt(); }
short CPileAutomation::GetNumLoadInc(short&) { return NotBuilt(); }
short CPileAutomation::SetNumLoadInc(short) { return NotBuilt(); }
short CPileAutomation::GetNumPileElements(short&) { return NotBuilt(); }
short CPileAutomation::SetNumPileElements(short) { return NotBuilt(); }
short CPileAutomation::GetYoungsModulusBelowToe(double&) { return NotBuilt(); }
short CPileAutomation::SetYoungsModulusBelowToe(double) { return NotBuilt(); }
short CPileAutomation::GetYoungsModulusAboveToe(double&) { return NotBuilt(); }
short CPileAutomation::SetYoungsModulusAboveToe(double) { return NotBuilt(); }
short CPileAutomation::GetRigidBoundaryLevel(double&) { return NotBuilt(); }
short CPileAutomation::SetRigidBoundaryLevel(double) { return NotBuilt(); }
short CPileAutomation::GetPoissonRatioSoil(double&) { return NotBuilt(); }
short CPileAutomation::SetPoissonRatioSoil(double) { return NotBuilt(); }
// A yes-or-no choice also travels as a short. The signature cannot hold it to 0 and 1; a C++ true
// passed to the setter converts to 1.
short CPileAutomation::GetIncludeSoilAboveBase(short&) { return NotBuilt(); }
short CPileAutomation::SetIncludeSoilAboveBase(short) { return NotBuilt(); }
short CPileAutomation::GetOutputFreq(short&) { return NotBuilt(); }
short CPileAutomation::SetOutputFreq(short) { return NotBuilt(); }
short CPileAutomation::GetCalcMethod(short&) { return NotBuilt(); }
short CPileAutomation::SetCalcMethod(short) { return NotBuilt(); }
short CPileAutomation::GetDesignCode(short&) { return NotBuilt(); }
short CPileAutomation::SetDesignCode(short) { return NotBuilt(); }
short CPileAutomation::GetNumStaticLoads(short, short&) { return NotBuilt(); }
// Takes one short fewer than SetStaticLoad and GetStaticLoad, which need a second one to pick an
// existing load. No reference parameter hands anything back, so the return value is the caller's
// only answer.
short CPileAutomation::AddStaticLoad(short, double, double) { return NotBuilt(); }
short CPileAutomation::DeleteStaticLoad(short, short) { return NotBuilt(); }
short CPileAutomation::SetStaticLoad(short, short, double, double) { return NotBuilt(); }
short CPileAutomation::GetStaticLoad(short, short, double&, double&) { return NotBuilt(); }
// The string comes by value, so it is constructed before the body runs and destroyed after the
// call, even though nothing reads it. The named form carries three doubles against the two of
// AddStaticLoad.
short CPileAutomation::AddNamedStaticLoad(short, std::string, double, double, double) { return NotBuilt(); }
short CPileAutomation::SetNamedStaticLoad(short, short, std::string, double, double, double) { return NotBuilt(); }
// The string is left as it was, not emptied, so testing it for empty does not reveal a failed
// call; only the returned short does.
short CPileAutomation::GetNamedStaticLoad(short, short, std::string&, double&, double&, double&) { return NotBuilt(); }
short CPileAutomation::GetNumPileLengths(short&) { return NotBuilt(); }
short CPileAutomation::GetDatum(short&) { return NotBuilt(); }
short CPileAutomation::SetDatum(short) { return NotBuilt(); }
short CPileAutomation::SetNumCrossSections(short) { return NotBuilt(); }
// The number of doubles grows by two with each step: two steps take 3 and three steps take 5. The
// getters below list their references in the same number, after the same leading short.
short CPileAutomation::SetTwoStepSection(short, double, double, double) { return NotBuilt(); }
short CPileAutomation::SetThreeStepSection(short, double, double, double, double, double) { return NotBuilt(); }
short CPileAutomation::GetTwoStepSection(short, double&, double&, double&) { return NotBuilt(); }
short CPileAutomation::GetThreeStepSection(short, double&, double&, double&, double&, double&) { return NotBuilt(); }
short CPileAutomation::GetNumVaryingSections(short, short&) { return NotBuilt(); }
// From here to SetLEBTotal a material is addressed by the leading short and not by its name, so
// the string in the name pair is a value to read or change, not a key.
short CPileAutomation::GetUndrainedName(short, std::string&) { return NotBuilt(); }
short CPileAutomation::SetUndrainedName(short, std::string) { return NotBuilt(); }
short CPileAutomation::GetUndrainedUnitWeight(short, double&) { return NotBuilt(); }
short CPileAutomation::SetUndrainedUnitWeight(short, double) { return NotBuilt(); }
// Top and base values have separate pairs, so a range takes two calls, and the answer of one says
// nothing about the other.
short CPileAutomation::GetCuTop(short, double&) { return NotBuilt(); }
short CPileAutomation::SetCuTop(short, double) { return NotBuilt(); }
short CPileAutomation::GetCuBase(short, double&) { return NotBuilt(); }
short CPileAutomation::SetCuBase(short, double) { return NotBuilt(); }
short CPileAutomation::GetUndrainedSFMethod(short, short&) { return NotBuilt(); }
short CPileAutomation::SetUndrainedSFMethod(short, short) { return NotBuilt(); }
short CPileAutomation::GetAlpha(short, double&) { return NotBuilt(); }
short CPileAutomation::SetAlpha(short, double) { return NotBuilt(); }
short CPileAutomation::GetUndrainedQsTop(short, double&) { return NotBuilt(); }
short CPileAutomation::SetUndrainedQsTop(short, double) { return NotBuilt(); }
short CPileAutomation::GetUndrainedQsBase(short, double&) { return NotBuilt(); }
short CPileAutomation::SetUndrainedQsBase(short, double) { return NotBuilt(); }
short CPileAutomation::GetUndrainedLSFSpecified(short, short&) { return NotBuilt(); }
// Both parameters are shorts passed by value, so the compiler cannot catch a swap: (3, 1) and (1,
// 3) both compile. The value that goes with this switch has its own pair, in doubles.
short CPileAutomation::SetUndrainedLSFSpecified(short, short) { return NotBuilt(); }
short CPileAutomation::GetLSFTotal(short, double&) { return NotBuilt(); }
short CPileAutomation::SetLSFTotal(short, double) { return NotBuilt(); }
short CPileAutomation::GetUndrainedEBMethod(short, short&) { return NotBuilt(); }
short CPileAutomation::SetUndrainedEBMethod(short, short) { return NotBuilt(); }
short CPileAutomation::GetNc(short, double&) { return NotBuilt(); }
short CPileAutomation::SetNc(short, double) { return NotBuilt(); }
short CPileAutomation::GetUndrainedQbTop(short, double&) { return NotBuilt(); }
short CPileAutomation::SetUndrainedQbTop(short, double) { return NotBuilt(); }
short CPileAutomation::GetUndrainedQbBase(short, double&) { return NotBuilt(); }
short CPileAutomation::SetUndrainedQbBase(short, double) { return NotBuilt(); }
short CPileAutomation::GetLEBTotalSpecified(short, short&) { return NotBuilt(); }
short CPileAutomation::SetLEBTotalSpecified(short, short) { return NotBuilt(); }
short CPileAutomation::GetLEBTotal(short, double&) { return NotBuilt(); }
short CPileAutomation::SetLEBTotal(short, double) { return NotBuilt(); }
// Only a name is passed; the properties have setters of their own. The caller must not give a null
// char pointer, because building the std::string from it is undefined before this body is even
// reached.
short CPileAutomation::AddUndrainedMaterial(std::string) { return NotBuilt(); }
short CPileAutomation::DeleteUndrainedMaterial(short) { return NotBuilt(); }
// The drained methods follow the pattern of the undrained ones: a leading short, then one value or
// one reference. The two kinds have separate methods throughout, so nothing in a call's arguments
// says which kind a number belongs to.
short CPileAutomation::GetDrainedName(short, std::string&) { return NotBuilt(); }
short CPileAutomation::SetDrainedName(short, std::string) { return NotBuilt(); }
short CPileAutomation::GetDrainedUnitWeight(short, double&) { return NotBuilt(); }
short CPileAutomation::SetDrainedUnitWeight(short, double) { return NotBuilt(); }
short CPileAutomation::GetDrainedSFMethod(short, short&) { return NotBuilt(); }
short CPileAutomation::SetDrainedSFMethod(short, short) { return NotBuilt(); }
short CPileAutomation::GetBeta(short, double&) { return NotBuilt(); }
short CPileAutomation::SetBeta(short, double) { return NotBuilt(); }
short CPileAutomation::GetDelta(short, double&) { return NotBuilt(); }
short CPileAutomation::SetDelta(short, double) { return NotBuilt(); }
short CPileAutomation::GetK(short, double&) { return NotBuilt(); }
short CPileAutomation::SetK(short, double) { return NotBuilt(); }
short CPileAutomation::GetDrainedQsTop(short, double&) { return NotBuilt(); }
short CPileAutomation::SetDrainedQsTop(short, double) { return NotBuilt(); }
short CPileAutomation::GetDrainedQsBase(short, double&) { return NotBuilt(); }
short CPileAutomation::SetDrainedQsBase(short, double) { return NotBuilt(); }
// The switch and the value it concerns are separate pairs, a short here and a double in GetLSFEff,
// so reading both takes two calls and two tests of the answer.
short CPileAutomation::GetDrainedLSFSpecified(short, short&) { return NotBuilt(); }
short CPileAutomation::SetDrainedLSFSpecified(short, short) { return NotBuilt(); }
short CPileAutomation::GetLSFEff(short, double&) { return NotBuilt(); }
short CPileAutomation::SetLSFEff(short, double) { return NotBuilt(); }
short CPileAutomation::GetDrainedEBMethod(short, short&) { return NotBuilt(); }
short CPileAutomation::SetDrainedEBMethod(short, short) { return NotBuilt(); }
short CPileAutomation::GetNq(short, double&) { return NotBuilt(); }
short CPileAutomation::SetNq(short, double) { return NotBuilt(); }
short CPileAutomation::GetPhi(short, double&) { return NotBuilt(); }
short CPileAutomation::SetPhi(short, double) { return NotBuilt(); }
short CPileAutomation::GetPhiD(short, double&) { return NotBuilt(); }
short CPileAutomation::SetPhiD(short, double) { return NotBuilt(); }
short CPileAutomation::GetPhiCv(short, double&) { return NotBuilt(); }
short CPileAutomation::SetPhiCv(short, double) { return NotBuilt(); }
short CPileAutomation::GetId(short, double&) { return NotBuilt(); }
short CPileAutomation::SetId(short, double) { return NotBuilt(); }
short CPileAutomation::GetDrainedQbTop(short, double&) { return NotBuilt(); }
short CPileAutomation::SetDrainedQbTop(short, double) { return NotBuilt(); }
short CPileAutomation::GetDrainedQbBase(short, double&) { return NotBuilt(); }
short CPileAutomation::SetDrainedQbBase(short, double) { return NotBuilt(); }
short CPileAutomation::GetLEBEffSpecified(short, short&) { return NotBuilt(); }
short CPileAutomation::SetLEBEffSpecified(short, short) { return NotBuilt(); }
short CPileAutomation::GetLEBEff(short, double&) { return NotBuilt(); }
short CPileAutomation::SetLEBEff(short, double) { return NotBuilt(); }
// The curve is chosen by a short although the neighbouring properties are doubles; a double passed
// to the setter would lose its fraction, 1.9 arriving as 1.
short CPileAutomation::GetNqPhiCurve(short, short&) { return NotBuilt(); }
short CPileAutomation::SetNqPhiCurve(short, short) { return NotBuilt(); }
short CPileAutomation::AddDrainedMaterial(std::string) { return NotBuilt(); }
short CPileAutomation::DeleteDrainedMaterial(short) { return NotBuilt(); }
// Has a leading short before the name, which AddDrainedMaterial and AddUndrainedMaterial lack.
short CPileAutomation::AddSoilProfile(short, std::string) { return NotBuilt(); }
short CPileAutomation::DeleteSoilProfile(short, short) { return NotBuilt(); }
// The double stands third, before the two shorts and the 32-bit integer, so an argument list
// copied from SetLayer does not fit.
short CPileAutomation::AddLayer(short, short, double, short, short, std::int32_t) { return NotBuilt(); }
short CPileAutomation::DeleteLayer(short, short, short) { return NotBuilt(); }
// The wider the deletion, the fewer the shorts: three for a layer, two for a soil profile, one for
// all the profiles. The two calls below for all materials take none.
short CPileAutomation::DeleteAllSoilProfiles(short) { return NotBuilt(); }
short CPileAutomation::DeleteAllDrainedMaterials() { return NotBuilt(); }
short CPileAutomation::DeleteAllUndrainedMaterials() { return NotBuilt(); }
// The factor setters have no reading partner among these methods, so a caller that needs a factor
// again has to keep its own copy. This one and SetQbFactor take three shorts, the next two take
// two.
short CPileAutomation::SetQsFactor(short, short, short, double) { return NotBuilt(); }
short CPileAutomation::SetQbFactor(short, short, short, double) { return NotBuilt(); }
short CPileAutomation::SetNcFactor(short, short, double) { return NotBuilt(); }
short CPileAutomation::SetNqFactor(short, short, double) { return NotBuilt(); }
short CPileAutomation::AddGroundwaterProfile(short, std::string) { return NotBuilt(); }
short CPileAutomation::DeleteGroundwaterProfile(short, short) { return NotBuilt(); }
short CPileAutomation::GetNumWaterPoints(short, short, short&) { return NotBuilt(); }
short CPileAutomation::AddWaterPoint(short, short, double, double) { return NotBuilt(); }
short CPileAutomation::DeleteWaterPoint(short, short, short) { return NotBuilt(); }
// Passes both doubles of a point in one call, while reading them back is split between
// GetWaterPointLevel and GetWaterPointPressure.
short CPileAutomation::SetWaterPoint(short, short, short, double, double) { return NotBuilt(); }
// Two shorts address the unit weight and three address a water point, so the weight is held per
// profile and not per point.
short CPileAutomation::GetWaterUnitWeight(short, short, double&) { return NotBuilt(); }
short CPileAutomation::SetWaterUnitWeight(short, short, double) { return NotBuilt(); }
// Takes the same two shorts as DeleteGroundwaterProfile, so only the name tells emptying a profile
// from removing it; a mix-up compiles.
short CPileAutomation::ClearWaterPoints(short, short) { return NotBuilt(); }
short CPileAutomation::DeleteAllGroundwaterProfiles(short) { return NotBuilt(); }
short CPileAutomation::GetWaterPointLevel(short, short, short, double&) { return NotBuilt(); }
short CPileAutomation::GetWaterPointPressure(short, short, short, double&) { return NotBuilt(); }
// The last two pairs keep the material methods' shape, a leading short and one double, and leave
// the getter's reference unwritten in the same way.
short CPileAutomation::GetEd(short, double&) { return NotBuilt(); }
short CPileAutomation::SetEd(short, double) { return NotBuilt(); }
short CPileAutomation::GetKo(short, double&) { return NotBuilt(); }
short CPileAutomation::SetKo(short, double) { return NotBuilt(); }
