// One-byte changes of a keyed model file: none opens with an option's word read as another option.
#include "app/document/PileDoc.h"

#include "framework/DataFile.h"
#include "framework/ModelFileForms.h"
#include "tests/app/document/PileFileFixture.h"
#include "tests/common/TestPaths.h"
#include "tests/support/KelmTestEnvironment.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every value of the members in `names` (every member when names is empty), with the member's
// name, in document order; the model header is left out.
void CollectWords(const rapidjson::Value& value, const std::string& name, const std::set<std::string>* names,
                  std::vector<std::pair<std::string, std::string>>& words)
{
    if (value.IsString() && (names == nullptr || names->contains(name)))
        words.emplace_back(name, std::string(value.GetString(), value.GetStringLength()));
    if (value.IsArray()) {
        for (const auto& element : value.GetArray())
            CollectWords(element, name, names, words);
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject())
            CollectWords(member.value, std::string(member.name.GetString(), member.name.GetStringLength()), names,
                         words);
    }
}

std::vector<std::pair<std::string, std::string>> Words(const std::string& text, const std::set<std::string>* names)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    std::vector<std::pair<std::string, std::string>> words;
    if (document.HasParseError() || !document.IsObject())
        return words;
    // Through a const value: the iterators of a non-const object compare ambiguously in C++20.
    const rapidjson::Value& root = document;
    for (const auto& member : root.GetObject())
        if (std::string(member.name.GetString(), member.name.GetStringLength()) != "ModelHeader")
            CollectWords(member.value, member.name.GetString(), names, words);
    return words;
}

class PileDocOptionWordsTest : public PileTest::PileFileTest
{
protected:
    // The text opened as opening a keyed file of this version reads it (header, rules, modules,
    // the whole text checked), written out again; empty when it is refused.
    std::string Reopened(const std::string& text)
    {
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        try {
            Tarko::FileIO::CDataFile file = Tarko::FileIO::CDataFile::ParseJson(text);
            Tarko::ReadTarkoHeader(file, document.m_PileData);
            file.SetMemberRules({.m_UnknownRefused = true, .m_MissingRefused = true, .m_MisfitRefused = true});
            Tarko::ReadTarkoHeader(file, document.m_PileData);
            if (!document.ReadModules(file))
                return {};
            file.CheckWhole();
        } catch (const std::exception&) {
            return {};
        }
        return Write(document, true);
    }
};

} // namespace

// 2,000 bytes of the example model changed one at a time at random places (seed 6), each to a
// random printable character: a file that still opens holds every option's word as written, and
// writes it back so. The option members are those whose word in the example is a keyword (capitals,
// digits, blanks and underscores: the methods, modes, codes and flags).
TEST_F(PileDocOptionWordsTest, NoOneByteChangeOpensAnOptionWordAsAnother)
{
    const std::string whole =
        KelmTest::CKelmTestEnvironment::readFile(PileTest::ExamplesDir() + "/bored-pile-ec7-elastic.json");
    std::set<std::string> options;
    const std::regex keyword("[A-Z][A-Z0-9_ ]*");
    for (const auto& [name, word] : Words(whole, nullptr))
        if (std::regex_match(word, keyword))
            options.insert(name);
    ASSERT_TRUE(options.contains("SettlementCalculationMethod"));
    ASSERT_TRUE(options.contains("DrainedEndBearingMethod"));
    ASSERT_EQ(Reopened(whole), whole) << "the example is a file this version writes";

    std::mt19937 random(6);
    std::uniform_int_distribution<std::size_t> offset(0, whole.size() - 1);
    std::uniform_int_distribution<int> printable(' ', '~');
    int opened = 0;
    int wordChanges = 0;
    for (int k = 0; k < 2000; ++k) {
        std::string changed = whole;
        const std::size_t at = offset(random);
        const char to = static_cast<char>(printable(random));
        changed[at] = to == whole[at] ? '_' : to;
        const auto words = Words(changed, &options);
        if (words != Words(whole, &options))
            ++wordChanges;
        const std::string model = Reopened(changed);
        if (model.empty())
            continue;
        ++opened;
        EXPECT_EQ(Words(model, &options), words)
            << "byte " << at << " changed to '" << changed[at] << "': " << whole.substr(at < 30 ? 0 : at - 30, 60);
    }
    EXPECT_GT(wordChanges, 20) << "the sample reaches the option words";
    EXPECT_LT(opened, 200) << "most one-byte changes are refused";
}
