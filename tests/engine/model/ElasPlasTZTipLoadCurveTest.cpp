// Tests of the parametric load-transfer curves: defaults, stored forms, old versions and copies.
#include "engine/model/ElasPlasTZTipLoadCurve.h"

#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

using PileTest::PositionalRecord;
using Tarko::FileIO::CDataFile;

// A record of each kind with every parameter away from its default.
template <class T>
T Sample()
{
    // The quotes and the line break in the name make both stored forms prove that they preserve
    // such characters. The editable flag is false because a new record has true, so a lost flag
    // shows.
    T curve(false, "Curve \"A\"\nsecond line");
    curve.m_YoungsModulus = 2.5e7;
    curve.m_YoungsModulusGradient = 1.25e5;
    curve.m_PoissonsRatio = 0.35;
    // The requires test depends on T, so a branch for a member the kind lacks is dropped at
    // compile time and one builder serves the seven kinds. A member renamed in a kind makes its
    // test false without an error, and the sample then keeps that default, so rename it here too.
    if constexpr (requires { curve.m_ShaftBoundaryRadius; })
        curve.m_ShaftBoundaryRadius = 12.5;
    if constexpr (requires { curve.m_BaseCurveCoefficient; })
        curve.m_BaseCurveCoefficient = 0.85;
    if constexpr (requires { curve.m_Rf; }) {
        curve.m_Rf = 0.9;
        curve.m_Ru = 0.8;
        curve.m_Rr = 0.7;
        curve.m_Degradation = 0.6;
    }
    if constexpr (requires { curve.m_Xi; }) {
        curve.m_Xi = 0.45;
        curve.m_WPeak = 0.012;
    }
    if constexpr (requires { curve.m_XiSoft; }) {
        curve.m_XiSoft = 0.75;
        curve.m_WRes = 0.2;
        curve.m_Eta = 1.5;
    }
    return curve;
}

// The fixture holds no state; it exists so that the typed tests have a class template to
// instantiate for each kind.
template <class T>
class ParametricCurveTest : public ::testing::Test
{
};

using ParametricCurves = ::testing::Types<CElasPlasTZTipLoadCurve, CElasPlasTZCurve, CElasPlasTipLoadCurve,
                                          CChinPoulosTZCurve, CChinPoulosTipLoadCurve, CLogTZCurve, CLogTipLoadCurve>;
// Each typed test below runs once for each type in the list, so a new kind is covered by adding it
// there. It must have the constructor from a flag and a name, and its own parameters need a branch
// in Sample.
TYPED_TEST_SUITE(ParametricCurveTest, ParametricCurves);

TYPED_TEST(ParametricCurveTest, RoundTripsInBothForms)
{
    const TypeParam sample = Sample<TypeParam>();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample) << trip.m_Bytes;
    EXPECT_FALSE(trip.m_Positional.GetEditable());

    // The keyed form carries no editable flag: the record read keeps its own (a new one's true).
    TypeParam keyedExpected = sample;
    // The sample's flag is false but the keyed record is read into a new one, so only the flag has
    // to be changed before the whole records can be compared.
    keyedExpected.SetEditable(true);
    EXPECT_EQ(trip.m_Keyed, keyedExpected) << trip.m_Json;
    // The search covers the whole text, names included, so the sample's name must not contain
    // "Value" either.
    EXPECT_EQ(trip.m_Json.find("Value"), std::string::npos) << "no version or flag in the keyed form\n" << trip.m_Json;
    EXPECT_NE(trip.m_Json.find("\"YoungsModulus\""), std::string::npos) << trip.m_Json;
}

TYPED_TEST(ParametricCurveTest, CloneKeepsKindAndParameters)
{
    const TypeParam sample = Sample<TypeParam>();
    // Cloning through a base reference shows that the call reaches the kind's own Clone; a copy
    // made as the base would lose the derived parameters.
    const CElasPlasTZTipLoadCurve& asBase = sample;
    const std::unique_ptr<CElasPlasTZTipLoadCurve> clone(asBase.Clone());
    const CElasPlasTZTipLoadCurve& cloned = *clone;
    // typeid applied to a reference of a polymorphic class gives the type of the object itself, so
    // this fails if the clone is only a base. The assertion stops the test before the dynamic_cast
    // below, which would throw on a wrong type.
    ASSERT_EQ(typeid(cloned), typeid(TypeParam));
    EXPECT_EQ(dynamic_cast<const TypeParam&>(*clone), sample);
    EXPECT_EQ(clone->Name(), sample.Name());
    EXPECT_FALSE(clone->GetEditable());
}

TYPED_TEST(ParametricCurveTest, EmptyRestoresOnlyTheClassOwnParameters)
{
    TypeParam curve = Sample<TypeParam>();
    curve.Empty();
    // A new record with the same name and flag supplies the defaults of the class's own
    // parameters.
    TypeParam expected(false, curve.Name());
    // The base's parameters are left to the base's own Empty.
    expected.m_YoungsModulus = curve.m_YoungsModulus.Get();
    // The base values are taken from the emptied curve, not from the sample, so the comparison
    // judges the class's own parameters alone. It therefore holds for the base kind as well, whose
    // Empty resets these three.
    expected.m_YoungsModulusGradient = curve.m_YoungsModulusGradient.Get();
    expected.m_PoissonsRatio = curve.m_PoissonsRatio.Get();
    EXPECT_EQ(curve, expected);
    // The qualified call bypasses virtual dispatch and runs the base's Empty on the derived
    // object. After both calls the curve equals a new one with the same name and flag, so neither
    // call touches those two.
    curve.CElasPlasTZTipLoadCurve::Empty();
    EXPECT_EQ(curve, TypeParam(false, curve.Name()));
}

TYPED_TEST(ParametricCurveTest, KeyedRecordWithoutNameReadsWithEmptyName)
{
    // Absent members are treated differently: a missing name becomes empty instead of staying
    // "Before", while the missing flag leaves the false set by the constructor.
    const CDataFile in = CDataFile::ParseJson(R"({"YoungsModulus": 3e6})");
    TypeParam curve(false, "Before");
    curve.Read(in);
    EXPECT_EQ(curve.Name(), "");
    EXPECT_EQ(curve.m_YoungsModulus.Get(), 3e6);
    EXPECT_EQ(curve.m_PoissonsRatio.Get(), 0.3);
    EXPECT_FALSE(curve.GetEditable());
}

TEST(ElasPlasTZCurveTest, DefaultsAndNamesOfEachKind)
{
    struct Case
    {
        std::string name;
        std::string expected;
    };
    // The names are held as std::string copies because the temporary curves are gone before the
    // loop runs.
    const Case cases[] = {
        {CElasPlasTZTipLoadCurve().Name(), "Elas-Plas #"},
        {CElasPlasTZCurve().Name(), "Elas-Plas t-z #"},
        {CElasPlasTipLoadCurve().Name(), "Elas-Plas Tip Load #"},
        {CChinPoulosTZCurve().Name(), "Chin & Poulos t-z #"},
        {CChinPoulosTipLoadCurve().Name(), "Chin & Poulos Tip Load #"},
        {CLogTZCurve().Name(), "Logarithmic t-z #"},
        {CLogTipLoadCurve().Name(), "Logarithmic Tip Load #"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, c.expected);

    const CLogTZCurve log;
    EXPECT_TRUE(log.GetEditable());
    EXPECT_EQ(log.m_YoungsModulus.Get(), 0.0);
    EXPECT_EQ(log.m_PoissonsRatio.Get(), 0.3);
    EXPECT_EQ(log.m_ShaftBoundaryRadius.Get(), 10.0);
    EXPECT_EQ(log.m_Xi.Get(), 0.5);
    EXPECT_EQ(log.m_WPeak.Get(), 0.025);
    EXPECT_EQ(log.m_XiSoft.Get(), 0.8);
    EXPECT_EQ(log.m_WRes.Get(), 0.1);
    EXPECT_EQ(log.m_Eta.Get(), 1.0);
    EXPECT_EQ(log.m_WPeak.GetDimension(), Tarko::DIMENSION_DISPLACEMENT);
    EXPECT_EQ(log.m_YoungsModulusGradient.GetDimension(), 134);
    EXPECT_FALSE(CChinPoulosTipLoadCurve(false).GetEditable());
}

TEST(ElasPlasTZCurveTest, DefaultPositionalFieldsAndReadBack)
{
    CDataFile file = CDataFile::CreatePositional();
    const CElasPlasTZCurve curve;
    curve.Write(file);
    // The base part comes first: its version 3, the name, the editable flag as 1, the two moduli
    // and Poisson's ratio. The derived part follows with its own version, 2, and the boundary
    // radius. The two versions are independent, so a change to either class's fields moves only
    // that class's number.
    const std::string expected = PositionalRecord()
                                     .Int(3)
                                     .String("Elas-Plas t-z #")
                                     .Int(1)
                                     .Double(0.0)
                                     .Double(0.0)
                                     .Double(0.3)
                                     .Int(2)
                                     .Double(10.0)
                                     .Bytes();
    EXPECT_EQ(file.Bytes(), expected);

    const CDataFile in = CDataFile::OpenPositional(file.Bytes());
    const CElasPlasTZCurve read(in);
    EXPECT_EQ(read, curve);
    // Nothing left over shows that the reading constructor consumed the derived part as well as
    // the base part.
    EXPECT_EQ(in.File()->Remaining(), 0u);
}

TEST(ElasPlasTZCurveTest, OlderVersionsKeepDefaultsOfLaterFields)
{
    {
        SCOPED_TRACE("base version 1: no Poisson's ratio");
        std::size_t leftover = 99;
        // The Int(2) after the gradient is already the derived version. A reader that expected a
        // Poisson's ratio there would run out of step with the rest, so the base version must be
        // checked before that field is read. The versions that count are those inside the record,
        // not the 0 given to ReadAs.
        const auto read = PositionalRecord()
                              .Int(1)
                              .String("Old")
                              .Int(0)
                              .Double(4e6)
                              .Double(2e3)
                              .Int(2)
                              .Double(8.0)
                              .ReadAs<CElasPlasTZCurve>(0, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_EQ(read.Name(), "Old");
        EXPECT_FALSE(read.GetEditable());
        EXPECT_EQ(read.m_YoungsModulus.Get(), 4e6);
        EXPECT_EQ(read.m_YoungsModulusGradient.Get(), 2e3);
        EXPECT_EQ(read.m_PoissonsRatio.Get(), 0.3);
        EXPECT_EQ(read.m_ShaftBoundaryRadius.Get(), 8.0);
    }
    {
        SCOPED_TRACE("derived version 1: no boundary radius");
        std::size_t leftover = 99;
        // The base at version 2 does hold Poisson's ratio, here 0.2. The record ends with the
        // derived version 1, so the radius must come from the default, 10.0.
        const auto read = PositionalRecord()
                              .Int(2)
                              .String("t-z")
                              .Int(1)
                              .Double(1)
                              .Double(2)
                              .Double(0.2)
                              .Int(1)
                              .ReadAs<CElasPlasTZCurve>(0, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_TRUE(read.GetEditable());
        EXPECT_EQ(read.m_PoissonsRatio.Get(), 0.2);
        EXPECT_EQ(read.m_ShaftBoundaryRadius.Get(), 10.0);
    }
    {
        SCOPED_TRACE("tip load version 1: no base curve coefficient");
        std::size_t leftover = 99;
        const auto read = PositionalRecord()
                              .Int(3)
                              .String("tip")
                              .Int(1)
                              .Double(1)
                              .Double(2)
                              .Double(0.2)
                              .Int(1)
                              .ReadAs<CElasPlasTipLoadCurve>(0, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_EQ(read.m_BaseCurveCoefficient.Get(), 1.0);
    }
    {
        SCOPED_TRACE("Chin & Poulos t-z version 1: constants but no boundary radius");
        std::size_t leftover = 99;
        // The four fitting constants follow the derived version directly. Checking the first, 0.9,
        // and the last, 0.6, shows that the run was read from its right start to its right end.
        const auto read = PositionalRecord()
                              .Int(3)
                              .String("cp")
                              .Int(1)
                              .Double(1)
                              .Double(2)
                              .Double(0.2)
                              .Int(1)
                              .Double(0.9)
                              .Double(0.8)
                              .Double(0.7)
                              .Double(0.6)
                              .ReadAs<CChinPoulosTZCurve>(0, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_EQ(read.m_Rf.Get(), 0.9);
        EXPECT_EQ(read.m_Degradation.Get(), 0.6);
        EXPECT_EQ(read.m_ShaftBoundaryRadius.Get(), 10.0);
    }
}

TEST(ElasPlasTZCurveTest, NewerVersionsThrowReadError)
{
    struct Case
    {
        const char* note;
        PositionalRecord record;
    };
    // Each case raises one version by one past the newest, base 3 to 4 or derived 2 to 3, and
    // leaves the other fields complete, so the version is the cause of the error and not a short
    // record. The chained calls return a reference to a temporary record, and std::move takes over
    // its contents before it ends.
    Case cases[] = {
        {"base version 4",
         std::move(PositionalRecord().Int(4).String("x").Int(1).Double(0).Double(0).Double(0.3).Int(2).Double(10))},
        {"derived version 3",
         std::move(PositionalRecord().Int(3).String("x").Int(1).Double(0).Double(0).Double(0.3).Int(3).Double(10))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        try {
            c.record.ReadAs<CElasPlasTZCurve>(0);
            FAIL() << "no exception";
        } catch (const std::runtime_error& error) {
            // Only the runtime error is caught, and its text is compared too, since a short or
            // generic message is all that a caller gets to tell the cause.
            EXPECT_STREQ(error.what(), "read error");
        }
    }
}

TEST(ElasPlasTZCurveTest, KeyedReadOfOneKindThroughTheBase)
{
    // The list reader holds a kind through its own type; a read through a base reference still
    // reads the kind's parameters.
    const CDataFile in =
        CDataFile::ParseJson(R"({"TableName": "Keyed", "ShaftBoundaryRadius": 4.5, "HyperbolicFittingConstant": 0.5})");
    // Neither key of the derived class is known to the base, so 4.5 and 0.5 arrive only if Read
    // dispatches to the kind. The constant not in the record, m_Ru, stays at its default of 1.0.
    CChinPoulosTZCurve curve;
    CElasPlasTZTipLoadCurve& asBase = curve;
    asBase.Read(in);
    EXPECT_EQ(curve.Name(), "Keyed");
    EXPECT_EQ(curve.m_ShaftBoundaryRadius.Get(), 4.5);
    EXPECT_EQ(curve.m_Rf.Get(), 0.5);
    EXPECT_EQ(curve.m_Ru.Get(), 1.0);
}

} // namespace
