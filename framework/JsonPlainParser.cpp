// The plain parse of a value of the keyed file's text.
#include "framework/JsonPlainParser.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Tarko::FileIO {

namespace {

// The parse of one value: see BuildPlainValue.
class CPlainParser
{
public:
    CPlainParser(CDocumentBuilder& out, std::string_view text, std::size_t to, std::span<const CJsonSpan> longArrays)
        : m_Out(out), m_Start(text.data()), m_End(text.data() + to), m_LongArrays(longArrays)
    {
    }

    std::optional<std::size_t> Value(std::size_t from)
    {
        m_At = m_Start + from;
        m_NextLong = std::ranges::lower_bound(m_LongArrays, from, {}, &CJsonSpan::m_Begin);
        if (!Values())
            return std::nullopt;
        return static_cast<std::size_t>(m_At - m_Start);
    }

private:
    static constexpr std::size_t kMostDepth = 64;
    // The parser refuses a number past a double's range by its exponent or by hundreds of digits
    // before the point; numbers within these bounds never are.
    static constexpr std::ptrdiff_t kMostExponentDigits = 2;
    static constexpr std::ptrdiff_t kMostNumberChars = 100;

    struct CLevel
    {
        bool m_Object = false;
        rapidjson::SizeType m_Count = 0;
    };

    char Peek() const { return m_At == m_End ? '\0' : *m_At; }
    void Blanks()
    {
        while (m_At != m_End && IsBlank(*m_At))
            ++m_At;
    }
    // Digits from here on; false when there are none.
    bool Digits()
    {
        const char* first = m_At;
        while (m_At != m_End && IsDigit(*m_At))
            ++m_At;
        return m_At != first;
    }

    bool String(bool key)
    {
        const char* first = ++m_At;
        for (; m_At != m_End; ++m_At) {
            const auto c = static_cast<unsigned char>(*m_At);
            if (c == '"')
                break;
            if (c == '\\' || c < 0x20)
                return false;
        }
        if (m_At == m_End)
            return false;
        // The document refers to the text, which the file keeps, rather than copying it.
        const auto length = static_cast<rapidjson::SizeType>(m_At - first);
        ++m_At;
        return key ? m_Out.Key(first, length, false) : m_Out.String(first, length, false);
    }

    // A member's name and the colon after it, with the blanks around them.
    bool Name()
    {
        if (Peek() != '"' || !String(true))
            return false;
        Blanks();
        if (Peek() != ':')
            return false;
        ++m_At;
        Blanks();
        return true;
    }

    bool Number()
    {
        const char* first = m_At;
        if (*m_At == '-')
            ++m_At;
        if (Peek() == '0')
            ++m_At;
        else if (!Digits())
            return false;
        bool integral = true;
        if (Peek() == '.') {
            ++m_At;
            integral = false;
            if (!Digits())
                return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            ++m_At;
            if (Peek() == '+' || Peek() == '-')
                ++m_At;
            const char* digits = m_At;
            if (!Digits() || m_At - digits > kMostExponentDigits)
                return false;
        }
        if (m_At - first > kMostNumberChars)
            return false;
        return m_Out.Number(first, static_cast<rapidjson::SizeType>(m_At - first), integral);
    }

    bool Word(std::string_view word)
    {
        if (static_cast<std::size_t>(m_End - m_At) < word.size() || std::string_view(m_At, word.size()) != word)
            return false;
        m_At += word.size();
        return word[0] == 'n' ? m_Out.Null() : m_Out.Bool(word[0] == 't');
    }

    // An object's '{' or an array's '[' at m_At, started in the document: EMPTY when it ends at
    // once (ended there too), OPENED when a member or an element follows.
    enum class EOpened { FAILED, EMPTY, OPENED };
    EOpened Open(bool object)
    {
        ++m_At;
        if (!(object ? m_Out.StartObject() : m_Out.StartPlainArray()))
            return EOpened::FAILED;
        Blanks();
        if (Peek() != (object ? '}' : ']'))
            return EOpened::OPENED;
        ++m_At;
        return (object ? m_Out.EndObject(0) : m_Out.EndArray(0)) ? EOpened::EMPTY : EOpened::FAILED;
    }

    // An array's '[' at m_At: a long array is passed over whole; false for any other.
    bool LongArray()
    {
        const auto at = static_cast<std::size_t>(m_At - m_Start);
        while (m_NextLong != m_LongArrays.end() && m_NextLong->m_Begin < at)
            ++m_NextLong;
        if (m_NextLong == m_LongArrays.end() || m_NextLong->m_Begin != at ||
            m_NextLong->m_End > static_cast<std::size_t>(m_End - m_Start))
            return false;
        m_At = m_Start + m_NextLong->m_End;
        return true;
    }

    // A value and all inside it, each level kept on a stack of its own.
    bool Values()
    {
        std::array<CLevel, kMostDepth> levels;
        std::size_t depth = 0;
        for (;;) {
            // A value starts here.
            switch (Peek()) {
            case '{':
            case '[': {
                const bool object = Peek() == '{';
                if (!object && LongArray()) {
                    if (!m_Out.Placeholder(*m_NextLong))
                        return false;
                    break;
                }
                const EOpened opened = Open(object);
                if (opened == EOpened::FAILED)
                    return false;
                if (opened == EOpened::EMPTY)
                    break;
                if (depth == levels.size())
                    return false;
                levels[depth++] = CLevel{object, 0};
                if (object && !Name())
                    return false;
                continue;
            }
            case '"':
                if (!String(false))
                    return false;
                break;
            case 't':
                if (!Word("true"))
                    return false;
                break;
            case 'f':
                if (!Word("false"))
                    return false;
                break;
            case 'n':
                if (!Word("null"))
                    return false;
                break;
            default:
                if ((Peek() != '-' && !IsDigit(Peek())) || !Number())
                    return false;
                break;
            }
            // The value ended: close the arrays and objects it ends, up to the next value.
            for (;;) {
                if (depth == 0)
                    return true;
                CLevel& level = levels[depth - 1];
                ++level.m_Count;
                Blanks();
                const char next = Peek();
                if (next == ',') {
                    ++m_At;
                    Blanks();
                    if (level.m_Object && !Name())
                        return false;
                    break;
                }
                if (next != (level.m_Object ? '}' : ']'))
                    return false;
                ++m_At;
                if (!(level.m_Object ? m_Out.EndObject(level.m_Count) : m_Out.EndArray(level.m_Count)))
                    return false;
                --depth;
            }
        }
    }

    CDocumentBuilder& m_Out;
    const char* m_Start;
    const char* m_End;
    const char* m_At = nullptr;
    std::span<const CJsonSpan> m_LongArrays;
    std::span<const CJsonSpan>::iterator m_NextLong;
};

} // namespace

std::optional<std::size_t> BuildPlainValue(CDocumentBuilder& out, std::string_view text, std::size_t from,
                                           std::size_t to, std::span<const CJsonSpan> longArrays)
{
    CPlainParser parser(out, text, to, longArrays);
    return parser.Value(from);
}

} // namespace Tarko::FileIO
