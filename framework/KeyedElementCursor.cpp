// The walk of a keyed file's long array, an element at a time, and its thread that parses ahead.
#include "framework/KeyedElementCursor.h"

#include "framework/JsonDocumentBuilder.h"
#include "framework/JsonPlainParser.h"
#include "framework/JsonSpans.h"

#include "support/Processors.h"

#include <rapidjson/error/error.h>

#include <system_error>
#include <utility>

namespace Tarko::FileIO {

// Hands out the elements of one long JSON array in turn, parsing each into one of two reusable
// documents. A call for the next element parses it on the spot or, once a large first element has
// started a thread, takes what that thread has parsed. Parsing tries the plain builder first and
// falls back on the full parser, which also words the faults. The outcome is stored beside the
// document, so that a fault or exception met on the thread is thrown in the reader's call. From
// the thread's start the parse position belongs to it, and counters under the mutex pass the two
// documents back and forth.
const rapidjson::Value* CDataFileKeyed::CElementCursor::Next()
{
    if (m_Done)
        return nullptr;
    CParsed& parsed = m_Ahead ? TakeAhead() : m_Parsed[0];
    if (!m_Ahead) {
        const std::size_t begin = m_At;
        Parse(parsed);
        // Elements as large as the first are worth a thread ahead of the reader.
        if (m_Taken == 0 && !m_AheadTried && parsed.m_Outcome == OUTCOME::ELEMENT) {
            m_AheadTried = true;
            if (m_At - begin >= kParseAheadBytes)
                StartAhead();
        }
    }
    switch (parsed.m_Outcome) {
    case OUTCOME::ELEMENT: break;
    case OUTCOME::END:
        m_Done = true;
        // m_Span must be an element of m_LongArrays itself, not a copy, as its index is taken from
        // its address. This point is reached only when the whole array was walked without a fault.
        m_File.m_Checked[static_cast<std::size_t>(&m_Span - m_File.m_LongArrays.data())] = true;
        return nullptr;
    case OUTCOME::FAULT: m_File.Fault(parsed.m_Fault); break;
    case OUTCOME::ERROR: std::rethrow_exception(parsed.m_Error);
    }
    // Only an element advances the count. After a fault it stays, so the next call asks for the
    // same element and meets the same fault.
    ++m_Taken;
    m_Current = &*parsed.m_Element;
    return m_Current;
}

// Steps from value to value without parsing and keeps the result for later calls. In "[1, 2]" it
// finds starts at 1 and 4, then the ']' at 5 ends the count at 2. It leaves m_At and the documents
// alone, so it can be called in the middle of a walk.
std::size_t CDataFileKeyed::CElementCursor::Count()
{
    if (!m_Count) {
        const std::string_view text = m_File.m_Text.View();
        const std::size_t close = m_Span.m_End - 1;
        std::size_t count = 0;
        std::optional<std::size_t> begin = ElementStart(m_Span.m_Begin + 1, nullptr);
        while (begin) {
            ++count;
            // Where no value starts (a comma first, a stray colon), none ends either.
            const std::size_t end = JsonValueEnd(text.substr(0, close), *begin, m_File.m_LongArrays);
            if (end <= *begin)
                break;
            begin = ElementStart(end, nullptr);
        }
        m_Count = count;
    }
    return *m_Count;
}

// Only the element just past the '[' may come without a comma. In "[1,]" the search after the 1
// finds the comma at 2 and then the ']' at 3: a fault at 3, not an end.
std::optional<std::size_t> CDataFileKeyed::CElementCursor::ElementStart(std::size_t at, std::string* fault) const
{
    const std::string_view text = m_File.m_Text.View();
    const std::size_t close = m_Span.m_End - 1; // the array's ']'
    const bool first = at == m_Span.m_Begin + 1;
    at = SkipBlanks(text, at, close);
    if (!first && at != close) {
        if (text[at] != ',') {
            if (fault != nullptr)
                *fault = ParseFaultText(rapidjson::kParseErrorArrayMissCommaOrSquareBracket, at);
            return std::nullopt;
        }
        at = SkipBlanks(text, at + 1, close);
        if (at == close) {
            if (fault != nullptr)
                *fault = ParseFaultText(rapidjson::kParseErrorValueInvalid, at);
            return std::nullopt;
        }
    }
    if (at >= close)
        return std::nullopt;
    return at;
}

// m_At moves only once an element is complete, so a parse repeated after a fault starts at the
// same place. No exception may leave here: on the thread ahead it would end the program, so it is
// kept for Next to rethrow.
void CDataFileKeyed::CElementCursor::Parse(CParsed& parsed)
{
    parsed.m_Fault.clear();
    parsed.m_Error = nullptr;
    try {
        const std::optional<std::size_t> begin = ElementStart(m_At, &parsed.m_Fault);
        if (!begin) {
            parsed.m_Outcome = parsed.m_Fault.empty() ? OUTCOME::END : OUTCOME::FAULT;
            return;
        }
        const std::string_view text = m_File.m_Text.View();
        const std::size_t close = m_Span.m_End - 1;
        std::optional<std::size_t> end = BuildPlain(parsed, text, *begin, close);
        if (!end) {
            // Not of the plain kind, or faulty: the parser reads it.
            std::size_t parsedEnd = 0;
            std::size_t spent = 0;
            Clear(parsed);
            // The element's end is not known yet, so this budget is that of the rest of the array;
            // what was spent is held against the element's own budget afterwards.
            std::string fault = BuildDocument(*parsed.m_Element, text, *begin, close, m_File.m_LongArrays,
                                              Budget(close - *begin), &parsedEnd, &spent);
            if (fault.empty() && spent > Budget(parsedEnd - *begin)) {
                // Parsed again within its own budget, to find where it is spent.
                Clear(parsed);
                fault = BuildDocument(*parsed.m_Element, text, *begin, close, m_File.m_LongArrays,
                                      Budget(parsedEnd - *begin), &parsedEnd);
            }
            if (!fault.empty()) {
                parsed.m_Fault = std::move(fault);
                parsed.m_Outcome = OUTCOME::FAULT;
                return;
            }
            end = parsedEnd;
        }
        m_At = *end;
        parsed.m_Outcome = OUTCOME::ELEMENT;
    } catch (...) {
        parsed.m_Error = std::current_exception();
        parsed.m_Outcome = OUTCOME::ERROR;
    }
}

std::size_t CDataFileKeyed::CElementCursor::Budget(std::size_t textBytes)
{
    return kJsonBytesPerTextByte * textBytes + kJsonFixedAllowance;
}

void CDataFileKeyed::CElementCursor::Clear(CParsed& parsed)
{
    const std::size_t taken = parsed.m_Pool->Capacity();
    parsed.m_Element->SetNull();
    if (taken <= parsed.m_BufferBytes) {
        parsed.m_Pool->Clear();
        return;
    }
    // The document points to the pool and the pool lives in the buffer, so they are destroyed in
    // that order before the buffer is replaced. A pool that took 64000 bytes gets a buffer of
    // 80000.
    parsed.m_Element.reset();
    parsed.m_Pool.reset();
    parsed.m_BufferBytes = taken + taken / 4;
    parsed.m_Buffer = std::make_unique_for_overwrite<char[]>(parsed.m_BufferBytes);
    parsed.m_Pool.emplace(parsed.m_Buffer.get(), parsed.m_BufferBytes);
    parsed.m_Element.emplace(&*parsed.m_Pool);
}

std::optional<std::size_t> CDataFileKeyed::CElementCursor::BuildPlain(CParsed& parsed, std::string_view text,
                                                                      std::size_t begin, std::size_t close) const
{
    Clear(parsed);
    // The builder's stream is the one it moves past a long array for the parser; this parse
    // passes over long arrays itself.
    CSpanStream unused(text, begin, begin);
    CDocumentBuilder builder(*parsed.m_Element, unused, m_File.m_LongArrays, Budget(close - begin));
    bool built = false;
    std::size_t end = 0;
    auto generate = [&](rapidjson::Document&) {
        const std::optional<std::size_t> value = BuildPlainValue(builder, text, begin, close, m_File.m_LongArrays);
        built = value.has_value();
        end = value.value_or(0);
        return built;
    };
    // Populate moves the finished root from the document's stack into the document only when the
    // generator returns true.
    parsed.m_Element->Populate(generate);
    if (built && builder.Spent() <= Budget(end - begin))
        return end;
    Clear(parsed);
    return std::nullopt;
}

void CDataFileKeyed::CElementCursor::StartAhead()
{
    if (Kelm::ProcessorsToRunOn() < 2)
        return;
    try {
        // Element 0 is parsed already. Set before the thread exists, this needs no lock.
        m_Ready = 1;
        m_Ahead.emplace([this] { ParseAhead(); });
    } catch (const std::system_error&) {
        // No thread to be had: the reader parses.
    }
}

void CDataFileKeyed::CElementCursor::ParseAhead()
{
    for (std::size_t k = 1;; ++k) {
        {
            std::unique_lock lock(m_Mutex);
            // Element k goes into the document of element k - 2 and must wait until the reader is
            // done with that one: element 1 starts at once, element 2 waits until m_Returned is 1.
            if (!m_Stop && k >= m_Returned + 2) {
                m_AheadWaits = true;
                m_Changed.wait(lock, [&] { return m_Stop || k < m_Returned + 2; });
                m_AheadWaits = false;
            }
            if (m_Stop)
                return;
        }
        CParsed& parsed = m_Parsed[k % 2];
        Parse(parsed);
        {
            const std::lock_guard lock(m_Mutex);
            // An end or a fault is counted too; otherwise the reader would wait for it forever.
            m_Ready = k + 1;
            if (m_ReaderWaits)
                m_Changed.notify_all();
        }
        if (parsed.m_Outcome != OUTCOME::ELEMENT)
            return;
    }
}

CDataFileKeyed::CElementCursor::CParsed& CDataFileKeyed::CElementCursor::TakeAhead()
{
    std::unique_lock lock(m_Mutex);
    if (m_Returned < m_Taken) {
        m_Returned = m_Taken;
        if (m_AheadWaits)
            m_Changed.notify_all();
    }
    if (m_Ready <= m_Taken) {
        m_ReaderWaits = true;
        m_Changed.wait(lock, [&] { return m_Ready > m_Taken; });
        m_ReaderWaits = false;
    }
    // The reader uses this document without the lock: the thread refills it only after a later
    // call has raised m_Returned.
    return m_Parsed[m_Taken % 2];
}

void CDataFileKeyed::CElementCursor::StopAhead()
{
    if (!m_Ahead)
        return;
    {
        const std::lock_guard lock(m_Mutex);
        // Set under the mutex, so that the thread cannot test the flag, miss the change and then
        // sleep through the notification.
        m_Stop = true;
    }
    m_Changed.notify_all();
    m_Ahead->join();
    m_Ahead.reset();
}

} // namespace Tarko::FileIO
