// Whatever the automation's setters, adders, deleters and clears leave in a model, both file forms give back: saved and opened again in a fresh model, every value the automation reads and every member of the keyed re-save is the model held, or the call was refused naming why and changed nothing.
#include "app/automation/core/AutomationMethodTable.h"
#include "tests/app/automation/core/AutomationInputFixture.h"
#include "tests/common/PileDocFilesFixture.h"
#include "tests/common/TestPaths.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

constexpr const char* kKeepEc7Example = "bored-pile-ec7-elastic.json";
constexpr const char* kKeepWorkingLoadExample = "bored-pile-working-load.pls";
constexpr const char* kKeepExamples[] = {"bored-pile-ec7-elastic.json", "bored-pile-ec7-elastic.pls",
                                         "bored-pile-working-load.pls", "staged-cyclic.pls", "steel-tube-plugging.pls"};

std::string KeepValueText(const CAutomationValue& value)
{
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string>)
                return '"' + held + '"';
            else if constexpr (std::is_same_v<T, double>) {
                char text[40];
                std::snprintf(text, sizeof text, "%.17g", held);
                return text;
            } else
                return std::to_string(held);
        },
        value);
}

std::string KeepCallText(const CAutomationMethod& method, const std::vector<CAutomationValue>& inputs)
{
    std::string text = method.m_sName;
    for (const CAutomationValue& input : inputs)
        text += " " + KeepValueText(input);
    return text;
}

bool StartsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

// Every getter of the interface whose inputs are indices or switches.
const std::vector<const CAutomationMethod*>& IndexedGetters()
{
    static const std::vector<const CAutomationMethod*> getters = [] {
        std::vector<const CAutomationMethod*> found;
        for (const CAutomationMethod& method : AutomationMethods()) {
            bool indices = true;
            for (EAutomationKind kind : method.m_Inputs)
                indices = indices && kind == EAutomationKind::S;
            if (StartsWith(method.m_sName, "Get") && indices)
                found.push_back(&method);
        }
        return found;
    }();
    return getters;
}

// Every value the automation reads of the held model: each indexed getter at every index from 0 up
// to a bound that keeps a getter to a few hundred calls (stage 0 to 12 for one index, to 2 for five),
// each as "call = status outputs". A refusal is a reading too: an index one model holds and the
// other does not shows.
std::vector<std::string> AutomationReadings(CPileAutomation& object)
{
    std::vector<std::string> readings;
    for (const CAutomationMethod* getter : IndexedGetters()) {
        const std::size_t count = getter->m_Inputs.size();
        const short last = count <= 1 ? 12 : count == 2 ? 6 : count == 3 ? 4 : count == 4 ? 3 : 2;
        std::vector<short> index(count, 0);
        std::vector<CAutomationValue> inputs(count);
        for (;;) {
            for (std::size_t i = 0; i < count; ++i)
                inputs[i] = index[i];
            std::vector<CAutomationValue> outputs;
            const short status = getter->m_Handler(object, inputs, outputs);
            std::string line = KeepCallText(*getter, inputs) + " = " + std::to_string(status);
            if (status == 0)
                for (const CAutomationValue& output : outputs)
                    line += " " + KeepValueText(output);
            readings.push_back(std::move(line));
            std::size_t i = 0;
            for (; i < count && ++index[i] > last; ++i)
                index[i] = 0;
            if (i == count)
                break;
        }
    }
    return readings;
}

std::string KeyedValueText(const rapidjson::Value& value)
{
    if (value.IsString())
        return '"' + std::string(value.GetString(), value.GetStringLength()) + '"';
    if (value.IsNumber()) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value.GetDouble());
        return text;
    }
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    return value.IsNull() ? "null" : "(object or array)";
}

// The first member (a path of names and positions) where two keyed texts differ, with both values;
// "" when they agree member by member, in order.
std::string FirstKeyedDifference(const rapidjson::Value& held, const rapidjson::Value& reopened,
                                 const std::string& path)
{
    if (held.GetType() != reopened.GetType() && !(held.IsNumber() && reopened.IsNumber()))
        return path + ": " + KeyedValueText(held) + " held, " + KeyedValueText(reopened) + " reopened";
    if (held.IsObject()) {
        auto a = held.MemberBegin();
        auto b = reopened.MemberBegin();
        for (; a != held.MemberEnd() && b != reopened.MemberEnd(); ++a, ++b) {
            const std::string name(a->name.GetString(), a->name.GetStringLength());
            if (name != std::string(b->name.GetString(), b->name.GetStringLength()))
                return path + "/" + name + ": reopened has " + b->name.GetString() + " in its place";
            if (std::string found = FirstKeyedDifference(a->value, b->value, path + "/" + name); !found.empty())
                return found;
        }
        if (a != held.MemberEnd())
            return path + "/" + a->name.GetString() + ": missing when reopened";
        if (b != reopened.MemberEnd())
            return path + "/" + b->name.GetString() + ": only when reopened";
        return "";
    }
    if (held.IsArray()) {
        for (rapidjson::SizeType i = 0; i < held.Size() && i < reopened.Size(); ++i)
            if (std::string found = FirstKeyedDifference(held[i], reopened[i], path + "[" + std::to_string(i) + "]");
                !found.empty())
                return found;
        if (held.Size() != reopened.Size())
            return path + ": " + std::to_string(held.Size()) + " elements held, " + std::to_string(reopened.Size()) +
                   " reopened";
        return "";
    }
    if (held.IsNumber() ? held.GetDouble() != reopened.GetDouble() : held != reopened)
        return path + ": " + KeyedValueText(held) + " held, " + KeyedValueText(reopened) + " reopened";
    return "";
}

std::string FirstKeyedDifference(const std::string& held, const std::string& reopened)
{
    rapidjson::Document a;
    rapidjson::Document b;
    a.Parse(held.c_str(), held.size());
    b.Parse(reopened.c_str(), reopened.size());
    if (a.HasParseError() || b.HasParseError())
        return "a keyed text does not parse";
    return FirstKeyedDifference(a, b, "");
}

class AutomationCallsKeepTest : public AutomationInputTest::CAutomationInputFixture
{
protected:
    AutomationCallsKeepTest() { std::filesystem::create_directories(m_Environment.path("keep")); }

    std::string Path(const std::string& name) const { return m_Environment.path("keep/" + name); }

    // Saves the held model in each form and opens it in a fresh model: "" when the opening says
    // nothing and every reading and every keyed member is as held; otherwise what differs first.
    std::string FirstDifferenceThroughFiles(const std::string& stem)
    {
        const std::vector<std::string> held = AutomationReadings(m_Object);
        for (const char* form : {".json", ".pls"})
            if (m_Object.SaveAs(Path(stem + form)) != 0)
                return std::string(form) + ": the save was refused: " + m_Object.LastError() + "\n" +
                       m_Object.LastErrorDetails();
        for (const char* form : {".pls", ".json"}) {
            const std::string path = Path(stem + form);
            CPileAutomation reader(m_Host);
            if (reader.Open(path) != 0)
                return std::string(form) + ": the opening was refused: " + reader.LastError();
            std::string found;
            if (!reader.LastErrorDetails().empty())
                found = "the opening changed the model: " + reader.LastErrorDetails();
            const std::vector<std::string> reopened = AutomationReadings(reader);
            for (std::size_t i = 0; found.empty() && i < held.size(); ++i)
                if (i >= reopened.size() || held[i] != reopened[i])
                    found = "held " + held[i] + ", reopened " + (i < reopened.size() ? reopened[i] : "nothing");
            if (found.empty())
                found = FirstKeyedDifference(PileTest::DocumentModules(*m_Object.GetDocument(), true),
                                             PileTest::DocumentModules(*reader.GetDocument(), true));
            reader.Close();
            if (!found.empty())
                return std::string(form) + ": " + found;
        }
        return "";
    }
};

// ---- The classes found, each a row, on the code-based and the working-load example ----

// The capacities the analysis gives: the status of Analyse and every ultimate, design and
// code-based capacity of stage 0 it stores.
std::vector<std::string> AnalysedCapacities(CPileAutomation& object)
{
    std::vector<std::string> read{"Analyse = " + std::to_string(object.Analyse())};
    for (short profile = 1; profile <= 3; ++profile)
        for (short level = 1; level <= 40; ++level) {
            double value = 0.0;
            if (object.GetUltimateCapacity(0, profile, 1, level, value) != 0)
                break;
            read.push_back(KeepValueText(value));
            read.push_back(object.GetDesignCapacity(0, profile, 1, level, value) == 0 ? KeepValueText(value) : "-");
            for (short combination = 1; combination <= 4; ++combination)
                read.push_back(object.GetCodeBasedCapacity(0, profile, 1, level, combination, 1, value) == 0
                                   ? KeepValueText(value)
                                   : "-");
        }
    return read;
}

TEST_F(AutomationCallsKeepTest, EachClassOfCallLeavesWhatTheFilesGiveBackWithTheSameCapacities)
{
    CPileAutomation& object = m_Object;
    const auto ok = [&object](short status) { EXPECT_EQ(status, 0) << object.LastError(); };
    const auto codeOf = [&object] {
        short code = -1;
        EXPECT_EQ(object.GetDesignCode(code), 0);
        return code;
    };
    struct Row
    {
        const char* m_sCalls;
        std::function<short()> m_Calls; // the status of the last call
        const char* m_sRefusal;         // the last call's refusal; null when it is taken
        std::function<void()> m_Check = {};
    };
    const Row rows[] = {
        // 1. The first factor set factors nothing: every opening makes its factors 1.0 again.
        {"SetQsFactor 2 1 1 1.5", [&] { return object.SetQsFactor(2, 1, 1, 1.5); }, "qs factor of set 1 is 1"},
        {"SetNqFactor 1 1 1.5", [&] { return object.SetNqFactor(1, 1, 1.5); }, "Nq factor of set 1 is 1"},
        {"SetNcFactor 1 1 1.5", [&] { return object.SetNcFactor(1, 1, 1.5); }, "Nc factor of set 1 is 1"},
        {"SetQbFactor 1 1 1 1.2", [&] { return object.SetQbFactor(1, 1, 1, 1.2); }, "qb factor of set 1 is 1"},
        {"SetQbFactor 2 1 1 1 (the factor it holds)", [&] { return object.SetQbFactor(2, 1, 1, 1.0); }, nullptr},
        // 2 and 3. Leaving the code-based method the code goes back to a new model's, as the files
        // keep it; entering it makes the code's factor sets at once.
        {"SetCalcMethod 2, SetDesignCode 2, SetCalcMethod 1, SetCalcMethod 2",
         [&] {
             ok(object.SetCalcMethod(2));
             ok(object.SetDesignCode(2));
             ok(object.SetCalcMethod(1));
             EXPECT_EQ(codeOf(), 0) << "the code of a new model";
             EXPECT_EQ(object.SetDesignCode(2), -1) << "no code is set outside the code-based method";
             return object.SetCalcMethod(2);
         },
         nullptr, [&] { EXPECT_EQ(codeOf(), 0); }},
        {"SetCalcMethod 0, SetCalcMethod 2, SetQsFactor 2 1 2 1.7, SetDesignCode 1, SetQsFactor 2 1 2 1.7, "
         "SetNqFactor 1 2 1.3",
         [&] {
             ok(object.SetCalcMethod(0));
             ok(object.SetCalcMethod(2));
             ok(object.SetQsFactor(2, 1, 2, 1.7));
             ok(object.SetDesignCode(1));
             ok(object.SetQsFactor(2, 1, 2, 1.7));
             return object.SetNqFactor(1, 2, 1.3);
         },
         nullptr},
        // 4. Water points are held as the text form keeps them.
        {"SetWaterPoint 0 1 2 40.1 392400.3", [&] { return object.SetWaterPoint(0, 1, 2, 40.1, 392400.3); }, nullptr,
         [&] {
             double level = 0.0;
             double pressure = 0.0;
             ASSERT_EQ(object.GetWaterPointLevel(0, 1, 2, level), 0);
             ASSERT_EQ(object.GetWaterPointPressure(0, 1, 2, pressure), 0);
             EXPECT_EQ(level, AutomationInputTest::AsFloat(40.1));
             EXPECT_EQ(pressure, AutomationInputTest::AsFloat(392400.3));
         }},
        {"AddWaterPoint 0 1 41.123456789 402345.678901",
         [&] { return object.AddWaterPoint(0, 1, 41.123456789, 402345.678901); }, nullptr,
         [&] {
             short count = 0;
             double level = 0.0;
             ASSERT_EQ(object.GetNumWaterPoints(0, 1, count), 0);
             ASSERT_EQ(object.GetWaterPointLevel(0, 1, count, level), 0);
             EXPECT_EQ(level, AutomationInputTest::AsFloat(41.123456789));
         }},
        // 5. A nameless record of the first stage is named as the opening names it.
        {"SetNamedStaticLoad 0 1 \"\" 1e6 0 0", [&] { return object.SetNamedStaticLoad(0, 1, "", 1e6, 0.0, 0.0); },
         nullptr,
         [&] {
             std::string name;
             double value = 0.0;
             ASSERT_EQ(object.GetNamedStaticLoad(0, 1, name, value, value, value), 0);
             EXPECT_EQ(name, "Load 1");
         }},
        {"AddSoilProfile 0 \"\", AddLayer 0 2 0 3 0 1",
         [&] {
             ok(object.AddSoilProfile(0, ""));
             return object.AddLayer(0, 2, 0.0, 3, 0, 1);
         },
         nullptr,
         [&] {
             EXPECT_EQ(object.GetDocument()->m_PileData.m_Stages.at(0).m_SoilProfiles.at(1).Name(), "Soil Profile 2");
         }},
        {"AddGroundwaterProfile 0 \"\"", [&] { return object.AddGroundwaterProfile(0, ""); }, nullptr,
         [&] {
             EXPECT_EQ(object.GetDocument()->m_PileData.m_Stages.at(0).m_GroundWater.back().Name(),
                       "Groundwater " +
                           std::to_string(object.GetDocument()->m_PileData.m_Stages.at(0).m_GroundWater.size()));
         }},
    };
    int stem = 0;
    for (const char* example : {kKeepEc7Example, kKeepWorkingLoadExample}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(example) + ": " + row.m_sCalls);
            ASSERT_EQ(object.Open(PileTest::ExamplesDir() + "/" + example), 0) << object.LastError();
            const CSnapshot before = Snapshot();
            const short status = row.m_Calls();
            if (row.m_sRefusal != nullptr) {
                EXPECT_EQ(status, -1);
                EXPECT_NE(object.LastError().find(row.m_sRefusal), std::string::npos) << object.LastError();
                EXPECT_TRUE(Snapshot() == before) << "a refused call changed the model";
            } else {
                EXPECT_EQ(status, 0) << object.LastError();
                if (row.m_Check)
                    row.m_Check();
            }
            EXPECT_EQ(FirstDifferenceThroughFiles("row" + std::to_string(stem)), "");
            // Analysed, the model held and the model each form gives back carry the same capacities.
            const std::vector<std::string> held = AnalysedCapacities(object);
            EXPECT_GT(held.size(), 1u) << held.front() << " " << object.LastError();
            for (const char* form : {".pls", ".json"}) {
                SCOPED_TRACE(form);
                CPileAutomation reader(m_Host);
                ASSERT_EQ(reader.Open(Path("row" + std::to_string(stem) + form)), 0) << reader.LastError();
                EXPECT_EQ(AnalysedCapacities(reader), held);
                ASSERT_EQ(reader.Close(), 0);
            }
            ++stem;
            ASSERT_EQ(object.Close(), 0);
        }
    }
}

// Setting the method the model already has changes nothing: the factors set under it stay, in the
// model held and in both forms saved, where starting the method over would make them the code's
// defaults again.
TEST_F(AutomationCallsKeepTest, SettingTheMethodTheModelHasKeepsTheFactorsSetUnderIt)
{
    ASSERT_EQ(m_Object.Open(PileTest::ExamplesDir() + "/" + kKeepEc7Example), 0) << m_Object.LastError();
    short method = -1;
    ASSERT_EQ(m_Object.GetCalcMethod(method), 0);
    ASSERT_EQ(method, AnalysisOptions::CODE_BASED);
    ASSERT_EQ(m_Object.SetQsFactor(2, 1, 2, 1.7), 0) << m_Object.LastError();
    const CSnapshot before = Snapshot();
    EXPECT_EQ(m_Object.SetCalcMethod(AnalysisOptions::CODE_BASED), 0) << m_Object.LastError();
    EXPECT_TRUE(Snapshot() == before) << "the same method changed the model";
    EXPECT_EQ(Model().m_DrainedMaterials.at(0).GetQsFactor(1), 1.7f);
    for (const char* form : {".pls", ".json"}) {
        SCOPED_TRACE(form);
        ASSERT_EQ(m_Object.SaveAs(Path(std::string("same-method") + form)), 0) << m_Object.LastError();
        CPileAutomation reader(m_Host);
        ASSERT_EQ(reader.Open(Path(std::string("same-method") + form)), 0) << reader.LastError();
        EXPECT_EQ(reader.GetDocument()->m_PileData.m_DrainedMaterials.at(0).GetQsFactor(1), 1.7f);
        ASSERT_EQ(reader.Close(), 0);
    }
}

// ---- Random sequences of every setter, adder, deleter and clear ----

// Every call of the interface that changes the model.
std::vector<const CAutomationMethod*> ChangingMethods()
{
    std::vector<const CAutomationMethod*> found;
    for (const CAutomationMethod& method : AutomationMethods())
        for (const char* prefix : {"Set", "Add", "Delete", "Clear"})
            if (StartsWith(method.m_sName, prefix))
                found.push_back(&method);
    return found;
}

// The calls that change the model's shape rather than one value: its lists (every adder, deleter and
// clear), its method, code and factor sets, and the pile's kind and sections. Half the calls of a
// sequence are drawn from these, so that a few hundred calls reach the states they make.
bool ShapesTheModel(const CAutomationMethod& method)
{
    const std::string& name = method.m_sName;
    return !StartsWith(name, "Set") || name == "SetCalcMethod" || name == "SetDesignCode" || name == "SetPileType" ||
           name == "SetNumCrossSections" || name.ends_with("Factor") || name == "SetNamedStaticLoad";
}

// A value of a kind as a client might send it: indices and switches mostly within the model's
// lists, some beyond; numbers typed in many figures at the sizes the model's members take (levels,
// angles, factors, stresses, loads), and figures no float holds exactly.
CAutomationValue DrawValue(EAutomationKind kind, bool stage, std::mt19937& random)
{
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    switch (kind) {
    case EAutomationKind::S: {
        // Stage 0 and item 1 of the other lists are there in every example.
        static const short stages[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, -1};
        static const short drawn[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2, 2, 3, -1, 5, 9};
        return stage ? stages[pick(static_cast<int>(std::size(stages)))]
                     : drawn[pick(static_cast<int>(std::size(drawn)))];
    }
    case EAutomationKind::L: {
        static const std::int32_t flags[] = {0, 1, 1, -1, 2};
        return flags[pick(5)];
    }
    case EAutomationKind::B: {
        static const char* const names[] = {"", "", "Clay", "Sand 2", "Gr\xC3\xBCn", "x y"};
        return std::string(names[pick(6)]);
    }
    case EAutomationKind::D: break;
    }
    const auto figures = [&](double low, double high, int mostDecimals) {
        const double scale = std::pow(10.0, pick(mostDecimals + 1));
        return std::round(std::uniform_real_distribution<double>(low, high)(random) * scale) / scale;
    };
    static const double named[] = {0.0, 40.1, 392400.3, -1.0, 1.0, 10000.0, 18000.0, 0.3, 30.0, 1.5};
    static const double factors[] = {1.0, 1.25, 1.5, 0.8, 2.0, 1.7};
    switch (pick(6)) {
    case 0: return figures(-40.0, 40.0, 6);
    case 1: return figures(0.0, 60.0, 6);
    case 2: return figures(1.0e3, 5.0e7, 3);
    case 3: return factors[pick(6)];
    case 4: return figures(15.0, 45.0, 4);
    default: return named[pick(10)];
    }
}

// Whether a method's first input is a stage (0-based), which every other index is not.
bool TakesStageFirst(const CAutomationMethod& method)
{
    for (const char* part : {"Layer", "SoilProfile", "Groundwater", "WaterPoint", "WaterUnitWeight", "StaticLoad"})
        if (method.m_sName.find(part) != std::string::npos)
            return true;
    return false;
}

// The sequences per example: PILE_CALL_SEQUENCES when set (a hand run), else a few that keep the
// test to about two hundred calls an example.
int SequencesPerExample()
{
    if (const char* given = std::getenv("PILE_CALL_SEQUENCES"))
        return std::max(1, std::atoi(given));
    return 8;
}

TEST_F(AutomationCallsKeepTest, RandomSequencesOfEveryChangingCallLeaveWhatBothFormsGiveBack)
{
    const std::vector<const CAutomationMethod*> methods = ChangingMethods();
    ASSERT_GT(methods.size(), 90u) << "every setter, adder, deleter and clear";
    std::vector<const CAutomationMethod*> shaping;
    std::copy_if(methods.begin(), methods.end(), std::back_inserter(shaping),
                 [](const CAutomationMethod* method) { return ShapesTheModel(*method); });
    const int sequences = SequencesPerExample();
    long calls = 0;
    long refused = 0;
    int failures = 0;
    for (std::size_t example = 0; example < std::size(kKeepExamples); ++example) {
        for (int sequence = 0; sequence < sequences && failures < 5; ++sequence) {
            const unsigned seed = static_cast<unsigned>(1000 * (example + 1) + sequence);
            std::mt19937 random(seed);
            ASSERT_EQ(m_Object.Open(PileTest::ExamplesDir() + "/" + kKeepExamples[example]), 0) << m_Object.LastError();
            std::string made; // the calls, one a line, with what each gave
            std::string fault;
            const int length = std::uniform_int_distribution<int>(5, 40)(random);
            for (int call = 0; call < length && fault.empty(); ++call) {
                const std::vector<const CAutomationMethod*>& from =
                    std::uniform_int_distribution<int>(0, 1)(random) == 0 ? methods : shaping;
                const CAutomationMethod& method =
                    *from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
                std::vector<CAutomationValue> inputs;
                for (EAutomationKind kind : method.m_Inputs)
                    inputs.push_back(DrawValue(kind, inputs.empty() && TakesStageFirst(method), random));
                const CSnapshot before = Snapshot();
                std::vector<CAutomationValue> outputs;
                const short status = method.m_Handler(m_Object, inputs, outputs);
                ++calls;
                made += "  " + KeepCallText(method, inputs) + " = " + std::to_string(status) +
                        (status != 0 ? " (" + m_Object.LastError() + ")" : "") + "\n";
                if (status != 0) {
                    ++refused;
                    if (m_Object.LastError().empty())
                        fault = "a call was refused without a reason";
                    else if (!(Snapshot() == before))
                        fault = "a refused call changed the model";
                }
            }
            if (fault.empty())
                fault = FirstDifferenceThroughFiles("seed" + std::to_string(seed));
            if (!fault.empty()) {
                ++failures;
                ADD_FAILURE() << "seed " << seed << " from " << kKeepExamples[example] << ": " << fault << "\n" << made;
            }
            ASSERT_EQ(m_Object.Close(), 0);
        }
    }
    std::cout << "[ sequences ] " << sequences << " an example, " << calls << " calls, " << refused << " refused\n";
}

} // namespace
