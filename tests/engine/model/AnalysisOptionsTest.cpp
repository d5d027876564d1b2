// Analysis options: defaults, keywords, design-code ownership, factor queries, both file forms and old records.
#include "engine/model/AnalysisOptions.h"

#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Options = AnalysisOptions;
using PileTest::PositionalRecord;

// Every positional field of the options, in file order, with the values a record holds; OldRecord
// writes those a given version has, independently of the options' own walk.
struct StoredFields
{
    // With this method OldRecord leaves the design code's block out from version 14 on. A test
    // that needs the block in a later record must set CODE_BASED.
    int method = Options::WORKING_LOAD;
    float global = 1.0f, partialShaft = 1.0f, partialBase = 1.0f, shaftOnly = 1.1f;
    float shaftResistance = 1.0f, baseResistance = 1.0f, limitStress = 0.0f;
    int legacyOption = 0;
    float legacyBaseDepth = 10.0f, legacyRangeTop = 10.0f, legacyRangeBase = 20.0f, legacyIncrements = 1.0f;
    float rBound = 0.0f;
    int effectiveStress = 0;
    float legacyPileTop = 0.0f;
    int datum = 2;
    char settlements = 0, capacity = 1;
    float rigidBoundary = 0.0f, poisson = 0.25f, modulusAbove = 2.0e7f, modulusBelow = 4.0e7f;
    int pileElements = 10, loadIncrements = 1;
    char soilAboveBase = 1;
    int incrementType = 2, outputFrequency = 1;
    char wlGlobal = 1, wlPartial = 1, wlShaftOnly = 1, wlLimit = 0;
    char wlCompression = 1, wlTension = 1, wlShaftTension = 1, wlLimitTension = 1;
    double shaftFosTension = 1.0, limitStressTension = 0.0;
    char drCompression = 1, drTension = 1;
    double modelCompression = 1.0, modelTension = 1.0, totalResistance = 1.0, shaftTension = 1.0;
    int designCode = 0, codeVersion = 2;
    // When left empty, OldRecord writes the EC7Data defaults instead, which fit the designCode of
    // 0 and codeVersion of 2 above. A test that sets another code or code version must supply the
    // matching fields here.
    std::function<void(PositionalRecord&)> codeData; // the code's own fields
    int profiles = 1;
    char drPartial = 1, drGlobal = 1;
    int settlementMethod = 0;
    char fixedHead = 0;
    int fixedStage = 1, handler = 1;
    char multipleStages = 0;
    bool limitByMaterial = false;
    int strengthSource = 0;
    double userStrength = 0.0;
};

// The version-2 fields of a CEC7 with its defaults but the given approach.
void EC7Data(PositionalRecord& record, int approach = CEC7::DA1)
{
    // The last three values, the word, the int and the double, are absent from the version-1 block
    // used further down, so this block must go with a codeVersion of 2.
    record.Int(approach).Int(CEC7::BORED).Char(0).Double(1.0).Int(1).Char(0).Char(1).Word("NO").Int(0).Double(0.0);
}

// Positional records carry no names, so the order of these statements is the file layout, and each
// condition tells which versions hold the fields after it. Fields of a new version need their own
// branch; changing an existing one alters what the tests take old files to be.
PositionalRecord OldRecord(int version, const StoredFields& f)
{
    PositionalRecord r;
    r.Int(f.method).Float(f.global).Float(f.partialShaft).Float(f.partialBase).Float(f.shaftOnly);
    r.Float(f.shaftResistance).Float(f.baseResistance).Float(f.limitStress);
    // These five fields were dropped at version 7, so a reader of later records must not expect
    // them between the limiting stress and the rBound value.
    if (version < 7)
        r.Int(f.legacyOption)
            .Float(f.legacyBaseDepth)
            .Float(f.legacyRangeTop)
            .Float(f.legacyRangeBase)
            .Float(f.legacyIncrements);
    r.Float(f.rBound).Int(f.effectiveStress);
    // The pile top exists in versions 5 and 6 alone, while the datum stays from 5 on. Version 4
    // thus has neither, version 6 has both and version 7 has just the datum.
    if (version == 5 || version == 6)
        r.Float(f.legacyPileTop);
    if (version >= 5)
        r.Int(f.datum);
    if (version >= 6) {
        r.Char(f.settlements).Char(f.capacity).Float(f.rigidBoundary).Float(f.poisson).Float(f.modulusAbove);
        r.Float(f.modulusBelow).Int(f.pileElements).Int(f.loadIncrements).Char(f.soilAboveBase);
    }
    if (version >= 8)
        r.Int(f.incrementType);
    if (version >= 9)
        r.Int(f.outputFrequency);
    if (version >= 10)
        r.Char(f.wlGlobal).Char(f.wlPartial).Char(f.wlShaftOnly).Char(f.wlLimit);
    if (version >= 11) {
        r.Char(f.wlCompression).Char(f.wlTension).Char(f.wlShaftTension).Char(f.wlLimitTension);
        r.Double(f.shaftFosTension).Double(f.limitStressTension).Char(f.drCompression).Char(f.drTension);
        r.Double(f.modelCompression).Double(f.modelTension).Double(f.totalResistance).Double(f.shaftTension);
        const bool codeBased = f.method == Options::CODE_BASED;
        // Up to version 13 the code's block is written whatever the method; from 14 on it needs
        // the code-based method. The code's number and version come first, since they decide how
        // the fields after them are parsed.
        if (codeBased || version <= 13) {
            r.Int(f.designCode).Int(f.codeVersion);
            if (f.codeData)
                f.codeData(r);
            else
                EC7Data(r);
            // The number of profiles moves between versions. From 14 on it closes the code's block
            // and is absent without one; in versions 12 and 13 it follows unconditionally, after
            // this whole group; version 11 does not hold it.
            if (codeBased && version >= 14)
                r.Int(f.profiles);
        } else if (version == 14) {
            // Version 14 keeps one int in place of the missing block, and the reader has to
            // consume and drop it. The conspicuous value would show up if it were taken for the
            // number of profiles.
            r.Int(12345);
        }
    }
    if (version == 12 || version == 13)
        r.Int(f.profiles);
    if (version >= 13)
        r.Char(f.drPartial).Char(f.drGlobal);
    if (version >= 15)
        r.Int(f.settlementMethod);
    if (version >= 16)
        r.Char(f.fixedHead).Int(f.fixedStage);
    // The handler goes out through RawInt, unlike the other ints of the record. In a version 17
    // record it is the last field, and the test of a truncated file at the end relies on that.
    if (version >= 17)
        r.RawInt(f.handler);
    if (version >= 18)
        r.Char(f.multipleStages);
    // This flag is stored as a word, unlike the earlier flags, which are written with Char.
    if (version >= 19)
        r.Word(f.limitByMaterial ? "YES" : "NO").Int(f.strengthSource).Double(f.userStrength);
    return r;
}

// Reads a record of the given version into a copy of start. Passing a start with unusual values
// shows which members an old record resets and which it leaves alone.
Options ReadOld(int version, const StoredFields& fields, const Options& start = Options())
{
    Options options = start;
    const PositionalRecord record = OldRecord(version, fields);
    const auto file = record.Open();
    options.Read(file, version);
    // A reader that skips a field can still produce plausible values, so the whole record must
    // have been consumed. Because this is an EXPECT, the options are returned even when the check
    // fails.
    EXPECT_EQ(file.File()->Remaining(), 0u) << "version " << version << " left bytes unread";
    return options;
}

// Options with a non-default value in every stored member, under the code-based method with a UK code.
Options NonDefaultOptions()
{
    Options o;
    // The method has to be set before the code, because SetDesCode is ignored unless the method is
    // code based. In the other order the cast below would give null and the next call would go
    // through it.
    o.SetDesignOp(Options::CODE_BASED);
    o.SetDesCode(Options::EC7_UK);
    auto* uk = dynamic_cast<CEC7_UK*>(o.m_pDesignCode.get());
    uk->SetA1_NSF_Factor(1.4);
    uk->SetBS8004SLS_Active(true);
    uk->SetPileType(CEC7::CFA);
    // This handler's keyword starts with a space, so records of these options also test that the
    // space survives writing and reading.
    o.m_eNegSFHandler = Options::LEGACY_INCREMENT_FREE;
    o.SetIncType(Options::DISP_ONLY);
    o.SetSettlementCalcMethod(Options::T_Z);
    o.SetCalcSettlements(true);
    o.SetCalcCapacity(false);
    o.SetEStress(Options::USER_DEFINED);
    o.SetDatum(Options::DEPTH_MUDLINE);
    o.m_iNumProfiles = 3;
    o.SetMultipleStages(true);
    o.SetWLCalcComp(false);
    o.SetGlobalFOS_WL(false);
    o.SetGlobalFos_WL(2.5f);
    o.SetPartialFOS_WL(false);
    o.SetPartialSF_WL(1.5f);
    o.SetPartialBase_WL(3.0f);
    o.SetShaftOnlyFOS_WL(false);
    o.SetFactorShaftOnly_WL(1.3f);
    o.SetLimitingPileStress_WL(true);
    o.SetLimitPileStress_WL(1.0e7f);
    o.SetWLCalcTens(false);
    o.SetShaftOnlyFOS_T_WL(false);
    o.SetShaftFOS_T_WL(2.2);
    o.SetLimitPileStress_T_WL(false);
    o.SetLimitingPileStress_T_WL(5.0e6);
    o.SetDRCalcComp(false);
    o.SetDRPartialFactors(false);
    o.SetShaftResfact(1.3f);
    o.SetBaseResfact(1.6f);
    o.SetDRGlobalFactors(false);
    o.SetTotalFactor_DR(1.45);
    o.SetModelComp(1.2);
    o.SetDRCalcTens(false);
    o.SetShaft_T_DR(1.7);
    o.SetModelTens(1.25);
    o.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    o.SetCompressiveCalculationType(1);
    o.SetUserDefinedCompressiveStrength(3.2e7);
    o.SetRigidBoundaryLevel(-40.0f);
    o.SetPoissonRatio_Soil(0.3f);
    o.SetYoungsModulus_Above_ToeLevel(1.5e7f);
    o.SetYoungsModulus_Below_ToeLevel(6.0e7f);
    o.SetNum_Pile_Elements(25);
    o.SetNum_Load_Inc(8);
    o.SetIncludeSoilAboveBase(false);
    o.SetOutputFreq(2);
    o.SetRBound(12.5f);
    o.SetFixedHead(true);
    o.SetFixedStage(3);
    return o;
}

TEST(AnalysisOptionsTest, DefaultsAndVersion)
{
    const Options o;
    // Raising this version also calls for a new branch in OldRecord and an update of the layout
    // test, which compares the current output with OldRecord(19, ...).
    EXPECT_EQ(Options::GetVersion(), 19);
    EXPECT_EQ(o.m_eNegSFHandler, Options::CONSIDER_INTERNAL_NSF);
    EXPECT_EQ(o.GetIncType(), Options::LOAD_AND_DISP);
    EXPECT_EQ(o.GetDesCode(), Options::EC7);
    EXPECT_EQ(o.GetDatum(), Options::ELEVATION);
    EXPECT_TRUE(o.GetCalcCapacity());
    EXPECT_FALSE(o.GetCalcSettlements());
    // The two limiting-stress flags start out different: off for compression, on for tension.
    EXPECT_FALSE(o.IsLimitingPileStress_WL());
    EXPECT_TRUE(o.IsLimitingPileStress_T_WL());
    EXPECT_FLOAT_EQ(o.GetShaftOnlyFOS_WL(), 1.1f);
    EXPECT_FLOAT_EQ(o.GetYoungsModulus_Below_ToeLevel(), 4.0e7f);
    EXPECT_EQ(o.GetNum_Pile_Elements(), 10);
    EXPECT_EQ(o.GetFixedStage(), 1);
    EXPECT_FLOAT_EQ(o.GetRangeBase_RM(), 20.0f);
    // The two casts together establish that a new object holds the plain EC7 code and not the UK
    // one.
    EXPECT_NE(dynamic_cast<const CEC7*>(o.m_pDesignCode.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const CEC7_UK*>(o.m_pDesignCode.get()), nullptr);
}

TEST(AnalysisOptionsTest, KeywordTables)
{
    const Options o;
    // Lower case does not match the keyword LEGACY, so case matters here. The text ends up as
    // LEGACY_INCREMENT_FREE, a different handler, and not as an error.
    EXPECT_EQ(o.MapCStrToNegNSF("legacy"), Options::LEGACY_INCREMENT_FREE);
    EXPECT_EQ(o.MapCStrToNegNSF(" LEGACY_INCREMENT_FREE"), Options::LEGACY_INCREMENT_FREE);
    EXPECT_EQ(o.MapCStrToNegNSF("LEGACY"), Options::LEGACY);
    EXPECT_EQ(o.GetNegativeSkinFriction(Options::LEGACY_INCREMENT_FREE), " LEGACY_INCREMENT_FREE");
    EXPECT_EQ(o.MapCStrToDatum(""), Options::USER_DEF);
    EXPECT_EQ(o.GetDesignCode(static_cast<Options::DESIGN_CODE>(5)), "Unknown Type");
    EXPECT_EQ(o.GetEStress(Options::USER_DEFINED), "USER DEFINED");
    EXPECT_EQ(o.MapCStrToEStress("USER_DEFINED"), Options::USER_DEFINED); // the last value, by fall-back
    EXPECT_EQ(o.MapCStrToDesignCode("EC7_UK"), Options::EC7_UK);
    EXPECT_EQ(o.MapCStrToDesignOp("code_based"), Options::CODE_BASED);
    EXPECT_EQ(o.MapCStrToSettlementCalculationMethod("ELASTIC_PLASTIC"), Options::ELASTIC_PLASTIC);
    EXPECT_EQ(o.MapCStrToIncrementType("DISP_ONLY"), Options::DISP_ONLY);
    // Each table must turn a value into text and back into the same value, so an entry added to
    // one direction alone, or in another position, breaks this loop. These three enumerations are
    // checked for 0 to 2, the two below for 0 to 3.
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(o.MapCStrToDesignOp(o.GetDesignOp(static_cast<Options::CALC_METH>(v))), v);
        EXPECT_EQ(o.MapCStrToIncrementType(o.GetIncType(static_cast<Options::INC_TYPE>(v))), v);
        EXPECT_EQ(o.MapCStrToDesignCode(o.GetDesignCode(static_cast<Options::DESIGN_CODE>(v))), v);
    }
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(o.MapCStrToDatum(o.GetDatum(static_cast<Options::DATUM>(v))), v);
        EXPECT_EQ(o.MapCStrToNegNSF(o.GetNegativeSkinFriction(static_cast<Options::NEG_SF_HANDLER>(v))), v);
    }
    // Values outside a table give a fixed text and do not index past it; 2 lies just above the two
    // settlement methods and -1 below the first datum.
    EXPECT_EQ(o.GetSettlementCalcMethod(static_cast<Options::SETT_CALC_METH>(2)), "Unknown Type");
    EXPECT_EQ(o.GetDatum(static_cast<Options::DATUM>(-1)), "Unknown Type");
}

TEST(AnalysisOptionsTest, WorkingLoadShaftFactorOfCriteria)
{
    Options o;
    // The four factors differ from each other and from the 1.0 and 0.0 that the other criteria
    // give, so each result shows which member it came from.
    o.SetPartialSF_WL(1.5f);
    o.SetGlobalFos_WL(2.5f);
    o.SetFactorShaftOnly_WL(1.25f);
    o.SetShaftFOS_T_WL(3.0);
    struct Row
    {
        int criterion;
        bool compression, solid;
        double expected;
    };
    // The meaning of a criterion number depends on the load direction and on whether the pile is
    // solid. In compression, 0 gives the partial factor 1.5 for a solid pile, but 6 does so for a
    // hollow one; 9 gives 0.0 for solid and 1.0 for hollow. A number that fits no criterion gives
    // 0.0, as -1 does, so a caller must not divide by the result unchecked.
    const Row rows[] = {
        {0, true, true, 1.5},  {1, true, true, 2.5},   {2, true, true, 1.25},  {3, true, true, 1.0},
        {9, true, true, 0.0},  {6, true, false, 1.5},  {4, true, false, 2.5},  {8, true, false, 1.25},
        {9, true, false, 1.0}, {10, true, false, 0.0}, {-1, true, false, 0.0}, {0, false, true, 3.0},
        {1, false, true, 1.0}, {1, false, false, 1.0}, {2, false, false, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.criterion << (row.compression ? " C" : " T") << (row.solid ? " solid" : " hollow"));
        EXPECT_DOUBLE_EQ(o.GetWLCriteriaShaftFactor(row.criterion, row.compression, row.solid), row.expected);
    }
}

TEST(AnalysisOptionsTest, DesignCodeChangesOnlyUnderTheCodeBasedMethod)
{
    Options o;
    // The address is kept because a refused change must leave the very same object in place, not
    // an equal replacement.
    const CGeoPileCode* first = o.m_pDesignCode.get();
    o.SetDesCode(Options::EC7_UK);
    EXPECT_EQ(o.GetDesCode(), Options::EC7);
    EXPECT_EQ(o.m_pDesignCode.get(), first);

    o.SetDesignOp(Options::CODE_BASED);
    o.SetDesCode(Options::EC7_UK);
    EXPECT_EQ(o.GetDesCode(), Options::EC7_UK);
    const CGeoPileCode* uk = o.m_pDesignCode.get();
    ASSERT_NE(dynamic_cast<const CEC7_UK*>(uk), nullptr);
    // Selecting the code already in use must not rebuild it, since a new object would lose the
    // user's settings.
    o.SetDesCode(Options::EC7_UK);
    EXPECT_EQ(o.m_pDesignCode.get(), uk);

    // No design code has the number 7. The request is dropped without an exception, and both the
    // stored number and the object stay as they were.
    o.SetDesCode(static_cast<Options::DESIGN_CODE>(7));
    EXPECT_EQ(o.GetDesCode(), Options::EC7_UK);
    EXPECT_EQ(o.m_pDesignCode.get(), uk);

    o.SetDesCode(Options::IS2911);
    EXPECT_NE(dynamic_cast<const CIS_2911*>(o.m_pDesignCode.get()), nullptr);
}

TEST(AnalysisOptionsTest, ApproachQueriesAndMaterialFactors)
{
    struct Row
    {
        const char* note;
        Options::CALC_METH method;
        Options::DESIGN_CODE code;
        bool designResistance, workingLoad;
        int sets;
        double m2Undrained; // material factor of set 1, undrained strength
    };
    // Under the first two methods the held EC7 code has no influence: there is one factor set and
    // the factor is 1.0. The code counts under CODE_BASED, where both EC7 codes give two sets and
    // a design-resistance approach, while IS 2911 behaves as a working-load one.
    const Row rows[] = {
        {"working load", Options::WORKING_LOAD, Options::EC7, false, true, 1, 1.0},
        {"design resistance", Options::DESIGN_RESISTANCE, Options::EC7, true, false, 1, 1.0},
        {"EC7", Options::CODE_BASED, Options::EC7, true, false, 2, 1.4},
        {"EC7 UK", Options::CODE_BASED, Options::EC7_UK, true, false, 2, 1.4},
        {"IS 2911", Options::CODE_BASED, Options::IS2911, false, true, 1, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        Options o;
        // The method goes first so that the code is accepted. The rows that are not code based ask
        // for EC7, which new options already hold, so their ignored call changes nothing.
        o.SetDesignOp(row.method);
        o.SetDesCode(row.code);
        EXPECT_EQ(o.IsDesignResistanceBasedApproach(), row.designResistance);
        EXPECT_EQ(o.IsWorkingLoadBasedApproach(), row.workingLoad);
        EXPECT_EQ(o.GetNumMaterialDesignFactorSets(), row.sets);
        // Set 1 is asked for even where there is one set. The answer is then the neutral 1.0, so a
        // caller may multiply or divide by it without first asking for the number of sets.
        EXPECT_DOUBLE_EQ(o.GetMaterialParameterFactor(1, 2), row.m2Undrained);
        EXPECT_DOUBLE_EQ(o.GetMaterialParameterFactor(0, 0), 1.0);
    }
}

TEST(AnalysisOptionsTest, CopiesOwnTheirDesignCode)
{
    const Options source = NonDefaultOptions();
    Options copy(source);
    EXPECT_EQ(copy, source);
    EXPECT_NE(copy.m_pDesignCode.get(), source.m_pDesignCode.get());
    // Changing the copy's code must not reach the source, whose factor stays 1.0. The inequality
    // after it shows that comparison looks at the contents of the design codes and not just at the
    // members of the options.
    dynamic_cast<CEC7_UK&>(*copy.m_pDesignCode).SetA2_NSF_Factor(1.9);
    EXPECT_DOUBLE_EQ(dynamic_cast<const CEC7_UK&>(*source.m_pDesignCode).GetA2_NSF_Factor(), 1.0);
    EXPECT_NE(copy, source);

    Options assigned;
    assigned = source;
    EXPECT_EQ(assigned, source);
    EXPECT_NE(assigned.m_pDesignCode.get(), source.m_pDesignCode.get());
    // The reference names the same object, so the next line is a self-assignment. An operator that
    // released its own design code before cloning the other side's would lose the code here.
    const Options& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned, source);

    // Clone returns a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<Options> clone(source.Clone());
    EXPECT_EQ(*clone, source);
    EXPECT_NE(clone->m_pDesignCode.get(), source.m_pDesignCode.get());
}

TEST(AnalysisOptionsTest, EmptyKeepsADesignCodeOfTheStoredCode)
{
    Options o = NonDefaultOptions();
    // Emptying is not the same as constructing. The method returns to WORKING_LOAD, yet the UK
    // code stays selected, and several values become 0 where a new object has others: the legacy
    // range base is 0 here and 20 by default.
    o.Empty();
    EXPECT_EQ(o.GetDesignOp(), Options::WORKING_LOAD);
    EXPECT_EQ(o.GetDesCode(), Options::EC7_UK);
    ASSERT_NE(dynamic_cast<const CEC7_UK*>(o.m_pDesignCode.get()), nullptr);
    // The code is of the same kind but back at its defaults, so the factor of 1.4 and the CFA pile
    // type set earlier are gone.
    EXPECT_EQ(dynamic_cast<const CEC7_UK&>(*o.m_pDesignCode), CEC7_UK());
    EXPECT_FLOAT_EQ(o.GetGlobalFos_WL(), 0.0f);
    EXPECT_FLOAT_EQ(o.GetShaftResfact_DR(), 0.0f);
    EXPECT_FLOAT_EQ(o.GetShaftOnlyFOS_WL(), 1.1f);
    EXPECT_FLOAT_EQ(o.GetRangeBase_RM(), 0.0f);
    EXPECT_EQ(o.GetNumberInc_RM(), 0);
    EXPECT_FALSE(o.GetCalcCapacity());
    EXPECT_FALSE(o.GetMultipleStages());
    EXPECT_FALSE(o.IsLimitingPileStress_WL());
    EXPECT_TRUE(o.IsGlobalFOS_WL());
    EXPECT_EQ(o.GetDatum(), Options::ELEVATION);
    EXPECT_EQ(o.GetIncType(), Options::LOAD_AND_DISP);
    EXPECT_EQ(o.GetNumProfiles(), 1);
    EXPECT_EQ(o.m_eNegSFHandler, Options::CONSIDER_INTERNAL_NSF);
    // Members the reset leaves alone.
    EXPECT_DOUBLE_EQ(o.GetShaftOnlyFOS_T_WL(), 2.2);
    EXPECT_EQ(o.GetSettlementCalcMethod(), Options::T_Z);
    EXPECT_TRUE(o.IsCompressiveCapacityLimitedByPileMaterialStrength());
    // The UK code would give 1.4 for this factor under the code-based method. The method is
    // WORKING_LOAD now, so the code that is still held does not count.
    EXPECT_DOUBLE_EQ(o.GetMaterialParameterFactor(1, 2), 1.0);
}

TEST(AnalysisOptionsTest, CurrentRecordRoundTripsInBothForms)
{
    // The first sample writes a design code block and the second does not, so both branches of the
    // current layout are covered. The second compares equal because the options read into already
    // hold a default EC7 code.
    for (const Options& sample : {NonDefaultOptions(), Options()}) {
        const auto trip = PileTest::RoundTripRecord(sample);
        EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
        EXPECT_EQ(trip.m_Positional, sample);
        EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    }
    const auto trip = PileTest::RoundTripRecord(NonDefaultOptions());
    for (const char* expected : {"\" LEGACY_INCREMENT_FREE\"", "\"EC7_UK\"", "\"DEPTH_MUDLINE\"", "\"USER DEFINED\"",
                                 "\"DesignCodeVersion\":5", "\"CFA\""}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(trip.m_Json.find(expected), std::string::npos) << trip.m_Json;
    }
}

TEST(AnalysisOptionsTest, PositionalRecordHasTheStoredLayout)
{
    // The same values written field by field from the stored layout give the same bytes.
    StoredFields f;
    // These values must match NonDefaultOptions member by member, so a change there needs one
    // here. Enumerations appear as their stored numbers, for example 1 for USER_DEFINED,
    // DEPTH_MUDLINE, DISP_ONLY and T_Z. The legacy fields keep their defaults because version 19
    // does not write them.
    f.method = Options::CODE_BASED;
    f.global = 2.5f;
    f.partialShaft = 1.5f;
    f.partialBase = 3.0f;
    f.shaftOnly = 1.3f;
    f.shaftResistance = 1.3f;
    f.baseResistance = 1.6f;
    f.limitStress = 1.0e7f;
    f.rBound = 12.5f;
    f.effectiveStress = 1;
    f.datum = 1;
    f.settlements = 1;
    f.capacity = 0;
    f.rigidBoundary = -40.0f;
    f.poisson = 0.3f;
    f.modulusAbove = 1.5e7f;
    f.modulusBelow = 6.0e7f;
    f.pileElements = 25;
    f.loadIncrements = 8;
    f.soilAboveBase = 0;
    f.incrementType = 1;
    f.outputFrequency = 2;
    f.wlGlobal = f.wlPartial = f.wlShaftOnly = 0;
    f.wlLimit = 1;
    f.wlCompression = f.wlTension = f.wlShaftTension = f.wlLimitTension = 0;
    f.shaftFosTension = 2.2;
    f.limitStressTension = 5.0e6;
    f.drCompression = f.drTension = 0;
    f.modelCompression = 1.2;
    f.modelTension = 1.25;
    f.totalResistance = 1.45;
    f.shaftTension = 1.7;
    f.designCode = Options::EC7_UK;
    f.codeVersion = 5;
    f.codeData = [](PositionalRecord& r) {
        // The first seven values are the ones EC7Data also writes, with CFA as the pile type. The
        // UK code's own fields follow, among them the 1.4 set for A1, and the block ends with the
        // same word, int and double as the plain code's.
        r.Int(CEC7::DA1).Int(CEC7::CFA).Char(0).Double(1.0).Int(1).Char(0).Char(1).Char(0).Char(0);
        r.Double(1.4).Double(1.0).Char(0).Char(1).Double(1.2).Double(1.2).Word("NO").Int(0).Double(0.0);
    };
    f.profiles = 3;
    f.drPartial = f.drGlobal = 0;
    f.settlementMethod = 1;
    f.fixedHead = 1;
    f.fixedStage = 3;
    f.handler = Options::LEGACY_INCREMENT_FREE;
    f.multipleStages = 1;
    f.limitByMaterial = true;
    f.strengthSource = 1;
    f.userStrength = 3.2e7;

    auto file = Tarko::FileIO::CDataFile::CreatePositional();
    NonDefaultOptions().Write(file);
    // A round trip would pass if writer and reader shared a mistake in the order of fields. Here
    // each is held against bytes built independently: first what Write produces, then what Read
    // makes of them.
    EXPECT_EQ(file.Bytes(), OldRecord(19, f).Bytes());
    EXPECT_EQ(ReadOld(19, f), NonDefaultOptions());
}

TEST(AnalysisOptionsTest, VersionTenRecordGetsTheTensionAndDesignResistanceUpgrades)
{
    StoredFields f;
    f.partialShaft = 2.0f;
    f.global = 2.5f;
    f.shaftResistance = 1.3f;
    f.baseResistance = 1.5f;
    f.limitStress = 8.0e6f;
    Options start = NonDefaultOptions();
    // The start values differ from the defaults, so the members checked below must have been set
    // by the upgrade and not simply left over from construction.
    const Options o = ReadOld(10, f, start);
    // Version 10 has no safety factor for tension, so it is derived from the compression ones: the
    // larger of the partial shaft factor 2.0 and the global factor 2.5, which is 2.5.
    EXPECT_DOUBLE_EQ(o.GetShaftOnlyFOS_T_WL(), 2.5);
    // The single resistance factor becomes the smaller of the shaft's 1.3 and the base's 1.5. The
    // expected value is widened from float because 1.3f, once a double, is not equal to the double
    // 1.3.
    EXPECT_DOUBLE_EQ(o.GetTotalFactor_DR(), static_cast<double>(1.3f));
    EXPECT_DOUBLE_EQ(o.GetShaft_T_DR(), static_cast<double>(1.3f));
    // The tension limit is taken over from the compression limit stored in the record, replacing
    // the 5e6 of the start options.
    EXPECT_DOUBLE_EQ(o.GetLimitingPileStress_T_WL(), 8.0e6);
    EXPECT_DOUBLE_EQ(o.GetModelComp(), 1.0);
    EXPECT_DOUBLE_EQ(o.GetModelTens(), 1.0);
    EXPECT_TRUE(o.IsWLCalcComp() && o.IsWLCalcTens() && o.IsShaftOnlyFOS_T_WL() && o.IsLimitingPileStress_T_WL());
    EXPECT_TRUE(o.IsDRCalcComp() && o.IsDRCalcTens() && o.IsDRPartialFactors() && o.IsDRGlobalFactors());
    EXPECT_EQ(o.GetDesCode(), Options::EC7);
    const auto& designCode = *o.m_pDesignCode;
    // typeid gives the actual class of the object, so this would fail if the UK code of the start
    // options had been kept.
    EXPECT_EQ(typeid(designCode), typeid(CEC7));
    EXPECT_EQ(o.GetNumProfiles(), 1);
    EXPECT_EQ(o.GetSettlementCalcMethod(), Options::ELASTIC_PLASTIC);
    // The upgrade selects LEGACY and turns multiple stages on, although new options start with
    // CONSIDER_INTERNAL_NSF. Files from before these fields therefore do not get today's defaults.
    EXPECT_EQ(o.m_eNegSFHandler, Options::LEGACY);
    EXPECT_TRUE(o.GetMultipleStages());
    EXPECT_FALSE(o.IsCompressiveCapacityLimitedByPileMaterialStrength());
    EXPECT_EQ(o.GetCompressiveCalculationType(), 0);
    EXPECT_DOUBLE_EQ(o.GetUserDefinedCompressiveStrength(), 0.0);
    // Fields of version 16 that older records do not hold keep their values.
    EXPECT_TRUE(o.GetFixedHead());
    EXPECT_EQ(o.GetFixedStage(), 3);

    // The other way round: a smaller partial factor and a smaller base factor.
    f.partialShaft = 3.0f;
    f.baseResistance = 1.1f;
    // With the order of the values reversed, the tension factor is the larger of 3.0 and 2.5 and
    // the resistance factor the smaller of 1.3 and 1.1. Together with the first read, this rules
    // out an upgrade that copies one fixed field.
    const Options swapped = ReadOld(10, f);
    EXPECT_DOUBLE_EQ(swapped.GetShaftOnlyFOS_T_WL(), 3.0);
    EXPECT_DOUBLE_EQ(swapped.GetTotalFactor_DR(), static_cast<double>(1.1f));
}

TEST(AnalysisOptionsTest, OlderVersionsGetTheirDefaults)
{
    StoredFields f;
    // The criterion flags are stored from version 10 on, so this zero never gets into the version
    // 9 record below. The limit flag comes out on through the upgrade, although it is off in new
    // options.
    f.wlLimit = 0;
    {
        SCOPED_TRACE("version 9: working-load criterion flags all on");
        const Options o = ReadOld(9, f);
        EXPECT_TRUE(o.IsLimitingPileStress_WL());
        EXPECT_TRUE(o.IsGlobalFOS_WL() && o.IsPartialFOS_WL() && o.IsShaftOnlyFOS_WL());
    }
    {
        SCOPED_TRACE("version 7: increment type LOAD_ONLY, output frequency 1");
        Options start;
        // Without a start value other than 1, a reader that left the frequency alone would pass as
        // well.
        start.SetOutputFreq(5);
        const Options o = ReadOld(7, f, start);
        EXPECT_EQ(o.GetIncType(), Options::LOAD_ONLY);
        EXPECT_EQ(o.GetOutputFreq(), 1);
    }
    {
        SCOPED_TRACE("version 16: handler LEGACY, multiple stages on");
        // Version 16 is the first to hold these two fields, so they must come from the record,
        // while the handler and the multiple stages still come from the upgrade.
        f.fixedHead = 1;
        f.fixedStage = 4;
        const Options o = ReadOld(16, f);
        EXPECT_EQ(o.m_eNegSFHandler, Options::LEGACY);
        EXPECT_TRUE(o.GetMultipleStages());
        EXPECT_TRUE(o.GetFixedHead());
        EXPECT_EQ(o.GetFixedStage(), 4);
    }
    {
        SCOPED_TRACE("version 17: the handler as a raw int");
        f.handler = Options::IGNORE_INTERNAL_NSF;
        EXPECT_EQ(ReadOld(17, f).m_eNegSFHandler, Options::IGNORE_INTERNAL_NSF);
    }
}

TEST(AnalysisOptionsTest, LegacyPileLengthFieldsBelowVersionSeven)
{
    StoredFields f;
    f.legacyOption = 2;
    f.legacyBaseDepth = 14.0f;
    f.legacyRangeTop = 8.0f;
    f.legacyRangeBase = 16.0f;
    f.legacyIncrements = 4.75f; // stored as a float, truncated
    f.legacyPileTop = 1.5f;
    f.effectiveStress = 1;
    // Stored 0 is DEPTH, as version 6 shows. Version 4 has no datum field, so there the default
    // ELEVATION remains.
    f.datum = 0;
    {
        SCOPED_TRACE("version 6");
        const Options o = ReadOld(6, f);
        EXPECT_EQ(o.GetCalcProf_RM(), 2);
        EXPECT_FLOAT_EQ(o.GetPileBaseDepth_RM(), 14.0f);
        EXPECT_FLOAT_EQ(o.GetRangeTop_RM(), 8.0f);
        EXPECT_FLOAT_EQ(o.GetRangeBase_RM(), 16.0f);
        EXPECT_EQ(o.GetNumberInc_RM(), 4);
        EXPECT_FLOAT_EQ(o.GetPileTopPosition_RM(), 1.5f);
        EXPECT_EQ(o.GetEStress(), Options::USER_DEFINED);
        EXPECT_EQ(o.GetDatum(), Options::DEPTH);
    }
    {
        SCOPED_TRACE("version 4: no pile top, no datum, no settlement fields");
        Options start;
        // The settlement fields start at version 6, so a version 4 record must leave this 33
        // untouched and not reset it to the default 10.
        start.SetNum_Pile_Elements(33);
        const Options o = ReadOld(4, f, start);
        EXPECT_EQ(o.GetNumberInc_RM(), 4);
        EXPECT_FLOAT_EQ(o.GetPileTopPosition_RM(), 0.0f);
        EXPECT_EQ(o.GetDatum(), Options::ELEVATION);
        EXPECT_EQ(o.GetNum_Pile_Elements(), 33);
    }
    {
        SCOPED_TRACE("a count no int holds is damage");
        // An int ends near 2.1e9, and converting a float beyond its range is undefined in C++. The
        // reader therefore has to check the value before truncating it.
        f.legacyIncrements = 1.0e20f;
        const PositionalRecord record = OldRecord(6, f);
        Options o;
        EXPECT_THROW(o.Read(record.Open(), 6), std::runtime_error);
    }
}

TEST(AnalysisOptionsTest, DesignCodeBlockOfOldRecords)
{
    {
        SCOPED_TRACE("version 12, not code based, IS 2911 stored: parsed by an IS 2911 code");
        StoredFields f;
        // The method is still WORKING_LOAD, but records before version 14 hold the block anyway.
        // The reader must create the code named by this number first, because an EC7 code would
        // read a different set of fields and throw off everything after them.
        f.designCode = Options::IS2911;
        f.codeVersion = 1;
        f.codeData = [](PositionalRecord& r) {
            r.Int(CIS_2911::SPT).Int(CIS_2911::BORED_PRECAST).Double(2.2).Double(3.3).Char(1).Double(1.4);
            r.Double(2.6).Double(0.9).Char(0).Double(7.5).Char(1);
        };
        f.profiles = 4;
        const Options o = ReadOld(12, f);
        EXPECT_EQ(o.GetDesCode(), Options::IS2911);
        const auto* code = dynamic_cast<const CIS_2911*>(o.m_pDesignCode.get());
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->GetPileType(), CIS_2911::BORED_PRECAST);
        EXPECT_DOUBLE_EQ(code->GetCriticalDepth(), 7.5);
        EXPECT_EQ(o.GetNumProfiles(), 4);
    }
    {
        SCOPED_TRACE("version 13, not code based, UK stored: a new UK code reads its data");
        StoredFields f;
        f.designCode = Options::EC7_UK;
        f.codeVersion = 1;
        f.codeData = [](PositionalRecord& r) {
            // A version-1 UK block stops after two UK flags. The factors and the closing word, int
            // and double of later versions are missing, so they must come from a new object's
            // defaults.
            r.Int(CEC7::DA1).Int(CEC7::DRIVEN).Char(0).Double(1.0).Int(1).Char(0).Char(1).Char(1).Char(0);
        };
        const Options o = ReadOld(13, f, NonDefaultOptions());
        const auto* code = dynamic_cast<const CEC7_UK*>(o.m_pDesignCode.get());
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->GetPileType(), CEC7::DRIVEN);
        EXPECT_TRUE(code->IsMLVerification());
        EXPECT_DOUBLE_EQ(code->GetA1_NSF_Factor(), 1.0); // a new code: the old settings are gone
    }
    {
        SCOPED_TRACE("version 14, not code based: one ignored int, profiles 1");
        Options start = NonDefaultOptions();
        // The switch to working load leaves the UK code in place. The record then names no code,
        // so the held one survives the read, while the number of profiles goes from 3 to 1.
        start.SetDesignOp(Options::WORKING_LOAD);
        const Options o = ReadOld(14, StoredFields(), start);
        EXPECT_EQ(o.GetDesCode(), Options::EC7_UK);
        EXPECT_EQ(o.GetNumProfiles(), 1);
    }
    {
        SCOPED_TRACE("version 15, code based, EC7 DA2 over a UK code");
        StoredFields f;
        f.method = Options::CODE_BASED;
        f.codeData = [](PositionalRecord& r) { EC7Data(r, CEC7::DA2); };
        f.profiles = 6;
        // Both the start options and the record are code based but name different codes, so the UK
        // object has to be replaced before the block is parsed.
        const Options o = ReadOld(15, f, NonDefaultOptions());
        const auto* code = dynamic_cast<const CEC7*>(o.m_pDesignCode.get());
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(typeid(*code), typeid(CEC7));
        EXPECT_EQ(code->GetDesignApproach(), CEC7::DA2);
        EXPECT_EQ(o.GetNumProfiles(), 6);
    }
    // Valid codes are 0 to 2, and these two values lie just outside. Unlike SetDesCode, which
    // ignores an unknown code, reading has to fail: without the code, the length of the block that
    // follows is unknown. Version 13 holds the block under either method, so both are tried.
    for (int stored : {3, -1}) {
        SCOPED_TRACE(::testing::Message() << "a stored code " << stored << " fails the read");
        for (int method : {Options::WORKING_LOAD, Options::CODE_BASED}) {
            StoredFields f;
            f.method = method;
            f.designCode = stored;
            const PositionalRecord record = OldRecord(13, f);
            Options o;
            EXPECT_THROW(o.Read(record.Open(), 13), std::runtime_error);
        }
    }
}

TEST(AnalysisOptionsTest, KeyedWorkingLoadRecordHoldsNoCodeAndKeepsTheCodeOnReading)
{
    Options written;
    written.SetDesignOp(Options::WORKING_LOAD);
    const auto trip = PileTest::RoundTripRecord(written);
    // The last name has no quotes, so it matches any key or value that contains it; the code's own
    // fields must be absent along with the three general ones.
    for (const char* name : {"\"DesignCode\"", "\"DesignCodeVersion\"", "\"NumberOfProfiles\"", "CodePileType"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(trip.m_Json.find(name), std::string::npos) << trip.m_Json;
    }

    Options reader = NonDefaultOptions();
    const CGeoPileCode* before = reader.m_pDesignCode.get();
    // The record asks for the code-based method but names no code. The held object must stay,
    // settings included, as must the 3 profiles; a missing key means no change.
    const auto file = Tarko::FileIO::CDataFile::ParseJson(R"({"CalculationMethod": "CODE_BASED", "FixedStage": 7})");
    reader.Read(file, -1);
    EXPECT_EQ(reader.m_pDesignCode.get(), before);
    EXPECT_EQ(reader.GetDesCode(), Options::EC7_UK);
    EXPECT_EQ(dynamic_cast<const CEC7_UK&>(*reader.m_pDesignCode).GetA1_NSF_Factor(), 1.4);
    EXPECT_EQ(reader.GetFixedStage(), 7);
    EXPECT_EQ(reader.GetNumProfiles(), 3);
}

TEST(AnalysisOptionsTest, KeyedCodeBasedRecordSelectsItsCode)
{
    // The code's own keys sit beside the general ones, so the reader must switch from the default
    // EC7 to IS 2911 before it reads the pile type and the factor, or the wrong class would
    // receive them.
    const auto json = R"({"CalculationMethod": "CODE_BASED", "DesignCode": "IS2911", "DesignCodeVersion": 4,
                         "CodePileType": "DRIVEN_PRECAST", "GlobalFactorOfSafetyCompression": 3.5,
                         "NumberOfProfiles": 2, "NegativeSkinFrictionHandler": "IGNORE_INTERNAL_NSF"})";
    Options o;
    o.Read(Tarko::FileIO::CDataFile::ParseJson(json), -1);
    EXPECT_EQ(o.GetDesCode(), Options::IS2911);
    const auto* code = dynamic_cast<const CIS_2911*>(o.m_pDesignCode.get());
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->GetPileType(), CIS_2911::DRIVEN_PRECAST);
    EXPECT_DOUBLE_EQ(code->GetGlobalComp(), 3.5);
    EXPECT_EQ(o.GetNumProfiles(), 2);
    EXPECT_EQ(o.m_eNegSFHandler, Options::IGNORE_INTERNAL_NSF);
}

// A code whose stored data cannot be written.
class CUnwritableCode : public CIS_2911
{
public:
    // Without this override, cloning would yield a plain CIS_2911, and copied options would write
    // without the failure the test needs. The caller owns the returned object.
    CUnwritableCode* Clone() const override { return new CUnwritableCode(*this); }
    void Write(Tarko::FileIO::CDataFile&) const override { throw std::runtime_error("disk full"); }
};

TEST(AnalysisOptionsTest, FailuresOfTheFileReachTheCaller)
{
    Options o;
    // The code-based method is needed because Write does not reach the design code under the
    // others, and the exception would then never be thrown.
    o.SetDesignOp(Options::CODE_BASED);
    o.SetDesCode(Options::IS2911);
    // The object is swapped directly in the public pointer. The selected code remains IS2911,
    // which fits the class this one derives from.
    o.m_pDesignCode.reset(new CUnwritableCode);
    for (bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed" : "positional");
        auto file = keyed ? Tarko::FileIO::CDataFile::CreateJson() : Tarko::FileIO::CDataFile::CreatePositional();
        // The error raised deep inside the code's Write has to pass through the options unchanged
        // in type, so that a caller does not take a half-written file for a complete one.
        EXPECT_THROW(o.Write(file), std::runtime_error);
    }

    // A record cut short inside the raw handler int fails instead of reading a partial value.
    StoredFields f;
    // The handler ends a version 17 record, so dropping two bytes leaves an int that is cut in the
    // middle.
    const std::string bytes = OldRecord(17, f).Bytes();
    Options reader;
    // Any standard exception is accepted here, since what matters is that the read fails and not
    // which layer reports it.
    EXPECT_THROW(reader.Read(Tarko::FileIO::CDataFile::OpenPositional(bytes.substr(0, bytes.size() - 2)), 17),
                 std::exception);
}

} // namespace
