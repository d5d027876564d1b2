// CDataFileKeyed's walk of one long array, an element at a time, with its thread that parses ahead.
// Private to the keyed file.
#pragma once

#include "framework/DataFileKeyed.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Tarko::FileIO {

// The walk of one long array: its elements parsed in turn, each into a document whose memory the
// elements after it reuse. The elements are parsed in the order of the text, as a parse of the whole
// text would: a fault is found where that parse finds it, with its text.
//
// Where the first element's text is kParseAheadBytes or more, the elements after it are parsed by a
// thread of the walk's own, one element ahead of the reader: reading a large file's results then
// takes about as long as building its records, not that and parsing them. Two documents take
// turns: the thread fills one while the reader reads the other. Where the process has one
// processor, or the system gives no thread, the reader parses. (Small elements are not worth it:
// the two would wait for each other longer than an element takes to parse.)
class CDataFileKeyed::CElementCursor
{
public:
    CElementCursor(const CDataFileKeyed& file, const CJsonSpan& span) : m_File(file), m_Span(span) {}
    CElementCursor(const CElementCursor&) = delete;
    CElementCursor& operator=(const CElementCursor&) = delete;
    ~CElementCursor() { StopAhead(); }

    // The next element; nullptr after the last. A fault throws (CDataFileKeyed::Fault), and throws
    // again at every call after it.
    const rapidjson::Value* Next();

    // The number of elements, from the text's brackets and quotes: the walk finds them so in an
    // intact text. Counting stops at the first that is not where it should be; the walk, or the
    // check of the whole file, finds the fault there.
    std::size_t Count();

    // How many elements were taken, and the last of them.
    std::size_t Taken() const { return m_Taken; }
    const rapidjson::Value* Current() const { return m_Current; }

private:
    enum class OUTCOME { ELEMENT, END, FAULT, ERROR };

    // One element parsed, or how the array's parse ended there.
    struct CParsed
    {
        OUTCOME m_Outcome = OUTCOME::END;
        std::string m_Fault;        // a FAULT's text
        std::exception_ptr m_Error; // what an ERROR threw (memory that could not be had)
        std::unique_ptr<char[]> m_Buffer;
        std::size_t m_BufferBytes = 0;
        std::optional<rapidjson::MemoryPoolAllocator<>> m_Pool{std::in_place};
        std::optional<rapidjson::Document> m_Element{std::in_place, &*m_Pool};
    };

    // Where the element after offset `at` (just past the '[', or past the element before) starts;
    // none at the array's end. Elements are separated by commas, and a comma is followed by an
    // element: where the text is otherwise, none, with the fault's text in `fault` (when given).
    std::optional<std::size_t> ElementStart(std::size_t at, std::string* fault) const;

    // The element after the last one parsed, into `parsed`, which tells how it went. Touches nothing
    // of the file but its text and its long arrays, which never change: the thread ahead runs it.
    void Parse(CParsed& parsed);

    // The memory an element's document may take: as a whole document's, for the element's text.
    static std::size_t Budget(std::size_t textBytes);

    // Empties an element's document. Its values go to one buffer that every element parsed into it
    // reuses: an element that takes more than the buffer holds takes pieces of its own, freed here,
    // and the buffer grows to hold what it took, so that the elements after it take no fresh memory.
    static void Clear(CParsed& parsed);

    // The element at `begin` built by the plain parse, within text[.., close); the offset past it,
    // or none (the document cleared) when the parse stops or the element takes more than its budget.
    std::optional<std::size_t> BuildPlain(CParsed& parsed, std::string_view text, std::size_t begin,
                                          std::size_t close) const;

    // The thread ahead parses element k into m_Parsed[k % 2] once the reader has given that
    // document back (it has taken element k - 1 and asked for the next), and stops after the
    // array's end, a fault, or when told to. The reader parsed element 0.
    void StartAhead();
    void ParseAhead();

    // The next element from the thread ahead, the one before it given back. An end or a fault
    // stays where it is: asked again, it is given again.
    CParsed& TakeAhead();

    void StopAhead();

    const CDataFileKeyed& m_File;
    const CJsonSpan& m_Span;
    std::size_t m_At = m_Span.m_Begin + 1; // past the '[', or past the last element parsed
    bool m_Done = false;
    std::size_t m_Taken = 0;
    const rapidjson::Value* m_Current = nullptr;
    std::optional<std::size_t> m_Count;
    std::array<CParsed, 2> m_Parsed;
    // The thread ahead, and what it and the reader share (under m_Mutex): how many elements are
    // parsed, how many documents the reader has given back, which of the two waits, and whether the
    // thread is to stop.
    bool m_AheadTried = false;
    std::optional<std::thread> m_Ahead;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::size_t m_Ready = 0;
    std::size_t m_Returned = 0;
    bool m_AheadWaits = false;
    bool m_ReaderWaits = false;
    bool m_Stop = false;
};

} // namespace Tarko::FileIO
