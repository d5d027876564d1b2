// The JSON name table: one name per id, one id per name, readable names.
#include "framework/JsonNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace {

TEST(JsonNamesTest, IdsAndNamesAreUnique)
{
    std::map<Tarko::JsonNameID, std::string> byID;
    std::map<std::string, Tarko::JsonNameID> byName;
    for (const Tarko::JsonNameEntry& entry : Tarko::AllJsonNames()) {
        SCOPED_TRACE(entry.m_Name);
        EXPECT_GT(entry.m_ID, 0);
        EXPECT_TRUE(byID.emplace(entry.m_ID, entry.m_Name).second)
            << "id " << entry.m_ID << " also named " << byID[entry.m_ID];
        EXPECT_TRUE(byName.emplace(entry.m_Name, entry.m_ID).second) << "name also used by id " << byName[entry.m_Name];
    }
}

TEST(JsonNamesTest, EveryIdFindsItsName)
{
    for (const Tarko::JsonNameEntry& entry : Tarko::AllJsonNames())
        EXPECT_EQ(Tarko::FindJsonName(entry.m_ID), entry.m_Name) << entry.m_ID;
    for (const Tarko::JsonNameID unnamed : {0, -1, 8191, 8192, 987654})
        EXPECT_EQ(Tarko::FindJsonName(unnamed), "") << unnamed;
}

TEST(JsonNamesTest, NamesAreUpperCamelCaseAndNotDecimal)
{
    for (const Tarko::JsonNameEntry& entry : Tarko::AllJsonNames()) {
        SCOPED_TRACE(entry.m_ID);
        const std::string name = entry.m_Name;
        ASSERT_FALSE(name.empty());
        // A name that looked like a number or like "Value<n>" would clash with the stored forms of
        // unnamed ids and unnamed values.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name.front()))) << name;
        EXPECT_FALSE(name.rfind("Value", 0) == 0 && name.find_first_not_of("0123456789", 5) == std::string::npos)
            << name;
        for (char c : name)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
    }
}

TEST(JsonNamesTest, UnnamedIdsAreStoredAsDecimalText)
{
    EXPECT_EQ(Tarko::JsonMemberName(1212), "TableName");
    EXPECT_EQ(Tarko::JsonMemberName(987654), "987654");
    EXPECT_EQ(Tarko::FindJsonName(987654), "");
}

} // namespace
