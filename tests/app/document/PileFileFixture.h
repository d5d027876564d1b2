// A test fixture for whole data files of a document: writing (header, then modules) in either
// form, opening the bytes again, the keys and record counts of a positional file's modules, and
// what a record writes (to compare records without comparing members outside their file form).
#pragma once

#include "app/document/PileDataModules.h"
#include "app/document/PileDoc.h"

#include "framework/ModelFileForms.h"
#include "tests/common/ScriptedUserPrompt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace PileTest {

class PileFileTest : public ::testing::Test
{
protected:
    void SetUp() override { SetProgramVersionTextForTests("20.0"); }
    void TearDown() override { SetProgramVersionTextForTests(""); }

    // The whole file: header, then modules.
    static std::string Write(CPileDoc& document, bool json)
    {
        Tarko::FileIO::CDataFile file =
            json ? Tarko::FileIO::CDataFile::CreateJson() : Tarko::FileIO::CDataFile::CreatePositional();
        Tarko::WriteTarkoHeader(file, document.m_PileData);
        EXPECT_TRUE(document.WriteModules(file));
        return json ? file.Text() : std::string(file.Bytes());
    }

    static Tarko::FileIO::CDataFile Open(const std::string& bytes, bool json)
    {
        return json ? Tarko::FileIO::CDataFile::ParseJson(bytes) : Tarko::FileIO::CDataFile::OpenPositional(bytes);
    }

    // Reads a whole file into the document as opening does (header, then modules); the modules'
    // result.
    static bool Read(CPileDoc& document, const std::string& bytes, bool json)
    {
        const Tarko::FileIO::CDataFile file = Open(bytes, json);
        Tarko::ReadTarkoHeader(file, document.m_PileData);
        return document.ReadModules(file);
    }

    // What a record, or each record of a list, writes in the positional form.
    template <class R>
    static std::string Stored(const R& record)
    {
        Tarko::FileIO::CDataFile file = Tarko::FileIO::CDataFile::CreatePositional();
        record.Write(file);
        return std::string(file.Bytes());
    }
    template <class List>
    requires requires(const List& list) { list.begin()->Write(std::declval<Tarko::FileIO::CDataFile&>()); }
    static std::vector<std::string> Stored(const List& records)
    {
        std::vector<std::string> stored;
        for (const auto& record : records)
            stored.push_back(Stored(record));
        return stored;
    }

    // The key and record count of each module of a positional file, in order.
    static std::vector<std::pair<int, int>> Modules(const std::string& bytes)
    {
        const Tarko::FileIO::CDataFile file = Tarko::FileIO::CDataFile::OpenPositional(bytes);
        CPileData scratch;
        Tarko::ReadTarkoHeader(file, scratch);
        std::vector<std::pair<int, int>> modules;
        Tarko::Data::CKeyParam header;
        while (file.ReadHeader(header)) {
            modules.emplace_back(header.m_Key, header.m_Count);
            EXPECT_TRUE(file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE));
        }
        return modules;
    }
    static std::vector<int> ModuleKeys(const std::string& bytes)
    {
        std::vector<int> keys;
        for (const auto& [key, count] : Modules(bytes))
            keys.push_back(key);
        return keys;
    }

    CPileAppState m_App;
    CScriptedUserPrompt m_Prompt;
    CLocalUsageLog m_UsageLog;
};

} // namespace PileTest
