// Damage to a keyed model file at its top level, made on the parsed document and written back: the
// modules taken out, emptied, repeated, renamed, or the file closed after one of them.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace PileTest {

// The text with edit applied to its parsed root object.
inline std::string EditedKeyedFile(const std::string& text, const std::function<void(rapidjson::Document&)>& edit)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError());
    edit(document);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

// The names of the root's members, in order.
inline std::vector<std::string> RootMemberNames(const std::string& text)
{
    std::vector<std::string> names;
    EditedKeyedFile(text, [&](rapidjson::Document& root) {
        for (const auto& member : std::as_const(root).GetObject())
            names.emplace_back(member.name.GetString(), member.name.GetStringLength());
    });
    return names;
}

// Edits of the root: the member named taken out, its value replaced, the member written a second
// time after itself, renamed, and every member after the first count taken out (the file closed
// right after them).
inline std::function<void(rapidjson::Document&)> WithoutMember(const std::string& name)
{
    return [name](rapidjson::Document& root) { EXPECT_TRUE(root.EraseMember(name.c_str())); };
}
inline std::function<void(rapidjson::Document&)> WithMemberValue(const std::string& name, rapidjson::Type type)
{
    return [name, type](rapidjson::Document& root) { root[name.c_str()] = rapidjson::Value(type); };
}
inline std::function<void(rapidjson::Document&)> WithMemberTwice(const std::string& name)
{
    return [name](rapidjson::Document& root) {
        rapidjson::Document copy;
        copy.CopyFrom(root, copy.GetAllocator());
        root.RemoveAllMembers();
        for (const auto& member : std::as_const(copy).GetObject()) {
            const bool twice = member.name.GetString() == name;
            for (int time = 0; time < (twice ? 2 : 1); ++time)
                root.AddMember(rapidjson::Value(member.name, root.GetAllocator()),
                               rapidjson::Value(member.value, root.GetAllocator()), root.GetAllocator());
        }
    };
}
inline std::function<void(rapidjson::Document&)> WithMemberRenamed(const std::string& name, const std::string& to)
{
    return [name, to](rapidjson::Document& root) {
        root.FindMember(name.c_str())
            ->name.SetString(to.c_str(), static_cast<rapidjson::SizeType>(to.size()), root.GetAllocator());
    };
}
inline std::function<void(rapidjson::Document&)> ClosedAfter(std::size_t count)
{
    return [count](rapidjson::Document& root) {
        while (root.MemberCount() > count)
            root.RemoveMember(root.MemberEnd() - 1);
    };
}

} // namespace PileTest
