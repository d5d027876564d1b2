// CDravikVector<T>: the growable 0-based sequence of the settlement analysis, with one flag beside its elements.
#pragma once

#include <utility>
#include <vector>

// A std::vector<T> (element access, size, resize keeping the elements, append, removal of the last
// element, insertion, erasure, iteration) that carries one flag, true after construction. The model
// keeps a stage's load rows and messages in it, the settlement results their increments and nodes.
//
// Copying carries the flag along. Assignment takes the source's elements, and its flag only when
// the source holds elements: assigning an empty sequence empties the target and leaves its flag.
template <class T>
class CDravikVector : public std::vector<T>
{
public:
    using Base = std::vector<T>;
    using Base::Base;

    CDravikVector() = default;
    CDravikVector(const CDravikVector&) = default;
    CDravikVector(CDravikVector&& other) noexcept : Base(std::move(static_cast<Base&>(other))), m_Flag(other.m_Flag) {}
    ~CDravikVector() = default;

    CDravikVector& operator=(const CDravikVector& other)
    {
        if (this != &other)
            Assign(other, other);
        return *this;
    }
    CDravikVector& operator=(CDravikVector&& other) noexcept
    {
        if (this != &other)
            Assign(std::move(static_cast<Base&>(other)), other);
        return *this;
    }

    bool GetFlag() const { return m_Flag; }
    void SetFlag(bool flag) { m_Flag = flag; }

    bool operator==(const CDravikVector&) const = default;

private:
    template <class Source>
    void Assign(Source&& elements, const CDravikVector& other)
    {
        const bool carriesFlag = !other.empty();
        const bool flag = other.m_Flag;
        Base::operator=(std::forward<Source>(elements));
        if (carriesFlag)
            m_Flag = flag;
    }

    bool m_Flag = true;
};
