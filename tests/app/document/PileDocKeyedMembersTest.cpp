// The members of a keyed model's records: unknown, missing and misfit members refused under the
// rules opening a file of this version sets, naming the module, the record and the member.
#include "app/document/PileDataModules.h"
#include "app/document/PileDoc.h"

#include "framework/ModelFileForms.h"
#include "tests/app/document/PileFileFixture.h"
#include "tests/common/FullModel.h"
#include "tests/common/TestPaths.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

using Tarko::FileIO::CDataFile;

namespace {

// The damage tables below are written against this one file, so their texts must match its bytes
// exactly.
const std::string kExample = PileTest::ExamplesDir() + "/bored-pile-ec7-elastic.json";

// Judges a keyed text by strings alone. Model() reads the text with ReadKeyed() into a new
// document and writes that document out again, so an empty result means a refusal and two equal
// results mean the same written content.
class PileDocKeyedMembersTest : public PileTest::PileFileTest
{
protected:
    // Reads the text as opening a keyed file of this version does: the header, held to the member
    // rules, then each module the registry knows, stopping at the first that fails. Empty when
    // everything was read, else the fault (a member's, or the parse's, or the module's name).
    std::string ReadKeyed(CPileDoc& document, const std::string& text)
    {
        // Optional because the file is built inside the try block but is still needed after it; a
        // plain local there would be gone by the module loop.
        std::optional<CDataFile> file;
        try {
            file.emplace(CDataFile::ParseJson(text));
            Tarko::ReadTarkoHeader(*file, document.m_PileData);
            // Set between the two header readings, so the second one holds the header to the
            // rules. The row that renames "ProgramVersion" counts on this: its fault has to say
            // that the member is missing.
            file->SetMemberRules({.m_UnknownRefused = true, .m_MissingRefused = true, .m_MisfitRefused = true});
            Tarko::ReadTarkoHeader(*file, document.m_PileData);
        } catch (const std::exception& error) {
            return error.what();
        }
        Tarko::Data::CHistory scratch;
        const PileDataHelpers registry(scratch, document.m_PileData.GetUnits(), document.m_PileData,
                                       ProgramVersionText(), m_Prompt);
        // The range is taken once, before SetCurrentRJArray() moves the file's position, so the
        // walk stays on the root's members. A member that cannot be made the current array is
        // passed over without a fault.
        for (const auto& member : file->GetCurrentRJObject().GetObject()) {
            if (!file->SetCurrentRJArray(member.value))
                continue;
            const std::string name(member.name.GetString(), member.name.GetStringLength());
            // A key of 0 stands for a name the registry does not know. Such a module is neither
            // read nor reported here, so this helper judges members and not module names.
            const Tarko::Data::CKeyParam header = registry.KeyFromName(name);
            // ReadModule() answers 0 on failure. It gets the number of records from the array
            // itself and the major version from the registry's header, not from the text. A
            // member's fault is preferred as the result; the bare module name is the fallback when
            // none was noted.
            if (header.m_Key != 0 && document.ReadModule(*file, header.m_Key, static_cast<int>(file->GetRJArraySize()),
                                                         header.m_Version.m_Major) == 0)
                return file->MemberFault().empty() ? "module " + name : file->MemberFault();
            file->FinishCurrentArray(true);
        }
        try {
            file->CheckWhole();
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

    // The model the text reads as, written out again (empty when it is refused).
    std::string Model(const std::string& text, std::string* fault = nullptr)
    {
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        const std::string found = ReadKeyed(document, text);
        // Written on success too, as an empty text, so a caller that reuses one string over many
        // rows does not see the fault of an earlier row.
        if (fault != nullptr)
            *fault = found;
        return found.empty() ? Write(document, true) : std::string();
    }

    static std::string Replaced(std::string text, const std::string& from, const std::string& to)
    {
        // Finds the first occurrence and leaves later ones alone, which is why the places expected
        // in the rows point to the first record or element that holds the text.
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // When the text is absent the expectation above has already failed, and the unchanged text
        // is returned, because replace() at npos would throw.
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    const std::string m_Text = KelmTest::CKelmTestEnvironment::readFile(kExample);
};

// Where the member names of the records stand: the bytes of every key inside a module's records
// (the root's own keys, the modules' names, excluded).
std::vector<std::size_t> RecordMemberNameBytes(const std::string& text)
{
    // For {"Stages":[{"Name":"A"}]} the result is 13, 14, 15 and 16, the bytes of Name. Stages is
    // skipped because only the root is open there, and A because it follows a colon rather than an
    // opening brace or a comma.
    std::vector<std::size_t> bytes;
    std::vector<char> open; // '{' or '['
    // True while the next string would be a member name: after an opening brace, or after a comma
    // inside an object. It is cleared once a string has been passed, so the value after a name is
    // not taken for one.
    bool keyNext = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '{' || c == '[') {
            open.push_back(c);
            keyNext = c == '{';
        } else if (c == '}' || c == ']') {
            open.pop_back();
            keyNext = false;
        } else if (c == ',') {
            // A comma inside a list separates values: in ["a","b"] the string b is no name.
            keyNext = !open.empty() && open.back() == '{';
        } else if (c == '"') {
            const std::size_t end = text.find('"', at + 1); // the examples' texts hold no escapes
            if (keyNext && open.size() > 1) {
                for (std::size_t i = at + 1; i < end; ++i)
                    bytes.push_back(i);
            }
            keyNext = false;
            // Jumps to the closing quote, so braces, brackets and commas inside a string are not
            // taken for structure.
            at = end;
        }
    }
    return bytes;
}

} // namespace

// Each model is written keyed, read under the member rules and written again. The last comparison
// runs that cycle once more and expects no further change, so the written form must be stable
// after one pass through the reader.
TEST_F(PileDocKeyedMembersTest, ModelsThisVersionWritesReopenUnderTheRules)
{
    // Every record kind with its members away from their defaults, and the text examples.
    std::vector<std::pair<std::string, std::string>> models;
    {
        CPileDoc full(m_App, m_Prompt, m_UsageLog);
        PileTest::FillFullModel(full.m_PileData);
        full.m_PileData.GetProgTitles().SetProgramVersion(ProgramVersionText());
        models.emplace_back("full model", Write(full, true));
    }
    for (const char* name : {"bored-pile-ec7-elastic.pls", "bored-pile-working-load.pls", "staged-cyclic.pls",
                             "steel-tube-plugging.pls"}) {
        CPileDoc example(m_App, m_Prompt, m_UsageLog);
        ASSERT_TRUE(
            Read(example, KelmTest::CKelmTestEnvironment::readFile(PileTest::ExamplesDir() + "/" + name), false));
        models.emplace_back(name, Write(example, true));
    }
    for (const auto& [name, text] : models) {
        SCOPED_TRACE(name);
        std::string fault;
        const std::string model = Model(text, &fault);
        // Checked beside the comparison because two refusals would give two empty models, and
        // those compare equal.
        EXPECT_EQ(fault, "");
        EXPECT_EQ(model, Model(Model(text)));
    }
}

// Each row makes one change in the example's text and expects a refusal whose wording leads to the
// damaged place. The undamaged text is read first, so a refusal in the loop is owed to the row's
// change.
TEST_F(PileDocKeyedMembersTest, DamagedMembersAreRefusedNamingTheModuleTheRecordAndTheMember)
{
    std::string fault;
    const std::string whole = Model(m_Text, &fault);
    ASSERT_EQ(fault, "");
    ASSERT_FALSE(whole.empty());

    // Where the first level of the stored capacity results stands.
    const std::string level = "module \"StageResults\", record 1, \"SoilProfileResults\", element 1, "
                              "\"SectionResults\", element 1, \"LevelResults\", element 1, ";
    // The numbers lie just outside what the types hold. A double takes 1e308 but a float ends near
    // 3.4e38; 1e-50 lies below the smallest float, about 1.4e-45, and would become 0. A double
    // ends near 1.8e308, so 1.5e309 is reported as Infinity, and 1e-400 lies below its smallest
    // value, about 4.9e-324. 2147483648 is one more than a 32-bit int can hold.
    const struct
    {
        const char* m_Kind;
        // Must stand in the example byte for byte. It includes the trailing comma where a member
        // is taken out, since the JSON would otherwise stop parsing and the refusal would come
        // from the parser instead of the member rules.
        std::string m_From;
        std::string m_To;
        // Parts that the fault must contain, in no fixed order. Rows that set m_Exact need two
        // parts, the place and then what is wrong, because the loop joins elements 0 and 1.
        std::vector<std::string> m_Message;
        // Whether the parts are the whole message, after "read error (member): ".
        bool m_Exact = false;
    } rows[] = {
        {"a member added",
         "\"PoissonsRatio\":0.25,",
         "\"PoissonsRatio\":0.25,\"PoisonRatio\":0.3,",
         {"module \"Analysis Options\", record 1: ", "the member \"PoisonRatio\" is none"}},
        {"a member removed",
         "\"PoissonsRatio\":0.25,",
         "",
         {"module \"Analysis Options\", record 1: ", "the member \"PoissonsRatio\" is missing"}},
        {"a member renamed",
         "\"FrictionAngle\":34",
         "\"FrictionAngel\":34",
         {"module \"Drained Materials\", record 1: ", "\"FrictionAngle\" is missing"}},
        {"a member twice",
         "\"FrictionAngle\":34",
         "\"FrictionAngle\":34,\"FrictionAngle\":30",
         {"module \"Drained Materials\", record 1: ", "the member \"FrictionAngle\" is none"}},
        {"a nested member renamed",
         "\"AppliedLoad\":2e+06",
         "\"AppliedLoaf\":2e+06",
         {"module \"Stages\", record 1, \"AppliedLoads\", element 1: ", "\"AppliedLoad\" is missing"}},
        {"single precision overflow",
         "\"PoissonsRatio\":0.25",
         "\"PoissonsRatio\":1e308",
         {"module \"Analysis Options\", record 1: ", "\"PoissonsRatio\" holds 1e+308, beyond the range of a single"}},
        {"single precision underflow",
         "\"PoissonsRatio\":0.25",
         "\"PoissonsRatio\":1e-50",
         {"\"PoissonsRatio\" holds 1e-50, too small for a single-precision number"}},
        {"double overflow",
         "\"AppliedLoad\":2e+06",
         "\"AppliedLoad\":1.5e309",
         {"element 1: ", "\"AppliedLoad\" holds Infinity, beyond the range of a number"}},
        {"an integer with a fraction",
         "\"NumberOfPileElements\":10",
         "\"NumberOfPileElements\":2.5",
         {"record 1: ", "\"NumberOfPileElements\" holds 2.5, which is no whole number"}},
        {"an integer overflow",
         "\"NumberOfPileElements\":10",
         "\"NumberOfPileElements\":2147483648",
         {"\"NumberOfPileElements\" holds 2147483648, beyond the range of a whole number"}},
        {"the word nan in the input",
         "\"PoissonsRatio\":0.25",
         "\"PoissonsRatio\":\"nan\"",
         {"\"PoissonsRatio\" holds \"nan\", which is no number"}},
        {"Infinity in the input",
         "\"AppliedLoad\":2e+06",
         "\"AppliedLoad\":\"Infinity\"",
         {"\"AppliedLoad\" holds \"Infinity\", which is not finite"}},
        {"a text for a number",
         "\"FrictionAngle\":34",
         "\"FrictionAngle\":\"34x\"",
         {"\"FrictionAngle\" holds \"34x\", which is no number"}},
        {"a number for a text", "\"Name\":\"Dense sand\"", "\"Name\":7", {"\"Name\" holds 7, which is no text"}},
        {"a word that is no flag",
         "\"HorizontalEffectiveStress\":\"NO\"",
         "\"HorizontalEffectiveStress\":\"NOPE\"",
         {"\"HorizontalEffectiveStress\" holds \"NOPE\", which is no flag"}},
        {"a count of -1",
         "\"WaterPointCount\":2",
         "\"WaterPointCount\":-1",
         {"module \"Stages\", record 1, \"GroundWater\", element 1: ",
          "\"WaterPointCount\" counts -1 elements where the list beside it holds 2"}},
        {"a count of 2^31-1",
         "\"WaterPointCount\":2",
         "\"WaterPointCount\":2147483647",
         {"\"GroundWater\", element 1: ", "\"WaterPointCount\" counts 2147483647 elements where the list beside it "
                                          "holds 2"}},
        {"a factor count beyond its list",
         "\"NqFactorCount\":2",
         "\"NqFactorCount\":3",
         {"module \"Drained Materials\", record 1: ", "\"NqFactorCount\" counts 3"}},
        {"a header member renamed", "\"ProgramVersion\":", "\"ProgramVersiom\":", {"\"ProgramVersion\" is missing"}},
        // A number too small for a double that is not zero, which would read as 0, in every kind of
        // field and place.
        {"below a double's range",
         "\"AppliedLoad\":2e+06",
         "\"AppliedLoad\":1e-400",
         {"module \"Stages\", record 1, \"AppliedLoads\", element 1: ",
          "the member \"AppliedLoad\" holds 1e-400, too small for a number, which would hold 0"},
         true},
        {"below a double's range in a single-precision field",
         "\"PoissonsRatio\":0.25",
         "\"PoissonsRatio\":-1e-400",
         {"module \"Analysis Options\", record 1: ",
          "the member \"PoissonsRatio\" holds -1e-400, too small for a single-precision number, which would hold 0"},
         true},
        {"below a double's range in an integer field",
         "\"NumberOfPileElements\":10",
         "\"NumberOfPileElements\":1e-400",
         {"module \"Analysis Options\", record 1: ",
          "the member \"NumberOfPileElements\" holds 1e-400, which is no whole number"},
         true},
        {"a number for a text, below a double's range",
         "\"Name\":\"Dense sand\"",
         "\"Name\":1e-400",
         {"module \"Drained Materials\", record 1: ", "the member \"Name\" holds 1e-400, which is no text"},
         true},
        // Elements of a list of bare numbers (doubles).
        {"a list element below a double's range",
         "\"DesignResistanceCriteria\":[6645902.008928572,3597605.853794643]",
         "\"DesignResistanceCriteria\":[6645902.008928572,1e-400]",
         {level + "\"DesignResistanceCriteria\", element 2: ",
          "a value holds 1e-400, too small for a number, which would hold 0"},
         true},
        {"a list element beyond a double's range",
         "\"DesignResistanceCriteria\":[6645902.008928572,",
         "\"DesignResistanceCriteria\":[1.5e309,",
         {level + "\"DesignResistanceCriteria\", element 1: ", "a value holds Infinity, beyond the range of a number"},
         true},
        {"a text for a list element",
         "\"DesignResistanceCriteria\":[6645902.008928572,",
         "\"DesignResistanceCriteria\":[\"34x\",",
         {level + "\"DesignResistanceCriteria\", element 1: ", "a value holds \"34x\", which is no number"},
         true},
        {"null for a list element",
         "\"EndBearingSets\":[6228128.5,6228128.5]",
         "\"EndBearingSets\":[6228128.5,null]",
         {level + "\"EndBearingSets\", element 2: ", "a value holds null, which is no number"},
         true},
        // Elements of a list of single-precision numbers, each the one member of its element.
        {"a single-precision list element overflow",
         "\"QbFactors\":[{\"PartialFactor\":1}",
         "\"QbFactors\":[{\"PartialFactor\":1e308}",
         {"module \"Drained Materials\", record 1, \"QbFactors\", element 1: ",
          "the member \"PartialFactor\" holds 1e+308, beyond the range of a single-precision number"},
         true},
        {"a single-precision list element underflow",
         "\"QsFactors\":[{\"PartialFactor\":1},{\"PartialFactor\":1}]",
         "\"QsFactors\":[{\"PartialFactor\":1},{\"PartialFactor\":1e-50}]",
         {"module \"Drained Materials\", record 1, \"QsFactors\", element 2: ",
          "the member \"PartialFactor\" holds 1e-50, too small for a single-precision number, which would hold 0"},
         true},
        {"a single-precision list element below a double's range",
         "\"UnitSkinFriction\":[{\"UnitSkinFriction\":280000}]",
         "\"UnitSkinFriction\":[{\"UnitSkinFriction\":1e-400}]",
         {"module \"StageResults\", record 1, \"SoilProfileResults\", element 1, \"ProfilePoints\", element 2, "
          "\"UnitSkinFriction\", element 1: ",
          "the member \"UnitSkinFriction\" holds 1e-400, too small for a single-precision number, which would hold 0"},
         true},
        {"a list element below a double's range, held as its element's member",
         "\"LoadFactors\":[{\"PartialFactor\":1}",
         "\"LoadFactors\":[{\"PartialFactor\":1e-400}",
         {"module \"Stages\", record 1, \"AppliedLoads\", element 1, \"LoadFactors\", element 1: ",
          "the member \"PartialFactor\" holds 1e-400, too small for a number, which would hold 0"},
         true},
        {"a bare number where a list's element holds its number as a member",
         "\"QbFactors\":[{\"PartialFactor\":1}",
         "\"QbFactors\":[1",
         {"module \"Drained Materials\", record 1, \"QbFactors\", element 1: ",
          "a value holds 1, which is no object of members"},
         true},
        // The components of a vector (a pair of doubles held as two unnamed members).
        {"a vector component below a double's range",
         "\"BoltonIterations\":[{\"Value\":\"NaN\",\"Value1\":\"NaN\"}]",
         "\"BoltonIterations\":[{\"Value\":\"NaN\",\"Value1\":1e-400}]",
         {level + "\"BoltonIterations\", element 1: ",
          "the member \"Value1\" holds 1e-400, too small for a number, which would hold 0"},
         true},
        {"a vector component beyond a double's range",
         "\"BoltonIterations\":[{\"Value\":\"NaN\"",
         "\"BoltonIterations\":[{\"Value\":-1.5e309",
         {level + "\"BoltonIterations\", element 1: ",
          "the member \"Value\" holds -Infinity, beyond the range of a number"},
         true},
        {"a vector component that is text",
         "\"BoltonIterations\":[{\"Value\":\"NaN\"",
         "\"BoltonIterations\":[{\"Value\":\"NaNa\"",
         {level + "\"BoltonIterations\", element 1: ", "the member \"Value\" holds \"NaNa\", which is no number"},
         true},
        // A number where a record stands would read as a record of its defaults.
        {"a number for a module's record",
         "\"AkBkCurves\":[{\"PolynomialOrder\":4,\"SignificantFigures\":6},",
         "\"AkBkCurves\":[4,",
         {"module \"AkBkCurves\", record 1: ", "a value holds 4, which is no object of members"},
         true},
        {"a number for a list's record",
         "\"WaterPoints\":[{\"Level\":0,\"WaterPressure\":0},",
         "\"WaterPoints\":[0,",
         {"module \"Stages\", record 1, \"GroundWater\", element 1, \"WaterPoints\", element 1: ",
          "a value holds 0, which is no object of members"},
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_Kind);
        // Starts from the undamaged text for each row, so the changes do not add up.
        const std::string damaged = Replaced(m_Text, row.m_From, row.m_To);
        const std::string model = Model(damaged, &fault);
        EXPECT_TRUE(model.empty());
        // The prefix tells a member's fault from the other results of ReadKeyed(), which are the
        // parser's message and a bare module name. A change that merely broke the JSON would not
        // count as a refusal under the rules.
        EXPECT_TRUE(fault.starts_with("read error (member): ")) << fault;
        for (const std::string& part : row.m_Message)
            EXPECT_NE(fault.find(part), std::string::npos) << fault;
        if (row.m_Exact) {
            // Equality also rules out anything extra, such as a second place or trailing words,
            // which the search for parts would let through.
            EXPECT_EQ(fault, "read error (member): " + row.m_Message[0] + row.m_Message[1]);
        }
    }
}

// Changes one byte of a name at a time and allows two outcomes: a refusal, or a model that writes
// out exactly as the undamaged one. A changed name that opened with another value in its place
// would fail.
TEST_F(PileDocKeyedMembersTest, NoOneByteChangeInsideARecordsMemberNameOpensWithOtherContent)
{
    const std::string whole = Model(m_Text);
    ASSERT_FALSE(whole.empty());
    const std::vector<std::size_t> names = RecordMemberNameBytes(m_Text);
    ASSERT_GT(names.size(), 2000u);
    // Deterministic positions spread over every name byte (the stride is prime, so none repeats),
    // each given one of several kinds of change.
    const auto kinds = std::vector<char (*)(char)>{
        [](char c) { return static_cast<char>(c ^ 0x20); },
        [](char c) { return static_cast<char>(c + 1); },
        [](char c) { return static_cast<char>(c - 1); },
        [](char) { return 'x'; },
        [](char) { return '0'; },
        [](char) { return ' '; },
        [](char) { return '"'; },
        [](char) { return '1'; },
    };
    std::size_t refused = 0;
    for (std::size_t k = 0; k < 2000; ++k) {
        // With 5000 name bytes, for example, k = 0, 1 and 2 give the entries 0, 2919 and 838, so
        // neighbouring steps land far apart. The positions are the same on each run, so a failure
        // can be repeated.
        const std::size_t at = names[(k * 7919) % names.size()];
        std::string damaged = m_Text;
        damaged[at] = kinds[k % kinds.size()](damaged[at]);
        // A fixed replacement can meet the same character, such as x written over x; the
        // underscore then makes sure that the byte really differs.
        if (damaged[at] == m_Text[at])
            damaged[at] = '_';
        std::string fault;
        const std::string model = Model(damaged, &fault);
        // A fault of whatever sort counts as a refusal here, the parser's included, because a
        // quote put into a name can break the JSON itself.
        if (!fault.empty()) {
            ++refused;
            continue;
        }
        EXPECT_EQ(model, whole) << "byte " << at << " changed to '" << damaged[at]
                                << "' opens with other content: " << m_Text.substr(at - 20, 40);
    }
    // At most 99 of the 2000 changes may open with unchanged content. Without this bound the loop
    // would also pass if changed names were mostly ignored without any effect on the model.
    EXPECT_GT(refused, 1900u);
}

// A range has to be checked at both ends, and a count held to its list in both directions. -1e39
// lies beyond a float's lowest value, about -3.4e38, and counts of 1 and 0 fall short of lists
// that hold 2.
TEST_F(PileDocKeyedMembersTest, ANegativeNumberBeyondASinglePrecisionFieldAndACountShortOfItsListAreRefused)
{
    std::string fault;
    // The undamaged text has to open first; otherwise a row's refusal would say nothing about its
    // change.
    ASSERT_FALSE(Model(m_Text, &fault).empty()) << fault;

    const struct
    {
        const char* m_Kind;
        std::string m_From;
        std::string m_To;
        std::vector<std::string> m_Message; // the place, then what is wrong
    } rows[] = {
        // A float narrowed from beyond its range on the negative side would be an infinity.
        {"a single-precision member below the range",
         "\"Alpha\":0.5",
         "\"Alpha\":-1e39",
         {"module \"Undrained Materials\", record 1: ",
          "the member \"Alpha\" holds -1e+39, beyond the range of a single-precision number"}},
        // A count that counts fewer elements than its list holds: the reader walks the list as it
        // stands, so the count is no guard unless it is held to the list.
        {"a point count short of its points",
         "\"WaterPointCount\":2",
         "\"WaterPointCount\":1",
         {"module \"Stages\", record 1, \"GroundWater\", element 1: ",
          "\"WaterPointCount\" counts 1 elements where the list beside it holds 2"}},
        {"a factor count short of its factors",
         "\"NqFactorCount\":2",
         "\"NqFactorCount\":1",
         {"module \"Drained Materials\", record 1: ",
          "\"NqFactorCount\" counts 1 elements where the list beside it holds 2"}},
        {"a factor count of 0 beside its factors",
         "\"NcFactorCount\":2",
         "\"NcFactorCount\":0",
         {"module \"Undrained Materials\", record 1: ", "\"NcFactorCount\" counts 0"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_Kind);
        const std::string model = Model(Replaced(m_Text, row.m_From, row.m_To), &fault);
        EXPECT_TRUE(model.empty());
        // Stricter than a search for parts: the place has to follow the prefix at once, so a fault
        // reported under another module or record fails even if its wording fits.
        EXPECT_TRUE(fault.starts_with("read error (member): " + row.m_Message[0])) << fault;
        EXPECT_NE(fault.find(row.m_Message[1]), std::string::npos) << fault;
    }
}
