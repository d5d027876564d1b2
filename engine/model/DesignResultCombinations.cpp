// Moves of the list of design-result triads.
#include "engine/model/DesignResultCombinations.h"

#include <utility>

CDesignResultCombinationsCollection::CDesignResultCombinationsCollection(
    CDesignResultCombinationsCollection&& other) noexcept
    : m_vecTriads(std::move(other.m_vecTriads))
{
    other.m_vecTriads.clear();
}

CDesignResultCombinationsCollection& CDesignResultCombinationsCollection::operator=(
    CDesignResultCombinationsCollection&& other) noexcept
{
    // Moving a list onto itself must skip this block, or the clear below would delete its own
    // triads.
    if (this != &other) {
        m_vecTriads = std::move(other.m_vecTriads);
        // A vector's move assignment need not leave the source empty; this does.
        other.m_vecTriads.clear();
    }
    return *this;
}
