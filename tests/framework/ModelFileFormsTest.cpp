// The model header (file header, program titles, titles, unit set) and the file history in both file forms.
#include "framework/ModelFileForms.h"

#include "framework/ModelData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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

// A dimension this program does not know changes nothing; a unit number that names no unit of a
// known dimension (force has three units, N, kN and MN: 0 to 2; temperature one) is refused naming
// the member, never read as the unit the set held.
TEST(ModelFileFormsTest, UnitNumbersNameAUnitOfTheirDimension)
{
    const auto units = [](const std::string& force, const std::string& temperature) {
        return R"({"Units": [
        {"UnitDimension": "no such dimension", "UnitSelection": 99},
        {"UnitDimension": ")" +
               Data::CUnit::DimensionString(DIMENSION_FORCE) + R"(", "UnitSelection": )" + force + R"(},
        {"UnitDimension": ")" +
               Data::CUnit::DimensionString(DIMENSION_TEMPERATURE) + R"(", "UnitSelection": )" + temperature + "}]}";
    };
    Data::CUnit read;
    Data::ReadUnits(CDataFile::ParseJson(units("2", "0")), read);
    Data::CUnit expected;
    expected.SetCurSel(DIMENSION_FORCE, 2);
    EXPECT_EQ(read, expected);

    struct Row
    {
        const char* m_Force;
        const char* m_Temperature;
        std::string m_Fault;
    };
    const Row rows[] = {
        {"3", "0", "record 2: the member \"UnitSelection\" holds 3, which names no unit (0 to 2 name the units"},
        {"-1", "0", "record 2: the member \"UnitSelection\" holds -1, which names no unit (0 to 2 name the units"},
        {"0", "7", "record 3: the member \"UnitSelection\" holds 7, which names no unit (0 to 0 name the units"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Fault);
        Data::CUnit refused;
        try {
            Data::ReadUnits(CDataFile::ParseJson(units(row.m_Force, row.m_Temperature)), refused);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(row.m_Fault), std::string::npos) << error.what();
        }
    }
}

// The model header's unit numbers in both forms: one naming no unit is refused as the header's
// units, naming the line (text) or the member (JSON).
TEST(ModelFileFormsTest, AHeaderUnitNumberOfNoUnitIsRefusedNamingWhere)
{
    CDataFile positional = CDataFile::CreatePositional();
    WriteTarkoHeader(positional, SampleModel());
    const std::string text(positional.Bytes());
    // The force's selection stands on the line after its dimension's text.
    const std::size_t force = text.find("\n", text.find(":Force\n") + 1) + 1;
    ASSERT_EQ(text.substr(force, 2), "0\n");
    const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(force), '\n') + 1;
    for (const char* stored : {"3", "-1", "2147483647"}) {
        SCOPED_TRACE(stored);
        const std::string damaged = text.substr(0, force) + stored + text.substr(force + 1);
        CModelData model;
        try {
            ReadTarkoHeader(CDataFile::OpenPositional(damaged), model);
            ADD_FAILURE() << "read";
        } catch (const CHeaderUnitsError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "the model header's units cannot be read at line " + std::to_string(line));
        }
    }

    CDataFile keyed = CDataFile::CreateJson();
    WriteTarkoHeader(keyed, SampleModel());
    std::string json = keyed.Text();
    const std::string held = "\"UnitDimension\":\"Force\",\"UnitSelection\":0";
    ASSERT_NE(json.find(held), std::string::npos) << json;
    json.replace(json.find(held), held.size(), "\"UnitDimension\":\"Force\",\"UnitSelection\":7");
    CModelData model;
    try {
        ReadTarkoHeader(CDataFile::ParseJson(json), model);
        ADD_FAILURE() << "read";
    } catch (const CHeaderUnitsError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "the model header's units cannot be read (read error (member): module \"ModelHeader\", record 1, "
                  "\"Units\", element 1: the member \"UnitSelection\" holds 7, which names no unit (0 to 2 name the "
                  "units of its dimension))");
    }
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
