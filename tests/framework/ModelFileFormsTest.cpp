// The model header (file header, program titles, titles, unit set) and the file history in both file forms.
#include "framework/ModelFileForms.h"

#include "framework/ModelData.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using Tarko::CModelData;
using Tarko::FileIO::CDataFile;
using namespace Tarko;

namespace {

CModelData SampleModel()
{
    CModelData model;
    model.GetProgTitles().SetProgramName("Pile");
    model.GetProgTitles().SetProgramVersion("20.1");
    model.GetProgTitles().SetFileVersion("20.1");
    model.GetTitles().SetNotes("Bored pile, line 1\nline 2");
    model.GetTitles().SetFilePath("/projects/bridge/");
    model.GetTitles().SetFileName("pier 3.pls");
    EXPECT_TRUE(model.GetUnits().SetCurSel(DIMENSION_FORCE, 0));
    EXPECT_TRUE(model.GetUnits().SetCurSel(DIMENSION_STRESS, 0));
    Data::CHistoryRecord first{"ann", 1'600'000'000, 1'600'000'360, 1, "New"};
    Data::CHistoryRecord second{"bob", 1'700'000'000, 1'700'000'001, 1, "Open"};
    model.GetHistory().SetRecord(0, first);
    model.GetHistory().SetRecord(1, second);
    return model;
}

// Writes with write in the given form and reads the result back with read.
void RoundTrip(bool json, const std::function<void(CDataFile&)>& write,
               const std::function<void(const CDataFile&)>& read)
{
    CDataFile out = json ? CDataFile::CreateJson() : CDataFile::CreatePositional();
    write(out);
    const CDataFile in = json ? CDataFile::ParseJson(out.Text()) : CDataFile::OpenPositional(out.Bytes());
    read(in);
}

} // namespace

TEST(ModelFileFormsTest, HeaderRoundTripsInBothForms)
{
    const CModelData written = SampleModel();
    for (bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        CModelData read;
        RoundTrip(
            json, [&](CDataFile& file) { WriteTarkoHeader(file, written); },
            [&](const CDataFile& file) {
                ReadTarkoHeader(file, read);
                EXPECT_EQ(file.VersionFile(), 2);
            });
        EXPECT_EQ(read.GetProgTitles(), written.GetProgTitles());
        EXPECT_EQ(read.GetTitles(), written.GetTitles());
        EXPECT_EQ(read.GetUnits(), written.GetUnits());
        EXPECT_NE(read.GetUnits(), Data::CUnit()) << "the sample selects units other than the defaults";

        // A file of a later program sorts after the running one.
        Data::CProgTitles running;
        running.SetProgramVersion("20.0");
        EXPECT_LT(running.CompareVersion(read.GetProgTitles().ProgramVersion()), 0);
    }
}

TEST(ModelFileFormsTest, KeyedHeaderSitsInItsOwnRootArrayBesideTheModules)
{
    CDataFile out = CDataFile::CreateJson();
    WriteTarkoHeader(out, SampleModel());
    const std::string text = out.Text();
    EXPECT_NE(text.find("\"ModelHeader\":["), std::string::npos) << text;
    EXPECT_NE(text.find("\"FileHeader\""), std::string::npos) << text;

    // A keyed file without the header array, or with an empty one, is not a model file.
    for (const char* broken : {R"({"Stages": []})", R"({"ModelHeader": []})", R"({"ModelHeader": {}})"}) {
        SCOPED_TRACE(broken);
        CModelData model;
        const CDataFile in = CDataFile::ParseJson(broken);
        EXPECT_THROW(ReadTarkoHeader(in, model), std::runtime_error);
    }
}

TEST(ModelFileFormsTest, UnknownUnitsKeepTheModelsUnits)
{
    // A dimension this program does not know, and an index beyond the catalogue, change nothing.
    const CDataFile in = CDataFile::ParseJson(R"({"Units": [
        {"UnitDimension": "no such dimension", "UnitSelection": 0},
        {"UnitDimension": ")" + Data::CUnit::DimensionString(DIMENSION_FORCE) +
                                              R"(", "UnitSelection": 99},
        {"UnitDimension": ")" + Data::CUnit::DimensionString(DIMENSION_STRESS) +
                                              R"(", "UnitSelection": 0}]})");
    Data::CUnit units;
    Data::ReadUnits(in, units);
    Data::CUnit expected;
    expected.SetCurSel(DIMENSION_STRESS, 0);
    EXPECT_EQ(units, expected);
}

TEST(ModelFileFormsTest, HistoryRoundTripsAndRejectsDamagedTimes)
{
    const Data::CHistory written = SampleModel().GetHistory();
    for (bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        Data::CHistory read;
        read.SetRecord(0, Data::CHistoryRecord{"old", 1, 2, 1, "stale"});
        RoundTrip(
            json,
            [&](CDataFile& file) {
                file.WriteObjectStart();
                Data::WriteHistoryRecords(file, written);
                file.WriteObjectEnd();
            },
            [&](const CDataFile& file) {
                if (json) {
                    ASSERT_TRUE(file.SelectCurrentObject(0));
                }
                Data::ReadHistoryRecords(file, read);
            });
        EXPECT_EQ(read.GetRecords(), written.GetRecords()) << "reading replaces what the history held";
    }

    for (const char* time : {"1.5", "1e300", "\"NaN\""}) {
        SCOPED_TRACE(time);
        const CDataFile in =
            CDataFile::ParseJson(std::string(R"({"HistoryRecords": [{"SessionStart": )") + time + "}]}");
        Data::CHistory history;
        EXPECT_THROW(Data::ReadHistoryRecords(in, history), std::runtime_error);
    }
    // A positional count larger than the file could hold fails before anything is sized.
    const CDataFile huge = CDataFile::OpenPositional("2000000000\n");
    Data::CHistory history;
    EXPECT_THROW(Data::ReadHistoryRecords(huge, history), std::runtime_error);
}
