// The field walk of a record: one walk per record serves reading and writing in both file forms.
//
// A record declares its fields once, in one private template, and runs it with a CFieldReader
// (holding the file and the version stored for the record) or a CFieldWriter (holding the file and
// the class's current version). Each kind of field has one helper; a record calls helpers (and the
// structure calls of CDataFile through them), never the byte stream.
//
// Worked example: a record of version 3; the boundary radius was added in version 2, the label list
// in version 3; in the keyed form the method is a keyword and the two sizes sit in a nested object.
//
//     class CShaftSketch : public Tarko::NamedEntity
//     {
//     public:
//         enum METHOD { METHOD_BETA = 1, METHOD_EARTH_PRESSURE = 2 };
//         static constexpr int kVersion = 3;
//         static int GetVersion() { return kVersion; }
//
//         CShaftSketch() : NamedEntity(0, "", 773) {}
//         Storage<float> m_Width{0.6f, 901, DIMENSION_LENGTH};        // m
//         Storage<double> m_Radius{10.0, 902, DIMENSION_LENGTH};      // m, from version 2
//         Storage<bool> m_Hollow{false, 903};
//         METHOD m_Method = METHOD_BETA;                              // keyword id 904
//         std::vector<CLabelSketch> m_Labels;                         // array 905, from version 3
//
//         CShaftSketch& Read(const CDataFile& f, int version) { Walk(*this, CFieldReader(f, version)); return *this; }
//         void Write(CDataFile& f) const { Walk(*this, CFieldWriter(f, kVersion)); }
//         bool operator==(const CShaftSketch&) const = default;
//
//         static std::string GetMethod(METHOD m) { return m == METHOD_BETA ? "BETA" : "EARTH_PRESSURE"; }
//         static METHOD MapCStrToMethod(const std::string& k) { return k == "BETA" ? METHOD_BETA : METHOD_EARTH_PRESSURE; }
//
//     private:
//         template <class Self, class Io>
//         static void Walk(Self& self, Io&& io)
//         {
//             io.Field(self.SCStrName());
//             io.Object(906, [&] {                      // keyed: object 906; positional: nothing
//                 io.Field(self.m_Width);
//                 if (io.Since(2))
//                     io.Field(self.m_Radius);
//             });
//             io.FlagInt(self.m_Hollow);                // positional int 0/1, keyed "YES"/"NO"
//             io.Enum(self.m_Method, 904, GetMethod, MapCStrToMethod);
//             if (io.Since(3))
//                 io.Records(self.m_Labels, 905, CLabelSketch::GetVersion());
//         }
//     };
//
// Rules the helpers keep:
// - Since(v) is true when writing, true when reading the keyed form (it carries no version gates;
//   the shell passes -1 as the version of keyed records), and "stored version >= v" otherwise.
//   A field skipped by a gate keeps its default, so give it one in the constructor.
// - Where the two forms hold different fields, branch on io.IsJson() inside the walk.
// - A list of small records with named members (points, pairs, texts) is an ObjectList: the record
//   gives the walk of one element, the helper the array of objects, the count and its check.
// - Counts read from the file are checked before they size anything (ElementReaders.h).
// - A whole number that chooses, counts or numbers something is read through the helper of its
//   kind, never Field: Enum (a keyword table), Option (a set without one), EnumNumber (a keyword
//   table's number in both forms), the Flag helpers, ZeroOrOther, Count, ListNumber, UnitNumber.
//   Each refuses, naming the member, a number that chooses, counts or names nothing, which would open as
//   something else; where stored files read every number (a flag, any number but 0 true; an option
//   "0 the one, any other the other"), the helper reads it so (Flag helpers, ZeroOrOther).
#pragma once

#include "framework/BaseUnits.h"
#include "framework/DataFile.h"
#include "framework/ElementReaders.h"
#include "framework/JsonNames.h"
#include "framework/NumberText.h"
#include "framework/OptionSet.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <limits>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tarko::FileIO {

// Whether each element of a record list is wrapped in an object by the list helper (the usual way)
// or opens its own object in its Write (records whose layout says they do).
enum class EElementObject { BY_LIST, BY_ELEMENT };

// What follows each element of an object list in the positional form: nothing, a record end inside
// the record (WriteEnd(true)), or the end of one record of the module (WriteEnd(false); the elements
// are the module's records).
enum class EElementEnd { NONE, ELEMENT, RECORD };

// The positional layout of an object list (ObjectList). The defaults are the usual layout: the
// count, checked at two bytes an element at least, then each element's fields.
struct CObjectListForm
{
    std::size_t m_MinElementBytes = kMinElementBytes; // the fewest bytes one element takes
    ECountRule m_CountRule = ECountRule::STRICT;
    EElementEnd m_End = EElementEnd::NONE;
    // The count, when the file does not store it with the list (a module header holds it); it is
    // checked like a stored one.
    std::optional<int> m_Count = std::nullopt;
};

// A record's first list per factor set: its length, which each later list per factor set of the
// record must hold (one value per factor set each), and its member, which a refusal names.
struct CFactorSetList
{
    std::size_t m_Length = 0;
    JsonNameID m_ID = 0;
};

// What a positional enumeration number stands for: the option itself (a number of no option is
// refused), or a number the record converts after reading (an older numbering), read as it stands.
enum class EOptionNumber { OPTION, CONVERTED };

// The value type under a storage: T for Storage<T>, else the type itself.
template <class T>
struct CStoredValue
{
    using Type = T;
};
template <class T>
struct CStoredValue<Storage<T>>
{
    using Type = T;
};

class CFieldReader
{
public:
    CFieldReader(const CDataFile& file, int version) : m_File(file), m_Version(version) {}

    static constexpr bool IsReading() { return true; }
    bool IsJson() const { return m_File.IsJson(); }
    int Version() const { return m_Version; }
    bool Since(int version) const { return m_File.IsJson() || m_Version >= version; }
    const CDataFile& File() const { return m_File; }

    // A storage scalar: the next field, or the member of its name id.
    void Field(Storage<int>& value) const { m_File.ReadInt(value); }
    void Field(Storage<float>& value) const { m_File.ReadFloat(value); }
    void Field(Storage<double>& value) const { m_File.ReadDouble(value); }
    void Field(Storage<std::string>& value) const { m_File.ReadString(value); }

    // Flags. Keyed: always the word "YES"/"NO" (also booleans and numbers) under the storage's id,
    // except FlagNumber. Positional: the word (FlagWord) or a number (FlagInt). FlagNumber: an int in
    // both forms (keyed: an int member). A flag is written as 1 or 0 and read as stored files hold
    // it: any whole number other than 0 is true (not only 1 stands for true in them). Earlier
    // versions wrote some flags as a character's code, which is the same decimal line as an int's:
    // those are read as any other number, not held to a character's range.
    void FlagWord(Storage<bool>& value) const { m_File.ReadBool(value); }
    void FlagInt(Storage<bool>& value) const
    {
        if (IsJson())
            m_File.ReadBool(value);
        else
            value = m_File.ReadInt() != 0;
    }
    void FlagNumber(Storage<bool>& value) const
    {
        Storage<int> number(value ? 1 : 0, value.Name());
        if (m_File.ReadInt(number))
            value = number.Get() != 0;
    }

    // A whole number that chooses one of a set of options no keyword table names (an int in both
    // forms): one of no option is refused, naming the member and the options it takes.
    void Option(Storage<int>& value, const COptionSet& options) const
    {
        m_File.ReadInt(value);
        RefuseUnlessOption(value.Get(), value.Name().m_JsonNameID, options);
    }

    // A whole number of two options that stored files read "0 the one, any other number the other"
    // (an int in both forms): every number other than 0 reads as other, the number the program
    // writes for that option, so that each door that reads the member finds one of the two.
    void ZeroOrOther(Storage<int>& value, int other) const
    {
        if (m_File.ReadInt(value) && value.Get() != 0)
            value = other;
    }

    // An enumeration stored as its number in both forms (keyed: an int member, as the combined
    // material of older files holds its methods): a number that no keyword maps back to is refused,
    // naming the member and the numbers it takes with their keywords.
    template <class ToKeyword, class FromKeyword>
    void EnumNumber(Storage<int>& value, ToKeyword&& toKeyword, FromKeyword&& fromKeyword) const
    {
        m_File.ReadInt(value);
        if (IsOption<int>(value.Get(), toKeyword, fromKeyword))
            return;
        std::string options;
        for (int candidate = 0; candidate <= kLargestKeywordValue; ++candidate) {
            if (const auto word = KeywordOf<int>(candidate, toKeyword, fromKeyword))
                options += (options.empty() ? "" : ", ") + std::to_string(candidate) + " " + *word;
        }
        m_File.RefuseMember("the member \"" + JsonMemberName(value.Name().m_JsonNameID) + "\" holds " +
                            std::to_string(value.Get()) + ", which is no option (" + options + ")");
    }

    // An enumeration: positional, its int value; keyed, the keyword under id, mapped back by
    // fromKeyword (a missing member leaves the value). A word that is no keyword of the member is
    // refused, naming the words it takes: a keyword table maps any other text to one of its values,
    // which would open as another option. A number is refused alike when it is the option itself
    // and no keyword maps back to it; one the record converts after reading is taken as it stands.
    // A table may spell a value that is no option of its own (its count, which a lookup gives for
    // a word it does not know): a rule, a callable of the enumeration answering whether a value
    // is an option, keeps such values out; their numbers and words are refused as any other.
    template <class E, class ToKeyword, class FromKeyword, class Rule = EOptionNumber>
    void Enum(E& value, JsonNameID id, ToKeyword&& toKeyword, FromKeyword&& fromKeyword,
              Rule rule = EOptionNumber::OPTION) const
    {
        if (!IsJson()) {
            const int read = m_File.ReadInt();
            bool converted = false;
            if constexpr (std::is_same_v<Rule, EOptionNumber>)
                converted = rule == EOptionNumber::CONVERTED;
            if (!converted && !IsOption<E>(read, toKeyword, fromKeyword, rule))
                m_File.RefuseMember("the member \"" + JsonMemberName(id) + "\" holds " + std::to_string(read) +
                                    ", which is no option");
            value = static_cast<E>(read);
            return;
        }
        Storage<std::string> keyword(std::string(), id);
        if (!m_File.ReadString(keyword))
            return;
        const auto read = static_cast<E>(fromKeyword(keyword.Get()));
        if (std::string(toKeyword(read)) != keyword.Get() ||
            !IsOption<E>(static_cast<int>(read), toKeyword, fromKeyword, rule))
            m_File.RefuseMember("the member \"" + JsonMemberName(id) + "\" holds \"" + keyword.Get() +
                                "\", which is none of the words it takes (" +
                                KeywordList<E>(toKeyword, fromKeyword, rule) + ")");
        value = read;
    }

    // Whether a number is an option of an enumeration: one whose keyword maps back to it, and which
    // the rule, when there is one, takes.
    template <class E, class ToKeyword, class FromKeyword, class Rule = EOptionNumber>
    static bool IsOption(int number, ToKeyword& toKeyword, FromKeyword& fromKeyword,
                         const Rule& rule = EOptionNumber::OPTION)
    {
        if (!KeywordOf<E>(number, toKeyword, fromKeyword))
            return false;
        if constexpr (std::is_same_v<Rule, EOptionNumber>)
            return true;
        else
            return rule(static_cast<E>(number));
    }

    // A plain value with no name id: the next field (keyed: the next unnamed value, "Value", ...).
    // A vector is one field of its components (keyed: an array of numbers).
    void Plain(int& value) const { value = m_File.ReadInt(); }
    void Plain(float& value) const { value = m_File.ReadFloat(); }
    void Plain(double& value) const { value = m_File.ReadDouble(); }
    void Plain(std::string& value) const { value = m_File.ReadString(); }
    void Plain(char& value) const { value = m_File.ReadChar(); }
    void Plain(std::array<float, 3>& value) const { value = m_File.ReadVsingle3(); }
    void Plain(std::array<double, 2>& value) const { value = m_File.ReadVdouble2(); }

    // A value (int, float, double, text, or a flag word "YES"/"NO") under a name id, for members
    // that are not storages of their record (elements of lists, converted values). Positional: the
    // next field. Keyed: the member of the id (0: the next unnamed value); a missing member leaves
    // the value and gives false. A storage passes its value.
    template <class T>
    bool Named(T& value, JsonNameID id, Dimension dimension = DIMENSION_NONE) const
    {
        if constexpr (!std::is_same_v<typename CStoredValue<T>::Type, T>) {
            auto plain = value.Get();
            if (!Named(plain, id, dimension))
                return false;
            value = plain;
            return true;
        } else {
            Storage<T> named(value, id, dimension);
            if (!ReadStorage(named))
                return false;
            value = named.Get();
            return true;
        }
    }

    // A count that sizes nothing here (an input, a stored figure): the field, refused naming the
    // member when negative.
    void Count(Storage<int>& value) const
    {
        m_File.ReadInt(value);
        RefuseNegativeCount(value);
    }
    // A count already read is refused, naming the member, when negative.
    void RefuseNegativeCount(const Storage<int>& value) const
    {
        if (value.Get() < 0)
            m_File.RefuseMember("the member \"" + JsonMemberName(value.Name().m_JsonNameID) + "\" holds " +
                                std::to_string(value.Get()) + ", which is no count");
    }

    // The number of a unit of a dimension (an index into the catalogue's units of it, CBaseUnits):
    // refused, naming the member and the numbers that name a unit, unless it names one. A dimension
    // without units (one this program does not know) has none to name: its number is left as read.
    void UnitNumber(Storage<int>& value, Dimension dimension) const
    {
        m_File.ReadInt(value);
        const int units = Data::CBaseUnits::NumUnits(dimension);
        if (units > 0 && (value.Get() < 0 || value.Get() >= units))
            m_File.RefuseMember("the member \"" + JsonMemberName(value.Name().m_JsonNameID) + "\" holds " +
                                std::to_string(value.Get()) + ", which names no unit (0 to " +
                                std::to_string(units - 1) + " name the units of its dimension)");
    }

    // The number of an entry of one of the model's lists (a curve chosen by its number): refused,
    // naming the member, below the least number it takes. The lists may come later in the file, so
    // how far it may go is the model's to hold once the model is whole.
    void ListNumber(Storage<int>& value, int least) const
    {
        m_File.ReadInt(value);
        if (value.Get() < least)
            m_File.RefuseMember("the member \"" + JsonMemberName(value.Name().m_JsonNameID) + "\" holds " +
                                std::to_string(value.Get()) + ", below " + std::to_string(least) +
                                ", the least number it takes");
    }

    // The length of a list that the keyed form names beside it as member id: the stored length
    // (0 when it is missing, and always 0 in the positional form, which holds no such member).
    template <class List>
    int KeyedCount(const List&, JsonNameID id) const
    {
        Storage<int> count(0, id);
        if (IsJson())
            m_File.ReadInt(count);
        return count;
    }

    // Keyed form: the count read beside a list (KeyedCount) must be the list's length as read;
    // refused naming the member otherwise (CDataFile::HoldCount). Positional: nothing.
    template <class List>
    void HoldCount(const List& list, JsonNameID id, int count) const
    {
        if (IsJson())
            m_File.HoldCount(id, count, std::ranges::size(list));
    }

    // An embedded record or GeoID: its own Read (with version when it takes one).
    template <class R>
    void Record(R& record, int version) const
    {
        ReadInto(record, m_File, version);
    }

    // A positional record end inside the record (after an embedded element); keyed: nothing.
    void End() const { m_File.ReadEnd(true, false); }

    // A vector of records. Positional: the element version, the count, then each element followed
    // by its record end. Keyed: array arrayID of element objects (a missing array leaves the list).
    template <class R>
    void Records(std::vector<R>& elements, JsonNameID arrayID, int elementVersion,
                 EElementObject wrap = EElementObject::BY_LIST) const
    {
        const int storedVersion = IsJson() ? elementVersion : m_File.ReadInt();
        RecordsOfVersion(elements, arrayID, storedVersion, wrap);
    }

    // Records without their version: positional, the count then each element with its record end,
    // read as the given version (one version stored for several lists); keyed, as Records.
    template <class R>
    void RecordsOfVersion(std::vector<R>& elements, JsonNameID arrayID, int version,
                          EElementObject = EElementObject::BY_LIST) const
    {
        if (IsJson()) {
            if (!m_File.SelectCurrentArray(arrayID))
                return;
            ReadVectorElements(elements, 0, m_File, m_Version);
            m_File.FinishCurrentArray(true);
            return;
        }
        ReadVectorElements(elements, ReadCount(m_File), m_File, version);
    }

    // A list of small records whose fields element(io, item) walks with this io's helpers, named
    // members in the keyed form (Named, Field, ...). Keyed: array arrayID with one object per
    // element; a present array replaces the list (each element starts as fresh; an element walk
    // that answers false leaves its element out, for incomplete objects), a missing one leaves it.
    // Positional (CObjectListForm): the count, checked before the list is sized, then each element
    // starting as fresh, its fields and what the form says follows it. Under NON_POSITIVE_KEEPS a
    // count of 0 or less leaves the list.
    template <class T, class Element>
    void ObjectList(std::vector<T>& list, JsonNameID arrayID, Element&& element, const CObjectListForm& form = {},
                    const T& fresh = T{}) const
    {
        const auto walk = [&](T& item) {
            if constexpr (std::is_same_v<std::invoke_result_t<Element&, const CFieldReader&, T&>, bool>)
                return element(*this, item);
            else
                return (element(*this, item), true);
        };
        if (IsJson()) {
            if (!m_File.SelectCurrentArray(arrayID))
                return;
            list.clear();
            ForEachCurrentElement(m_File, std::numeric_limits<std::size_t>::max(), [&](std::size_t) {
                T item = fresh;
                if (walk(item))
                    list.push_back(std::move(item));
            });
            m_File.FinishCurrentArray(true);
            return;
        }
        const std::size_t minBytes = form.m_MinElementBytes + (form.m_End != EElementEnd::NONE ? kRecordEndBytes : 0);
        const int count = form.m_Count ? CheckCount(m_File, *form.m_Count, minBytes, form.m_CountRule)
                                       : ReadCount(m_File, minBytes, form.m_CountRule);
        if (count <= 0 && form.m_CountRule == ECountRule::NON_POSITIVE_KEEPS)
            return;
        // Appended as read: memory follows the elements present, not the count.
        list.clear();
        for (int i = 0; i < count; ++i) {
            walk(list.emplace_back(fresh));
            if (form.m_End != EElementEnd::NONE)
                m_File.ReadEnd(form.m_End == EElementEnd::ELEMENT, false);
        }
    }

    // Keyed form only: the objects of array arrayID in order, at most limit of them, each made
    // current while element(index) reads its members. False when the array is missing.
    template <class Element>
    bool EachObject(JsonNameID arrayID, std::size_t limit, Element&& element) const
    {
        assert(IsJson() && "the positional form holds no objects");
        if (!IsJson() || !m_File.SelectCurrentArray(arrayID))
            return false;
        ForEachCurrentElement(m_File, limit, element);
        m_File.FinishCurrentArray(true);
        return true;
    }

    // A list of numbers (float, double or int). Positional: the count, then each value as a field.
    // Keyed: array arrayID; each element is a number, or an object holding it as member
    // elementMember (0: "Value"); each is read as a field of the list's type. A missing array, or
    // under NON_POSITIVE_KEEPS a count of 0 or less, leaves the list.
    template <class T>
    void Numbers(std::vector<T>& values, JsonNameID arrayID, JsonNameID elementMember = 0,
                 ECountRule rule = ECountRule::STRICT) const
    {
        using Value = typename CStoredValue<T>::Type;
        if (IsJson()) {
            if (!m_File.SelectCurrentArray(arrayID))
                return;
            values.clear();
            for (std::size_t index = 0; const rapidjson::Value* item = m_File.GetRJElement(index); ++index)
                values.emplace_back() = JsonElementNumber<Value>(*item, elementMember);
            m_File.FinishCurrentArray(true);
            return;
        }
        const int count = ReadCount(m_File, kMinElementBytes, rule);
        if (count <= 0 && rule == ECountRule::NON_POSITIVE_KEEPS)
            return;
        values.clear();
        for (int i = 0; i < count; ++i)
            values.emplace_back() = PositionalNumber<Value>();
    }

    // A later list per factor set of a record: as Numbers, and refused, naming its member, when it
    // holds another number of values than the record's first such list (a count shifted by damage
    // reads the next list's count as a value and leaves that list short). Positional: refused at its
    // count, before a value is read. Keyed: refused, under the misfit rule, when the array is
    // present. No first list (nullopt: the record's version held none) holds it to nothing.
    template <class T>
    void FactorSetNumbers(std::vector<T>& values, JsonNameID arrayID, JsonNameID elementMember,
                          const std::optional<CFactorSetList>& first) const
    {
        if (IsJson()) {
            const bool held = m_File.HasMember(arrayID);
            Numbers(values, arrayID, elementMember);
            if (first && held && m_File.MisfitsRefused())
                HoldFactorSetLength(values.size(), arrayID, *first);
            return;
        }
        const int count = ReadCount(m_File);
        if (first)
            HoldFactorSetLength(static_cast<std::size_t>(count), arrayID, *first);
        values.clear();
        for (int i = 0; i < count; ++i)
            values.emplace_back() = PositionalNumber<typename CStoredValue<T>::Type>();
    }

    // A fixed array of records, doubles or texts whose count the record knows (Algorithm of the
    // fixed-array reader: each element followed by a record end). Positional only.
    template <class Array>
    bool FixedArray(Array& array, int count, int elementVersion) const
    {
        return ReadFixedArray(array, count, m_File, elementVersion);
    }

    // A nested object: keyed, entered when member id is present (the body is skipped otherwise, so
    // its fields keep their values); positional, the body's fields inline.
    template <class Body>
    void Object(JsonNameID id, Body&& body) const
    {
        if (!IsJson()) {
            body();
            return;
        }
        if (!m_File.SelectCurrentObject(id))
            return;
        body();
        m_File.FinishCurrentObject(true);
    }

private:
    // The keywords of an enumeration, in the order of their values: "\"A\", \"B\" or \"C\"". A value's
    // keyword is one when it maps back to the value (a value outside the table gives a fallback
    // text); the enumerations stored as keywords take small values.
    static constexpr int kLargestKeywordValue = 63;

    // The keyword of a value, when one maps back to it (nothing for a value outside 0..63).
    template <class E, class ToKeyword, class FromKeyword>
    static std::optional<std::string> KeywordOf(int value, ToKeyword& toKeyword, FromKeyword& fromKeyword)
    {
        if (value < 0 || value > kLargestKeywordValue)
            return std::nullopt;
        // An enumeration without a fixed type holds only the values of its range: a function of an
        // int is asked with the int.
        std::string word;
        if constexpr (std::is_invocable_v<ToKeyword&, int>)
            word = toKeyword(value);
        else
            word = toKeyword(static_cast<E>(value));
        if (static_cast<int>(fromKeyword(word)) != value)
            return std::nullopt;
        return word;
    }

    template <class E, class ToKeyword, class FromKeyword, class Rule>
    static std::string KeywordList(ToKeyword& toKeyword, FromKeyword& fromKeyword, const Rule& rule)
    {
        std::vector<std::string> words;
        for (int candidate = 0; candidate <= kLargestKeywordValue; ++candidate) {
            if (IsOption<E>(candidate, toKeyword, fromKeyword, rule))
                words.push_back("\"" + *KeywordOf<E>(candidate, toKeyword, fromKeyword) + "\"");
        }
        std::string list;
        for (std::size_t i = 0; i < words.size(); ++i)
            list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
        return list;
    }

    void RefuseUnlessOption(int number, JsonNameID id, const COptionSet& options) const
    {
        if (!options.Holds(number))
            m_File.RefuseMember("the member \"" + JsonMemberName(id) + "\" holds " + std::to_string(number) +
                                ", which is " + options.Described());
    }

    void HoldFactorSetLength(std::size_t length, JsonNameID id, const CFactorSetList& first) const
    {
        if (length != first.m_Length)
            m_File.RefuseMember("the member \"" + JsonMemberName(id) + "\" holds " + std::to_string(length) +
                                " values, where \"" + JsonMemberName(first.m_ID) +
                                "\", the first list per factor set of its record, holds " +
                                std::to_string(first.m_Length));
    }

    bool ReadStorage(Storage<int>& value) const { return m_File.ReadInt(value); }
    bool ReadStorage(Storage<float>& value) const { return m_File.ReadFloat(value); }
    bool ReadStorage(Storage<double>& value) const { return m_File.ReadDouble(value); }
    bool ReadStorage(Storage<std::string>& value) const { return m_File.ReadString(value); }
    bool ReadStorage(Storage<bool>& value) const { return m_File.ReadBool(value); }

    template <class T>
    T PositionalNumber() const
    {
        if constexpr (std::is_same_v<T, float>)
            return m_File.ReadFloat();
        else if constexpr (std::is_same_v<T, double>)
            return m_File.ReadDouble();
        else
            return static_cast<T>(m_File.ReadInt());
    }

    // The element entered as a record whose one number is its member elementMember, or itself (a
    // bare number) for 0: read as any field of its type is, so held to the same rules.
    template <class T>
    T JsonElementNumber(const rapidjson::Value& item, JsonNameID elementMember) const
    {
        Storage<T> number(T{}, elementMember);
        m_File.SetCurrentRJObject(item);
        try {
            ReadStorage(number);
        } catch (...) {
            m_File.LeaveCurrentObject();
            throw;
        }
        m_File.FinishCurrentObject(true);
        return number;
    }

    const CDataFile& m_File;
    int m_Version;
};

class CFieldWriter
{
public:
    CFieldWriter(CDataFile& file, int version) : m_File(file), m_Version(version) {}

    static constexpr bool IsReading() { return false; }
    bool IsJson() const { return m_File.IsJson(); }
    int Version() const { return m_Version; }
    static constexpr bool Since(int) { return true; }
    CDataFile& File() const { return m_File; }

    void Field(const Storage<int>& value) const { m_File.WriteInt(value); }
    void Field(const Storage<float>& value) const { m_File.WriteFloat(value); }
    void Field(const Storage<double>& value) const { m_File.WriteDouble(value); }
    void Field(const Storage<std::string>& value) const { m_File.WriteString(value); }

    void FlagWord(const Storage<bool>& value) const { m_File.WriteBool(value, "YES", "NO"); }
    void FlagInt(const Storage<bool>& value) const
    {
        if (IsJson())
            m_File.WriteBool(value, "YES", "NO");
        else
            m_File.WriteInt(value ? 1 : 0);
    }
    void FlagNumber(const Storage<bool>& value) const { m_File.WriteInt(Storage<int>(value ? 1 : 0, value.Name())); }

    void Option(const Storage<int>& value, const COptionSet&) const { m_File.WriteInt(value); }
    void ZeroOrOther(const Storage<int>& value, int /*other*/) const { m_File.WriteInt(value); }
    void UnitNumber(const Storage<int>& value, Dimension) const { m_File.WriteInt(value); }
    template <class ToKeyword, class FromKeyword>
    void EnumNumber(const Storage<int>& value, ToKeyword&&, FromKeyword&&) const
    {
        m_File.WriteInt(value);
    }

    template <class E, class ToKeyword, class FromKeyword, class Rule = EOptionNumber>
    void Enum(const E& value, JsonNameID id, ToKeyword&& toKeyword, FromKeyword&&, Rule = EOptionNumber::OPTION) const
    {
        if (!IsJson()) {
            m_File.WriteInt(static_cast<int>(value));
            return;
        }
        m_File.WriteString(Storage<std::string>(std::string(toKeyword(value)), id));
    }

    void Plain(int value) const { m_File.WriteInt(value); }
    void Plain(float value) const { m_File.WriteFloat(value); }
    void Plain(double value) const { m_File.WriteDouble(value); }
    void Plain(const std::string& value) const { m_File.WriteString(std::string_view(value)); }
    void Plain(char value) const { m_File.WriteChar(value); }
    void Plain(const std::array<float, 3>& value) const { m_File.WriteVsingle3(value[0], value[1], value[2]); }
    void Plain(const std::array<double, 2>& value) const { m_File.WriteVdouble2(value[0], value[1]); }

    template <class T>
    void Named(const T& value, JsonNameID id, Dimension dimension = DIMENSION_NONE) const
    {
        if constexpr (!std::is_same_v<typename CStoredValue<T>::Type, T>)
            Named(value.Get(), id, dimension);
        else
            WriteStorage(Storage<T>(value, id, dimension));
    }

    void Count(const Storage<int>& value) const { m_File.WriteInt(value); }
    void ListNumber(const Storage<int>& value, int /*least*/) const { m_File.WriteInt(value); }

    // Writes the list's length as member id in the keyed form, nothing in the positional form.
    template <class List>
    int KeyedCount(const List& list, JsonNameID id) const
    {
        const int count = static_cast<int>(std::ranges::size(list));
        if (IsJson())
            m_File.WriteInt(Storage<int>(count, id));
        return count;
    }

    template <class List>
    void HoldCount(const List&, JsonNameID, int) const
    {
    }

    template <class R>
    void Record(const R& record, int /*version*/) const
    {
        record.Write(m_File);
    }

    void End() const { m_File.WriteEnd(true); }

    // Any list of records may be written (a std::vector, or a list that shares its elements).
    template <class List>
    void Records(const List& elements, JsonNameID arrayID, int elementVersion,
                 EElementObject wrap = EElementObject::BY_LIST) const
    {
        if (!IsJson())
            m_File.WriteInt(elementVersion);
        RecordsOfVersion(elements, arrayID, elementVersion, wrap);
    }

    template <class List>
    void RecordsOfVersion(const List& elements, JsonNameID arrayID, int /*version*/,
                          EElementObject wrap = EElementObject::BY_LIST) const
    {
        if (IsJson()) {
            m_File.WriteArrayStart(arrayID, DIMENSION_NONE);
            for (const auto& element : elements) {
                if (wrap == EElementObject::BY_LIST)
                    m_File.WriteObjectStart(DIMENSION_NONE);
                element.Write(m_File);
                if (wrap == EElementObject::BY_LIST)
                    m_File.WriteObjectEnd(DIMENSION_NONE);
            }
            m_File.WriteArrayEnd(DIMENSION_NONE);
            return;
        }
        m_File.WriteInt(static_cast<int>(std::ranges::size(elements)));
        for (const auto& element : elements) {
            element.Write(m_File);
            m_File.WriteEnd(true);
        }
    }

    // Any sized range of elements may be written (a leading part of a list, say).
    template <class Range, class Element, class... Fresh>
    void ObjectList(const Range& list, JsonNameID arrayID, Element&& element, const CObjectListForm& form = {},
                    const Fresh&...) const
    {
        if (IsJson()) {
            EachObject(arrayID, std::ranges::size(list), [&](std::size_t index) { element(*this, list[index]); });
            return;
        }
        if (!form.m_Count)
            m_File.WriteInt(static_cast<int>(std::ranges::size(list)));
        for (const auto& item : list) {
            element(*this, item);
            if (form.m_End != EElementEnd::NONE)
                m_File.WriteEnd(form.m_End == EElementEnd::ELEMENT);
        }
    }

    // Keyed form only: array arrayID of count objects, element(index) writing the members of each.
    template <class Element>
    void EachObject(JsonNameID arrayID, std::size_t count, Element&& element) const
    {
        assert(IsJson() && "the positional form holds no objects");
        if (!IsJson())
            return;
        m_File.WriteArrayStart(arrayID, DIMENSION_NONE);
        for (std::size_t index = 0; index < count; ++index) {
            m_File.WriteObjectStart(DIMENSION_NONE);
            element(index);
            m_File.WriteObjectEnd(DIMENSION_NONE);
        }
        m_File.WriteArrayEnd(DIMENSION_NONE);
    }

    template <class T>
    void Numbers(const std::vector<T>& values, JsonNameID arrayID, JsonNameID elementMember = 0,
                 ECountRule = ECountRule::STRICT) const
    {
        using Value = typename CStoredValue<T>::Type;
        if (IsJson()) {
            m_File.WriteArrayStart(arrayID, DIMENSION_NONE);
            for (const Value& value : values) {
                if (elementMember != 0) {
                    m_File.WriteObjectStart(DIMENSION_NONE);
                    WriteNumber(Storage<Value>(value, elementMember));
                    m_File.WriteObjectEnd(DIMENSION_NONE);
                } else {
                    WriteNumber(value);
                }
            }
            m_File.WriteArrayEnd(DIMENSION_NONE);
            return;
        }
        m_File.WriteInt(static_cast<int>(values.size()));
        for (const Value& value : values)
            WriteNumber(value);
    }

    template <class T>
    void FactorSetNumbers(const std::vector<T>& values, JsonNameID arrayID, JsonNameID elementMember,
                          const std::optional<CFactorSetList>&) const
    {
        Numbers(values, arrayID, elementMember);
    }

    // Writes the array elements followed by record ends, as the fixed-array reader expects.
    template <class Array>
    bool FixedArray(const Array& array, int /*count*/, int /*elementVersion*/) const
    {
        using Element = typename Array::value_type;
        for (const Element& element : array) {
            if constexpr (std::is_same_v<Element, double>)
                m_File.WriteDouble(element);
            else if constexpr (std::is_same_v<Element, std::string>)
                m_File.WriteString(std::string_view(element));
            else
                element.Write(m_File);
            m_File.WriteEnd(true);
        }
        return true;
    }

    template <class Body>
    void Object(JsonNameID id, Body&& body) const
    {
        if (IsJson())
            m_File.WriteObjectStart(id, DIMENSION_NONE);
        body();
        if (IsJson())
            m_File.WriteObjectEnd(DIMENSION_NONE);
    }

private:
    void WriteStorage(const Storage<int>& value) const { m_File.WriteInt(value); }
    void WriteStorage(const Storage<float>& value) const { m_File.WriteFloat(value); }
    void WriteStorage(const Storage<double>& value) const { m_File.WriteDouble(value); }
    void WriteStorage(const Storage<std::string>& value) const { m_File.WriteString(value); }
    void WriteStorage(const Storage<bool>& value) const { m_File.WriteBool(value, "YES", "NO"); }

    template <class V>
    void WriteNumber(const V& value) const
    {
        m_File.WriteDouble(value);
    }
    void WriteNumber(float value) const { m_File.WriteFloat(value); }
    void WriteNumber(int value) const { m_File.WriteInt(value); }
    void WriteNumber(const Storage<float>& value) const { m_File.WriteFloat(value); }
    void WriteNumber(const Storage<int>& value) const { m_File.WriteInt(value); }

    CDataFile& m_File;
    int m_Version;
};

} // namespace Tarko::FileIO
