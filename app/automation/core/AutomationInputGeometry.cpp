// CPileAutomation: the pile's type, cross-sections, moduli and the lengths of the capacity profile.
#include "app/automation/core/AutomationInputHelpers.h"

#include "engine/model/LevelText.h"

#include <string>
#include <utility>
#include <vector>

using namespace Davo::AutomationModel;

namespace {

using Pairs = std::vector<std::pair<double, double>>;

// The client's pile types: 1 solid circular, 2 solid square, 3 hollow circular, 4 hollow square,
// 5 H-section.
constexpr short kHSectionType = 5;

// A section's dimension for a kind of pile; the solid pile's main dimension is its depth table.
using SectionGetter = float (CPileCrossSectionDim::*)() const;
using SectionSetter = void (CPileCrossSectionDim::*)(float);

// The first count (depth, value) pairs of a solid pile's section; fewer pairs held is a fault.
const Pairs& StepPairs(CPileData& model, short section, std::size_t count)
{
    // The type gate comes before the section lookup, so on a hollow pile a wrong section index is
    // still answered with the pile-type fault.
    RequirePileKind(Geometry(model), EPileKind::SOLID);
    const Pairs& pairs = CrossSection(model, section).m_VaryingCrossSections;
    // Callers index the pairs without a test of their own. GetThreeStepSection asks for 3, so a
    // section holding 2 is refused here instead of being read past its end.
    if (pairs.size() < count)
        Fail("cross-section " + std::to_string(section) + " holds " + std::to_string(pairs.size()) +
             " (depth, value) pairs, fewer than " + std::to_string(count));
    return pairs;
}

// A solid pile's section becomes the stepped table given (depths from the pile top, m).
void SetStepPairs(CPileData& model, short section, Pairs pairs)
{
    RequirePileKind(Geometry(model), EPileKind::SOLID);
    CPileCrossSectionDim& dimensions = CrossSection(model, section);
    // A section left marked as uniform would be taken by SetPileType as one still to be turned
    // into a table.
    dimensions.SetUniformSection(false);
    // The whole table is replaced, so no earlier step survives, however many there were.
    dimensions.m_VaryingCrossSections = std::move(pairs);
}

// The main dimension of a circular (diameter) or square (side width) pile: a hollow pile's own
// member, a solid pile's first pair.
auto ReadMainDimension(EPileKind kind, SectionGetter hollow, short section, double& value)
{
    // The settings are copied into the body, but the output is held by reference, so the body must
    // run while the caller's variable is alive; ModelCall runs it at once.
    return [=, &value](CPileData& model) {
        RequirePileKind(Geometry(model), kind);
        // The gate above refuses an H-section for both circular and square, so the else branch is
        // a solid pile. There the first pair is read, which in a stepped section is the dimension
        // at the pile top.
        if (IsPileKind(Geometry(model), EPileKind::HOLLOW))
            value = (CrossSection(model, section).*hollow)();
        else
            value = StepPairs(model, section, 1).front().second;
    };
}

auto WriteMainDimension(EPileKind kind, SectionSetter hollow, short section, double value, const char* what)
{
    return [=](CPileData& model) {
        RequirePileKind(Geometry(model), kind);
        // Checked and narrowed for a solid pile too, although its table keeps the double as given:
        // both kinds of pile then take the same values, and a refusal comes before any change.
        const float narrowed = Narrowed<float>(value, Varnek::InputRanges::kSectionDimension, what);
        // For a solid pile the table becomes the single pair (0, value), so setting the diameter
        // of a three-step section also drops its two lower steps.
        if (IsPileKind(Geometry(model), EPileKind::HOLLOW))
            (CrossSection(model, section).*hollow)(narrowed);
        else
            SetStepPairs(model, section, {{0.0, value}});
    };
}

// A dimension that only one kind of pile has.
auto ReadGated(EPileKind kind, SectionGetter get, short section, double& value)
{
    return [=, &value](CPileData& model) {
        RequirePileKind(Geometry(model), kind);
        value = (CrossSection(model, section).*get)();
    };
}

auto WriteGated(EPileKind kind, SectionSetter set, short section, double value, const char* what)
{
    return [=](CPileData& model) {
        RequirePileKind(Geometry(model), kind);
        // The section is found before the value is converted, and the setter runs last, so a wrong
        // index or value leaves the dimension as it was.
        CPileCrossSectionDim& dimensions = CrossSection(model, section);
        (dimensions.*set)(Narrowed<float>(value, Varnek::InputRanges::kSectionDimension, what));
    };
}

// The dimensions and step depths of a solid pile's stepped section, within their ranges.
double Dimension(double value, const char* what) { return Within(value, Varnek::InputRanges::kSectionDimension, what); }
double Depth(double value, const char* what) { return Within(value, Varnek::InputRanges::kStepDepth, what); }

// The single pile base depth applies while the capacity profile is off, the range while it is on.
auto LengthMember(bool profileOn)
{
    // The return type has to be spelled out: a deduced one would drop the reference, and Write
    // would then set the length on a copy of the geometry.
    return [profileOn](CPileData& model) -> PileGeometry& {
        PileGeometry& pile = Geometry(model);
        // The switch is compared as a flag, so any non-zero value counts as on. With the profile
        // on and profileOn false the two differ, and the call is refused with the second text.
        if ((pile.GetCalcProf() != 0) != profileOn)
            Fail(profileOn ? "the range of lengths applies only while the capacity profile is on"
                           : "the pile base depth applies only while the capacity profile is off");
        return pile;
    };
}

} // namespace

// ---- Pile type and cross-sections ----

short CPileAutomation::GetNumCrossSections(short& count)
{
    // A number of sections above 32767 fits no short; Convert then throws before count is
    // assigned.
    return ModelCall([&](CPileData& model) { count = Convert<short>(Geometry(model).GetPileDimArray().size()); });
}

short CPileAutomation::SetNumCrossSections(short count)
{
    // ModelChange records the document as changed only when the body ends without a fault, so a
    // refused count leaves no such mark.
    return ModelChange([&](CPileData& model) {
        if (count < 1)
            Fail("number of cross-sections " + std::to_string(count) + " must be at least 1");
        // New sections are made as the pile properties' grids make them: whole at once.
        PileGeometry& pile = Geometry(model);
        // Sections already there keep their values: going from 3 to 5 adds two new ones after the
        // third, while going from 3 to 2 drops the third with its dimensions.
        pile.GetPileDimArray().resize(static_cast<std::size_t>(count),
                                      PileGeometry::NewCrossSection(pile.GetSolid(), pile.GetCircular()));
    });
}

short CPileAutomation::GetPileType(short& pileType)
{
    return ModelCall([&](CPileData& model) {
        const PileGeometry& pile = Geometry(model);
        // The H-section is singled out first because its circular flag says nothing about its
        // shape. The others start from 1 when solid or 3 when hollow, plus 1 when not circular: a
        // hollow square pile gives 3 + 1 = 4.
        if (IsPileKind(pile, EPileKind::H_SECTION))
            pileType = kHSectionType;
        else
            pileType =
                static_cast<short>((IsPileKind(pile, EPileKind::SOLID) ? 1 : 3) + (pile.GetCircular() != 0 ? 0 : 1));
    });
}

short CPileAutomation::SetPileType(short pileType)
{
    return ModelChange([&](CPileData& model) {
        PileGeometry& pile = Geometry(model);
        // InRange throws for a type outside 1..5 before either flag is touched, and otherwise
        // hands the type back for the comparison.
        if (InRange(pileType, 1, kHSectionType, "pile type") == kHSectionType) {
            // The circular flag keeps its old value here, which does no harm to the type gates:
            // IsPileKind leaves it out of account for an H-section.
            pile.SetSolid(2);
            return;
        }
        // Types 1 and 2 are solid, 3 and 4 hollow, and the odd ones circular: type 3 sets solid to
        // 0 and circular to 1, type 2 sets them to 1 and 0.
        pile.SetSolid(pileType <= 2 ? 1 : 0);
        pile.SetCircular(pileType % 2 == 1 ? 1 : 0);
        // A solid pile holds each section as its table: a uniform one becomes its table at once, as
        // a saved model's opening would make it.
        if (pile.GetSolid() == 1)
            for (CPileCrossSectionDim& section : pile.GetPileDimArray())
                if (section.IsUniformSection())
                    section.MakeTableOfOneSize(pile.GetCircular() != 0);
    });
}

short CPileAutomation::GetVaryingSection(short& varying)
{
    return ModelCall([&](CPileData& model) {
        const PileGeometry& pile = Geometry(model);
        const auto& sections = pile.GetPileDimArray();
        // Only the first cross-section decides. A hollow pile, an H-section or an empty list
        // answers 0 rather than a fault, and the empty test must stand before front(), which needs
        // an element.
        varying =
            IsPileKind(pile, EPileKind::SOLID) && !sections.empty() && sections.front().NumVaryingCrossSections() > 1
                ? 1
                : 0;
    });
}

short CPileAutomation::GetNumVaryingSections(short section, short& count)
{
    return ModelCall([&](CPileData& model) {
        // Unlike GetVaryingSection, this refuses a pile that is not solid, so a client that does
        // not know the type should ask for it first.
        RequirePileKind(Geometry(model), EPileKind::SOLID);
        count = Convert<short>(CrossSection(model, section).NumVaryingCrossSections());
    });
}

short CPileAutomation::GetDiameter(short section, double& value)
{
    // The member getter given here serves a hollow pile only; for a solid one ReadMainDimension
    // goes to the table of pairs instead.
    return ModelCall(ReadMainDimension(EPileKind::CIRCULAR, &CPileCrossSectionDim::GetShaftDia, section, value));
}

short CPileAutomation::SetDiameter(short section, double value)
{
    return ModelChange(
        WriteMainDimension(EPileKind::CIRCULAR, &CPileCrossSectionDim::SetShaftDia, section, value, "diameter"));
}

short CPileAutomation::GetSideWidth(short section, double& value)
{
    return ModelCall(ReadMainDimension(EPileKind::SQUARE, &CPileCrossSectionDim::GetSideWidth, section, value));
}

short CPileAutomation::SetSideWidth(short section, double value)
{
    return ModelChange(
        WriteMainDimension(EPileKind::SQUARE, &CPileCrossSectionDim::SetSideWidth, section, value, "side width"));
}

short CPileAutomation::GetShaftWallThickness(short section, double& value)
{
    // HOLLOW covers circular and square piles alike, so the wall thicknesses do not depend on the
    // circular flag.
    return ModelCall(ReadGated(EPileKind::HOLLOW, &CPileCrossSectionDim::GetShaftWallThickness, section, value));
}

short CPileAutomation::SetShaftWallThickness(short section, double value)
{
    return ModelChange(WriteGated(EPileKind::HOLLOW, &CPileCrossSectionDim::SetShaftWallThickness, section, value,
                                  "shaft wall thickness"));
}

short CPileAutomation::GetBaseWallThickness(short section, double& value)
{
    return ModelCall(ReadGated(EPileKind::HOLLOW, &CPileCrossSectionDim::GetBaseWallThickness, section, value));
}

short CPileAutomation::SetBaseWallThickness(short section, double value)
{
    return ModelChange(WriteGated(EPileKind::HOLLOW, &CPileCrossSectionDim::SetBaseWallThickness, section, value,
                                  "base wall thickness"));
}

short CPileAutomation::GetFlangeWidth(short section, double& value)
{
    return ModelCall(ReadGated(EPileKind::H_SECTION, &CPileCrossSectionDim::GetFlangeWidth, section, value));
}

short CPileAutomation::SetFlangeWidth(short section, double value)
{
    return ModelChange(
        WriteGated(EPileKind::H_SECTION, &CPileCrossSectionDim::SetFlangeWidth, section, value, "flange width"));
}

short CPileAutomation::GetWebDepth(short section, double& value)
{
    return ModelCall(ReadGated(EPileKind::H_SECTION, &CPileCrossSectionDim::GetWebDepth, section, value));
}

short CPileAutomation::SetWebDepth(short section, double value)
{
    return ModelChange(
        WriteGated(EPileKind::H_SECTION, &CPileCrossSectionDim::SetWebDepth, section, value, "web depth"));
}

short CPileAutomation::GetFlangeThickness(short section, double& value)
{
    return ModelCall(ReadGated(EPileKind::H_SECTION, &CPileCrossSectionDim::GetFlangeThickness, section, value));
}

short CPileAutomation::SetFlangeThickness(short section, double value)
{
    return ModelChange(WriteGated(EPileKind::H_SECTION, &CPileCrossSectionDim::SetFlangeThickness, section, value,
                                  "flange thickness"));
}

short CPileAutomation::GetWebThickness(short section, double& value)
{
    return ModelCall(ReadGated(EPileKind::H_SECTION, &CPileCrossSectionDim::GetWebThickness, section, value));
}

short CPileAutomation::SetWebThickness(short section, double value)
{
    return ModelChange(
        WriteGated(EPileKind::H_SECTION, &CPileCrossSectionDim::SetWebThickness, section, value, "web thickness"));
}

short CPileAutomation::SetTwoStepSection(short section, double d1, double z2, double d2)
{
    // The values are checked while the table is being built, before SetStepPairs is entered. A
    // value out of range is therefore reported ahead of a wrong pile type or section index, and
    // nothing has changed by then.
    return ModelChange([&](CPileData& model) {
        SetStepPairs(model, section,
                     {{0.0, Dimension(d1, "dimension 1")}, {Depth(z2, "depth 2"), Dimension(d2, "dimension 2")}});
    });
}

short CPileAutomation::SetThreeStepSection(short section, double d1, double z2, double d2, double z3, double d3)
{
    return ModelChange([&](CPileData& model) {
        // Depth 2 has to pass its own check first, because the range of depth 3 is made from it.
        const double depth2 = Depth(z2, "depth 2");
        // The third step lies lower than the second, as the stepped grid holds it: one range, which a
        // refusal names.
        namespace Ranges = Varnek::InputRanges;
        // With the second step at 5 m, a third step at 4 m is refused even though 4 m may be a
        // valid step depth by itself.
        const double depth3 =
            Within(z3, Ranges::Intersection(Ranges::kStepDepth, Ranges::StepDepthBelow(depth2)), "depth 3");
        SetStepPairs(model, section,
                     {{0.0, Dimension(d1, "dimension 1")},
                      {depth2, Dimension(d2, "dimension 2")},
                      {depth3, Dimension(d3, "dimension 3")}});
    });
}

short CPileAutomation::GetTwoStepSection(short section, double& d1, double& z2, double& d2)
{
    return ModelCall([&](CPileData& model) {
        // A section with more than two pairs is accepted and answers with its first two. The depth
        // of the first pair is not handed out; the setters here write it as 0, the pile top.
        const Pairs& pairs = StepPairs(model, section, 2);
        d1 = pairs[0].second;
        z2 = pairs[1].first;
        d2 = pairs[1].second;
    });
}

short CPileAutomation::GetThreeStepSection(short section, double& d1, double& z2, double& d2, double& z3, double& d3)
{
    return ModelCall([&](CPileData& model) {
        // The pair count is settled before the first output is assigned, so a refused call leaves
        // all five of the caller's variables untouched.
        const Pairs& pairs = StepPairs(model, section, 3);
        d1 = pairs[0].second;
        z2 = pairs[1].first;
        d2 = pairs[1].second;
        z3 = pairs[2].first;
        d3 = pairs[2].second;
    });
}

// ---- Pile moduli ----

short CPileAutomation::GetYoungsModulusCompression(double& value)
{
    // Geometry is passed as the finder, which Read's body calls with the model once ModelCall has
    // made sure of a document.
    return ModelCall(Read(Geometry, &PileGeometry::GetYoungsModulus_Compression, value));
}

short CPileAutomation::SetYoungsModulusCompression(double value)
{
    // The range is applied twice, to the value given and to the value as converted for the member,
    // so rounding cannot carry it out of the range unnoticed.
    return ModelChange(Write(Geometry, &PileGeometry::SetYoungsModulus_Compression, value,
                             Varnek::InputRanges::kPileModulus, "Young's modulus in compression"));
}

short CPileAutomation::GetYoungsModulusTension(double& value)
{
    return ModelCall(Read(Geometry, &PileGeometry::GetYoungsModulus_Tension, value));
}

short CPileAutomation::SetYoungsModulusTension(double value)
{
    // The tension modulus is taken whatever the different moduli switch holds; the setters do not
    // look at it, so the client may call them in either order.
    return ModelChange(Write(Geometry, &PileGeometry::SetYoungsModulus_Tension, value,
                             Varnek::InputRanges::kPileModulus, "Young's modulus in tension"));
}

short CPileAutomation::GetYoungsModulusDiffCompTens(short& value)
{
    return ModelCall(Read(Geometry, &PileGeometry::IsYoungsModulusDiffCompTens, value));
}

short CPileAutomation::SetYoungsModulusCompTens(short value)
{
    return ModelChange(WriteOnOff(Geometry, &PileGeometry::SetYoungsModulusCompTens, value, "different moduli switch"));
}

// ---- Lengths ----

short CPileAutomation::GetCalcProf(short& value)
{
    return ModelCall(Read(Geometry, &PileGeometry::GetCalcProf, value));
}

short CPileAutomation::SetCalcProf(short value)
{
    // This switch decides which lengths can be reached: after 1, the range of lengths can be read
    // and set and the pile base depth is refused; after 0, the other way round. A client has to
    // set it before the lengths.
    return ModelChange(WriteOnOff(Geometry, &PileGeometry::SetCalcProf, value, "capacity profile switch"));
}

short CPileAutomation::GetPileBaseDepth(double& value)
{
    return ModelCall(Read(LengthMember(false), &PileGeometry::GetPileBaseDepth, value));
}

short CPileAutomation::SetPileBaseDepth(double value)
{
    return ModelChange(Write(LengthMember(false), &PileGeometry::SetPileBaseDepth, value,
                             Varnek::InputRanges::kPileLength, "pile base depth"));
}

short CPileAutomation::GetRangeTop(double& value)
{
    return ModelCall(Read(LengthMember(true), &PileGeometry::GetRangeTop, value));
}

short CPileAutomation::SetRangeTop(double value)
{
    // Stepped by an increment size, the shortest length lies no further below the longest than the
    // most lengths a range gives.
    return ModelChange([value](CPileData& model) {
        namespace Ranges = Varnek::InputRanges;
        // The gate runs first, so with the profile off the call fails before the other two members
        // are read.
        PileGeometry& pile = LengthMember(true)(model);
        const double base = Varnek::AsEntered(pile.GetRangeBase());
        const double increment = Varnek::AsEntered(pile.GetIncSize());
        // The pile length range stands for both the own range and the equal-steps range, so with
        // equal steps nothing further limits the shortest length. The range made from the longest
        // length and the increment counts only when stepping by size.
        pile.SetRangeTop(NarrowedRangeMember(pile, value, Ranges::kPileLength, Ranges::kPileLength,
                                             Ranges::MadeFromEntered(Ranges::ShortestLengthRange(base, increment)),
                                             "shortest pile length"));
    });
}

short CPileAutomation::GetRangeBase(double& value)
{
    return ModelCall(Read(LengthMember(true), &PileGeometry::GetRangeBase, value));
}

short CPileAutomation::SetRangeBase(double value)
{
    // The longest length within its own range and within the span the length page allows beyond
    // the shortest; stepped by an increment size, no further than the most lengths a range gives.
    return ModelChange([value](CPileData& model) {
        namespace Ranges = Varnek::InputRanges;
        PileGeometry& pile = LengthMember(true)(model);
        const double top = Varnek::AsEntered(pile.GetRangeTop());
        const double increment = Varnek::AsEntered(pile.GetIncSize());
        // The limit comes from the shortest length held at this moment, so the order of calls
        // matters: to move a range of 10 to 20 m to 2 to 5 m, the shortest goes first, since a
        // longest of 5 m is refused while the shortest is still 10 m.
        pile.SetRangeBase(NarrowedRangeMember(
            pile, value, Ranges::kPileLength, Ranges::MadeFromEntered(Ranges::LongestLengthRange(top)),
            Ranges::MadeFromEntered(Ranges::LongestLengthRange(top, increment)), "longest pile length"));
    });
}

short CPileAutomation::GetNumPileLengths(short& count)
{
    // The lengths the results are stored by, so that length k of the result methods is entry k - 1.
    return ModelCall([&](CPileData& model) {
        // There is no gate on the capacity profile switch here, so the count can be asked for
        // whether the profile is on or off.
        std::vector<double> lengths;
        model.GetLengthsArray(lengths);
        count = Convert<short>(lengths.size());
    });
}
