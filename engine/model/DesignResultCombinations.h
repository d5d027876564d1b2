// SDesignResultDataTriad and CDesignResultCombinationsCollection: a triad of values and a list of them.
#pragma once

#include <vector>

// Handed by pointer to the design codes' compression-capacity operation, which does not use it; the
// meaning of the three values is fixed by no user, so they are copied as they are.
struct SDesignResultDataTriad
{
    double m_dValue1 = 0.0;
    double m_dValue2 = 0.0;
    double m_dValue3 = 0.0;

    bool operator==(const SDesignResultDataTriad&) const = default;
};

// Copies copy the triads; a move takes the source's triads over and leaves the source empty.
class CDesignResultCombinationsCollection
{
public:
    CDesignResultCombinationsCollection() = default;
    CDesignResultCombinationsCollection(const CDesignResultCombinationsCollection&) = default;
    CDesignResultCombinationsCollection& operator=(const CDesignResultCombinationsCollection&) = default;
    CDesignResultCombinationsCollection(CDesignResultCombinationsCollection&& other) noexcept;
    CDesignResultCombinationsCollection& operator=(CDesignResultCombinationsCollection&& other) noexcept;
    ~CDesignResultCombinationsCollection() = default;

    bool operator==(const CDesignResultCombinationsCollection&) const = default;

    std::vector<SDesignResultDataTriad> m_vecTriads;
};
