// CSharedList<T>: a list of records whose unchanged elements are held once by every list that holds them.
#pragma once

#include <boost/iterator/indirect_iterator.hpp>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

// Reads as a std::vector<T> of const elements (size, index, front and back, iteration). Copying a
// list copies references: the copies share the list and every element until one of them changes,
// and a change copies only what it touches (the list of references, and the one element that Edit
// hands out). The stored settlement increments keep their node curve tables and curve states in
// it, so that an increment that leaves a node's table as it was holds no copy of it.
//
// Not for lists that two threads change at once: Edit decides by the reference counts whether an
// element is its own.
template <class T>
class CSharedList
{
    using Element = std::shared_ptr<const T>;
    using Elements = std::vector<Element>;

public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = const T&;
    using const_reference = const T&;
    using const_iterator = boost::indirect_iterator<typename Elements::const_iterator, const T>;
    using iterator = const_iterator;

    CSharedList() = default;
    CSharedList(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    CSharedList& operator=(std::initializer_list<T> values)
    {
        assign(values.begin(), values.end());
        return *this;
    }

    std::size_t size() const { return m_Elements ? m_Elements->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const
    {
        assert(i < size() && "element within the list");
        return *(*m_Elements)[i];
    }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(List().cbegin()); }
    const_iterator end() const { return const_iterator(List().cend()); }

    // Element i to change; copied first when another list holds it too.
    T& Edit(std::size_t i)
    {
        assert(i < size() && "element within the list");
        Element& element = Own()[i];
        if (element.use_count() != 1)
            element = std::make_shared<T>(*element);
        // Every element is made as a T (never a const T), so changing the one held only here is sound.
        return const_cast<T&>(*element);
    }

    void clear() { m_Elements.reset(); }
    void push_back(T value) { Own().push_back(std::make_shared<T>(std::move(value))); }
    void pop_back() { Own().pop_back(); }
    void reserve(std::size_t count) { Own().reserve(count); }
    // Appends value, or the element at the same position of earlier when the two are equal (shared).
    void PushBackSharing(T&& value, const CSharedList& earlier)
    {
        Elements& elements = Own();
        const std::size_t i = elements.size();
        if (i < earlier.size() && earlier[i] == value)
            elements.push_back((*earlier.m_Elements)[i]);
        else
            elements.push_back(std::make_shared<T>(std::move(value)));
    }
    // New elements share one default T.
    void resize(std::size_t count)
    {
        if (count != size())
            Fill(count, nullptr);
    }
    // count references to one copy of value.
    void assign(std::size_t count, const T& value)
    {
        clear();
        Fill(count, std::make_shared<T>(value));
    }
    template <class Iterator>
    void assign(Iterator first, Iterator last)
    {
        auto elements = std::make_shared<Elements>();
        for (; first != last; ++first)
            elements->push_back(std::make_shared<T>(*first));
        m_Elements = std::move(elements);
    }

    // The list becomes values[0 .. count): an element that equals the element at the same position
    // of earlier is shared with earlier, every other one is copied; when all equal, earlier's whole
    // list is shared (and no list of references is built). Values past the end of values are
    // default elements.
    template <class Values>
    void AssignSharing(const Values& values, std::size_t count, const CSharedList& earlier)
    {
        const std::size_t given = std::min<std::size_t>(count, std::size(values));
        const std::size_t comparable = std::min(given, earlier.size());
        const auto first = std::begin(values);
        const std::size_t same =
            static_cast<std::size_t>(std::mismatch(first, first + comparable, earlier.begin()).first - first);
        if (same == count && earlier.size() == count) {
            m_Elements = earlier.m_Elements;
            return;
        }
        auto elements = std::make_shared<Elements>();
        elements->reserve(count);
        elements->assign(earlier.List().begin(), earlier.List().begin() + same);
        for (std::size_t i = same; i < given; ++i) {
            if (i < comparable && earlier[i] == values[i])
                elements->push_back((*earlier.m_Elements)[i]);
            else
                elements->push_back(std::make_shared<T>(values[i]));
        }
        m_Elements = std::move(elements);
        resize(count);
    }

    // Element i of this list and element j of other are one object.
    bool SharesElement(std::size_t i, const CSharedList& other, std::size_t j) const
    {
        return i < size() && j < other.size() && (*m_Elements)[i] == (*other.m_Elements)[j];
    }

    bool operator==(const CSharedList& other) const
    {
        if (size() != other.size())
            return false;
        for (std::size_t i = 0; i < size(); ++i) {
            if (!SharesElement(i, other, i) && !((*this)[i] == other[i]))
                return false;
        }
        return true;
    }

private:
    const Elements& List() const
    {
        static const Elements kNone;
        return m_Elements ? *m_Elements : kNone;
    }

    // The list of references, copied first when another list holds it too.
    Elements& Own()
    {
        if (!m_Elements)
            m_Elements = std::make_shared<Elements>();
        else if (m_Elements.use_count() != 1)
            m_Elements = std::make_shared<Elements>(*m_Elements);
        return *m_Elements;
    }

    // Cut or pad to count; padding references filler, or one new default T when it is null.
    void Fill(std::size_t count, Element filler)
    {
        Elements& elements = Own();
        if (count > elements.size() && !filler)
            filler = std::make_shared<T>();
        elements.resize(count, filler);
    }

    std::shared_ptr<Elements> m_Elements; // null when empty
};
