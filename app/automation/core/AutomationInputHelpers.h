// The model methods' shared parts: their frame, one lookup per kind of index, the pile-type gates and the value conversions.
#pragma once

#include "app/automation/core/AutomationObject.h"
#include "app/document/PileDoc.h"
#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// Every model method is one body run by ModelCall. A body first finds what it works on (each lookup
// throws CCallFault naming the index and its range), then checks and converts the values, and only
// then changes the model, so a call that fails changes nothing.
namespace Davo::AutomationModel {

// A call that cannot be carried out; its text is what LastError() tells the client.
class CCallFault : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message);
// The faults of Convert: a double no float holds, an integer no short holds.
[[noreturn]] void FailSinglePrecision(double value);
[[noreturn]] void FailShort(long long value);
[[noreturn]] void FailNotFinite(double value);
// A value within a range of the model's inputs: itself, else a fault naming what it is, the value
// and the range as the tables word it ("Enter a value from 0 to 100."). For a member kept in single
// precision (`single`) the value is taken within a float's rounding of a limit (HoldsStored), and
// the limits are named in the fewest figures single precision leaves them within, so that the
// limit a refusal names is taken.
double Within(double value, const Varnek::InputRanges::CValueRange& range, const char* what, bool single = false);
// The value of a switch the engine knows only within first..last: itself, else a fault naming what
// it is and the range, so that no value the analyses cannot mean reaches the model.
short InRange(short value, int first, int last, const char* what);
// A switch a check box sets: 0 (off) or 1 (on), refused otherwise, so that a switch read back is the
// value given. The same for a switch passed as a long (a layer's skin-friction flag).
short OnOff(short value, const char* what);
std::int32_t OnOff(std::int32_t value, const char* what);

// ---- Indices: each gives the 0-based position or throws "<what> <index> out of range <first>..<last>" ----

// Every index but a stage's (0-based like the model's, see Stage), 1-based.
std::size_t OneBased(short index, std::size_t count, const char* what);

template <class List>
auto& ItemAt(List& list, short index, const char* what)
{
    return list[OneBased(index, list.size(), what)];
}
template <class List>
void EraseAt(List& list, short index, const char* what)
{
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(OneBased(index, list.size(), what)));
}

CStageData& Stage(CPileData& model, short stage);
CSoilProfile& SoilProfile(CPileData& model, short stage, short profile);
PileGeoLayer& Layer(CPileData& model, short stage, short profile, short layer);
PileUndrainedMaterial& UndrainedMaterial(CPileData& model, short material);
PileDrainedMaterial& DrainedMaterial(CPileData& model, short material);
// Material type PileGeoLayer::UNDRAINED (1) or DRAINED (2); any other type is a fault.
PileBaseMaterial& Material(CPileData& model, short materialType, short material);
CPileCrossSectionDim& CrossSection(CPileData& model, short section);
PileGroundWater& Groundwater(CPileData& model, short stage, short gw);
PileGroundWater::Point& WaterPoint(PileGroundWater& water, short point);
CPileSoilInterfaceData& StaticLoad(CPileData& model, short stage, short load);
// The 0-based position of a set among the model's material factor sets.
int MaterialFactorSet(const CPileData& model, short set);

// ---- Pile-type gates: "not applicable to this pile type" when the pile is of another kind ----

enum class EPileKind {
    CIRCULAR, // solid or hollow, circular
    SQUARE,   // solid or hollow, square
    HOLLOW,   // circular or square
    SOLID,    // circular or square
    H_SECTION,
};
bool IsPileKind(const PileGeometry& pile, EPileKind kind);
void RequirePileKind(const PileGeometry& pile, EPileKind kind);

// ---- Values between the interface's types and the model's ----

// float members are widened to double on the way out and narrowed on the way in, where a value that
// no float holds (a finite value beyond its range, an infinity, NaN) is refused rather than stored
// as an infinity; ints go out as shorts only when they fit; flags go out as 1 or 0 and any non-zero
// value comes in as true. Any other pair converts as the language does.
template <class To, class From>
To Convert(const From& value)
{
    if constexpr (std::is_same_v<To, float> && std::is_same_v<From, double>) {
        if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
            FailSinglePrecision(value);
        return static_cast<float>(value);
    } else if constexpr (std::is_same_v<To, bool> && !std::is_same_v<From, bool>)
        return value != 0;
    else if constexpr (std::is_same_v<To, short> && std::is_same_v<From, bool>)
        return value ? short{1} : short{0};
    else if constexpr (std::is_same_v<To, short> && std::is_integral_v<From>) {
        if (!std::in_range<short>(value))
            FailShort(static_cast<long long>(value));
        return static_cast<short>(value);
    } else
        return static_cast<To>(value);
}

// A value a client gives: a number only when finite (no member stores NaN or an infinity, which
// every window refuses too); anything else as it is.
template <class T>
T Finite(T value)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            FailNotFinite(static_cast<double>(value));
    }
    return value;
}

// A value within its range converted to the member's type, and still within it as the member keeps
// it (HoldsStored): a float member would take a tiny size as 0, which its range refuses, while a
// bound itself rounds to the float of the bound.
template <class To>
To Narrowed(double value, const Varnek::InputRanges::CValueRange& range, const char* what)
{
    const To narrowed = Convert<To>(Within(value, range, what));
    if (!range.HoldsStored(static_cast<double>(narrowed)))
        Within(static_cast<double>(narrowed), range, what);
    return narrowed;
}

// The same for a range whose bounds come from other members kept as floats (a range's other
// lengths and its step): a value is taken within a float's rounding of a bound (HoldsStored), as the
// data check takes it, so that the value giving the bound back is not refused for that rounding;
// a refusal names the bounds of a float member in the figures single precision leaves them within
// (the longest length from a shortest kept as 12.3409996 m: "from 12.342 to 1012.341").
template <class To>
To NarrowedBetweenStored(double value, const Varnek::InputRanges::CValueRange& range, const char* what)
{
    // The value first, so that one no float holds is refused naming the range too.
    const auto refuseOutside = [&](double kept) {
        if (!range.HoldsStored(kept))
            Within(kept, range, what, std::is_same_v<To, float>); // refuses it, naming the value and the range
    };
    refuseOutside(Finite(value));
    const To narrowed = Convert<To>(value);
    refuseOutside(static_cast<double>(narrowed));
    return narrowed;
}

// ---- Bodies that read or write one member through the engine's accessors ----
// find(model) gives the object (and throws when it is not there); get and set are its accessors.

template <class Find, class Object, class Value, class Out>
auto Read(Find find, Value (Object::*get)() const, Out& out)
{
    return [find, get, &out](CPileData& model) { out = Convert<Out>((find(model).*get)()); };
}

template <class Find, class Object, class Arg, class In>
auto Write(Find find, void (Object::*set)(Arg), In in)
{
    return [find, set, in](CPileData& model) {
        auto& object = find(model);
        const auto value = Finite(Convert<std::remove_cvref_t<Arg>>(in));
        (object.*set)(value);
    };
}

// The same for a value that has a range: refused, naming the input, unless the range holds it.
template <class Find, class Object, class Arg>
auto Write(Find find, void (Object::*set)(Arg), double in, const Varnek::InputRanges::CValueRange& range,
           const char* what)
{
    return [find, set, in, range, what](CPileData& model) {
        auto& object = find(model);
        const auto value = Narrowed<std::remove_cvref_t<Arg>>(in, range, what);
        (object.*set)(value);
    };
}

// The same for a switch a check box sets: refused, naming it, unless 0 or 1.
template <class Find, class Object, class Arg>
auto WriteOnOff(Find find, void (Object::*set)(Arg), short in, const char* what)
{
    return [find, set, in, what](CPileData& model) {
        auto& object = find(model);
        (object.*set)(Convert<std::remove_cvref_t<Arg>>(OnOff(in, what)));
    };
}

// Whether a pile's range of lengths is stepped by an increment size: its size, shortest and longest
// length then each have a range from the other two, so that the range gives no more lengths than
// the analyses take (Varnek::InputRanges::kMaxLengths); divided into equal steps, the number of steps
// alone decides it (kLengthSteps).
inline bool IsSteppedBySize(const PileGeometry& pile) { return pile.GetIncType() == PileGeometry::INC_SIZE; }

// A member of a pile's range of lengths (its shortest or longest length, its increment size) as the
// float it is kept in: within its own range `own` and within `equalSteps` while the range is divided
// into equal steps, or within `bySize`, the range the two other members leave it, while it is stepped
// by an increment size; held to the two as one range (Intersection), which a refusal names, so that
// both limits it names are taken. Callers make the narrower ones from the other members as entered
// (MadeFromEntered).
inline float NarrowedRangeMember(const PileGeometry& pile, double value, const Varnek::InputRanges::CValueRange& own,
                                 const Varnek::InputRanges::CValueRange& equalSteps,
                                 const Varnek::InputRanges::CValueRange& bySize, const char* what)
{
    using Varnek::InputRanges::Intersection;
    return IsSteppedBySize(pile) ? NarrowedBetweenStored<float>(value, Intersection(own, bySize), what)
                                 : Narrowed<float>(value, Intersection(own, equalSteps), what);
}

// Finders of the objects the methods work on.
inline AnalysisOptions& Options(CPileData& model) { return model.m_AnalysisOptions; }
inline PileGeometry& Geometry(CPileData& model) { return model.m_PileGeometry; }
inline auto UndrainedAt(short material)
{
    return [material](CPileData& model) -> PileUndrainedMaterial& { return UndrainedMaterial(model, material); };
}
inline auto DrainedAt(short material)
{
    return [material](CPileData& model) -> PileDrainedMaterial& { return DrainedMaterial(model, material); };
}

} // namespace Davo::AutomationModel

template <class Body>
short CPileAutomation::ModelCall(Body&& body)
{
    if (!RequireDocument())
        return -1;
    try {
        CPileData& model = m_pDocument->m_PileData;
        if constexpr (std::is_void_v<std::invoke_result_t<Body&, CPileData&>>) {
            body(model);
            return 0;
        } else
            return body(model);
    } catch (const std::exception& error) {
        m_sLastError = error.what();
    } catch (...) {
        m_sLastError = "unknown exception";
    }
    return -1;
}

template <class Body>
short CPileAutomation::ModelChange(Body&& body)
{
    const short status = ModelCall(std::forward<Body>(body));
    if (status == 0 && m_pDocument &&
        std::find(m_ChangedDocuments.begin(), m_ChangedDocuments.end(), m_pDocument) == m_ChangedDocuments.end())
        m_ChangedDocuments.push_back(m_pDocument);
    return status;
}
