// Tests of the empirical load-transfer curves (Vijayvergiya and API 1993): stored forms, keywords, copies.
#include "engine/model/EmpiricalCurve.h"

#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

using PileTest::PositionalRecord;
using Tarko::FileIO::CDataFile;

// Tests two empirical curve records, one with a displacement only and one that adds a material and
// a ratio. The two sample builders give non-default values that the round-trip, emptying and clone
// tests compare against. The kinds differ in the keyed form: the first stores its editable flag
// there, the second does not but insists on a valid material keyword. Hand-built positional
// records fix the field order and the handling of versions.
CEmpiricalCurve VijayvergiyaSample()
{
    CEmpiricalCurve curve(false, "Vijayvergiya t-z 2");
    curve.SetZ(0.0125);
    return curve;
}

CEmpiricalCurveAPI1993 ApiSample()
{
    CEmpiricalCurveAPI1993 curve(false, "API t-z clay");
    curve.SetZ(0.01);
    curve.SetTrexTmaxRatio(0.8);
    curve.SetMaterial(CEmpiricalCurveAPI1993::CLAY);
    return curve;
}

// Runs the action and passes only if it throws std::invalid_argument with exactly this text. FAIL
// returns from this helper alone, so the calling test carries on with its next check. An exception
// of another type passes through and fails the test.
template <class F>
void ExpectInvalidMaterial(F&& action)
{
    try {
        action();
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "invalid material type");
    }
}

TEST(EmpiricalCurveTest, VijayvergiyaRoundTripsWithItsEditableFlagInBothForms)
{
    const CEmpiricalCurve sample = VijayvergiyaSample();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    EXPECT_FALSE(trip.m_Keyed.GetEditable());
    // The flag is written as the number 0, not as false.
    EXPECT_NE(trip.m_Json.find("\"Editable\":0"), std::string::npos) << trip.m_Json;
}

TEST(EmpiricalCurveTest, VijayvergiyaKeyedFlagIsAnIntAndKeptWhenAbsent)
{
    struct Case
    {
        const char* json;
        bool before;
        bool expected;
    };
    // Non-zero integers count as true, 2 and -1 included, and "848" works as a key in place of the
    // name. Where the flag is present, the starting value is the opposite of the expected one, so
    // the read has to change it. The last two records have no flag and must leave false as false
    // and true as true.
    const Case cases[] = {
        {R"({"Editable": 0})", true, false},
        {R"({"Editable": 1})", false, true},
        {R"({"Editable": 2})", false, true},
        {R"({"Editable": -1})", false, true},
        {R"({"848": 1})", false, true},
        {R"({"CurveDisplacement": 0.5})", false, false},
        {R"({"CurveDisplacement": 0.5})", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const CDataFile in = CDataFile::ParseJson(c.json);
        CEmpiricalCurve curve(c.before);
        curve.Read(in);
        EXPECT_EQ(curve.GetEditable(), c.expected);
    }
}

TEST(EmpiricalCurveTest, VijayvergiyaPositionalLayoutAndNewerVersion)
{
    const CEmpiricalCurve read = PositionalRecord().Int(1).String("V").Int(0).Double(0.02).ReadAs<CEmpiricalCurve>(0);
    EXPECT_EQ(read.Name(), "V");
    EXPECT_FALSE(read.GetEditable());
    EXPECT_EQ(read.GetZ(), 0.02);

    try {
        // The fields are those of the valid record above and only the version differs, so it alone
        // causes the error.
        PositionalRecord().Int(2).String("V").Int(0).Double(0.02).ReadAs<CEmpiricalCurve>(0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "read error");
    }
}

TEST(EmpiricalCurveTest, ApiRoundTripsInBothForms)
{
    const CEmpiricalCurveAPI1993 sample = ApiSample();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);

    // The keyed form has no editable flag (the record read keeps its own) and no positional values.
    CEmpiricalCurveAPI1993 keyedExpected = sample;
    keyedExpected.SetEditable(true);
    EXPECT_EQ(trip.m_Keyed, keyedExpected) << trip.m_Json;
    EXPECT_NE(trip.m_Json.find("\"EmpiricalMaterial\":\"CLAY\""), std::string::npos) << trip.m_Json;
    EXPECT_EQ(trip.m_Json.find("Value"), std::string::npos) << trip.m_Json;
}

TEST(EmpiricalCurveTest, ApiVersionOneHasNeitherMaterialNorRatio)
{
    std::size_t leftover = 99;
    const auto read =
        PositionalRecord().Int(1).String("API").Int(1).Double(0.03).ReadAs<CEmpiricalCurveAPI1993>(0, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.GetZ(), 0.03);
    EXPECT_EQ(read.GetMaterial(), CEmpiricalCurveAPI1993::SAND);
    EXPECT_TRUE(read.IsSand());
    EXPECT_EQ(read.GetTrexTmaxRatio(), 1.0);

    // Version 2 appends the material as a number, here 2 for CLAY, and then the ratio.
    const auto v2 =
        PositionalRecord().Int(2).String("API").Int(1).Double(0.03).Int(2).Double(0.7).ReadAs<CEmpiricalCurveAPI1993>(
            0, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_TRUE(v2.IsClay());
    EXPECT_EQ(v2.GetTrexTmaxRatio(), 0.7);
}

TEST(EmpiricalCurveTest, ApiKeyedMaterialMustBeAnExactKeyword)
{
    // The keywords are case-sensitive. The last record has no material and fails as well: unlike a
    // missing editable flag in the other kind, a missing material does not fall back to the value
    // held.
    for (const char* json : {R"({"EmpiricalMaterial": "sand"})", R"({"EmpiricalMaterial": "Sand"})",
                             R"({"EmpiricalMaterial": ""})", R"({"CurveDisplacement": 0.5})"}) {
        SCOPED_TRACE(json);
        const CDataFile in = CDataFile::ParseJson(json);
        CEmpiricalCurveAPI1993 curve;
        ExpectInvalidMaterial([&] { curve.Read(in); });
    }
    // The key may be the number "874" in place of the name, but the value must still be the
    // keyword.
    const CDataFile in = CDataFile::ParseJson(R"({"874": "CLAY", "CurveDisplacement": 0.5})");
    CEmpiricalCurveAPI1993 curve;
    curve.Read(in);
    EXPECT_TRUE(curve.IsClay());
    EXPECT_EQ(curve.GetZ(), 0.5);
}

TEST(EmpiricalCurveTest, ApiMaterialKeywordsAndTexts)
{
    using API = CEmpiricalCurveAPI1993;
    EXPECT_EQ(API::GetMaterial(API::SAND), "SAND");
    EXPECT_EQ(API::GetMaterial(API::CLAY), "CLAY");
    EXPECT_EQ(API::MapCStrToGetMaterial("SAND"), API::SAND);
    EXPECT_EQ(API::MapCStrToGetMaterial("CLAY"), API::CLAY);
    // The value 3 is neither SAND nor CLAY, and the cast lets it through to the lookup, which must
    // refuse it. The text lookup does not trim, so the trailing space is refused too.
    ExpectInvalidMaterial([] { API::GetMaterial(static_cast<API::EMP_MATERIAL>(3)); });
    ExpectInvalidMaterial([] { API::MapCStrToGetMaterial("CLAY "); });

    API curve;
    EXPECT_EQ(curve.GetMaterialString(), "Sand");
    curve.SetMaterial(API::CLAY);
    EXPECT_EQ(curve.GetMaterialString(), "Clay");
    // With a value that is neither material, the display text falls back to "Sand" while IsSand is
    // false. Decide on the material with IsSand and IsClay, not with the text.
    curve.SetMaterial(static_cast<API::EMP_MATERIAL>(0));
    EXPECT_EQ(curve.GetMaterialString(), "Sand");
    EXPECT_FALSE(curve.IsSand());
    EXPECT_FALSE(curve.IsClay());

    // Writing an unknown material in the keyed form fails before anything is written.
    CDataFile keyed = CDataFile::CreateJson();
    ExpectInvalidMaterial([&] { curve.Write(keyed); });
    EXPECT_EQ(keyed.Text().find("API"), std::string::npos);
    // The positional form stores the number as it is.
    CDataFile positional = CDataFile::CreatePositional();
    curve.Write(positional);
    EXPECT_FALSE(positional.Bytes().empty());
}

TEST(EmpiricalCurveTest, DefaultsEmptyAndClone)
{
    const CEmpiricalCurveAPI1993 api;
    EXPECT_EQ(api.Name(), "&Vijayvergiya #");
    EXPECT_TRUE(api.GetEditable());
    EXPECT_EQ(api.GetZ(), 1.0);
    EXPECT_EQ(CEmpiricalCurve().Name(), "Vijayvergiya #");

    CEmpiricalCurveAPI1993 emptied = ApiSample();
    // Emptying resets the parameters but keeps the name and the false flag, hence the comparison
    // with a new record given those two.
    emptied.Empty();
    EXPECT_EQ(emptied, CEmpiricalCurveAPI1993(false, "API t-z clay"));
    CEmpiricalCurve vEmptied = VijayvergiyaSample();
    vEmptied.Empty();
    EXPECT_EQ(vEmptied, CEmpiricalCurve(false, "Vijayvergiya t-z 2"));

    // The sample is a temporary that ends with this statement, so the clone must own its data; the
    // unique_ptr takes over the object.
    const std::unique_ptr<CEmpiricalCurve> vClone(VijayvergiyaSample().Clone());
    const CEmpiricalCurve& vCloned = *vClone;
    ASSERT_EQ(typeid(vCloned), typeid(CEmpiricalCurve));
    EXPECT_EQ(*vClone, VijayvergiyaSample());
    const std::unique_ptr<CEmpiricalCurveAPI1993> apiClone(ApiSample().Clone());
    const CEmpiricalCurveAPI1993& apiCloned = *apiClone;
    ASSERT_EQ(typeid(apiCloned), typeid(CEmpiricalCurveAPI1993));
    EXPECT_EQ(*apiClone, ApiSample());
    EXPECT_FALSE(apiClone->GetEditable());
}

} // namespace
