// Position list of (material type, material number) pairs.
#include "engine/model/MaterialIndex.h"

#include <cassert>
#include <cstddef>

void MaterialIndex::clear()
{
    // Entry k of the two lists together forms pair k, so each method that changes one list makes
    // the same change to the other and their sizes stay equal.
    m_MaterialTypes.clear();
    m_MaterialNumbers.clear();
}

void MaterialIndex::resize(int count)
{
    assert(count >= 0 && "a material index cannot hold a negative number of pairs");
    m_MaterialTypes.resize(static_cast<std::size_t>(count), 0);
    m_MaterialNumbers.resize(static_cast<std::size_t>(count), 0);
}

void MaterialIndex::AddMaterialIndex(int type, int material)
{
    m_MaterialTypes.push_back(type);
    m_MaterialNumbers.push_back(material);
}

void MaterialIndex::SetMaterialIndex(int index, int type, int material)
{
    // Testing the type list alone is enough while both lists have the same length; a build with
    // NDEBUG keeps no check at all.
    assert(index >= 0 && static_cast<std::size_t>(index) < m_MaterialTypes.size() && "index within the list");
    m_MaterialTypes[static_cast<std::size_t>(index)] = type;
    m_MaterialNumbers[static_cast<std::size_t>(index)] = material;
}

int MaterialIndex::GetMaterialIndex(int type, int material) const
{
    // The scan stops at the first match, so a later duplicate is not reported: with pairs (1, 2),
    // (2, 1), (2, 1), looking up (2, 1) gives 2.
    for (std::size_t k = 0; k < m_MaterialTypes.size(); ++k)
        if (m_MaterialTypes[k] == type && m_MaterialNumbers[k] == material)
            return static_cast<int>(k) + 1;
    return -1;
}

int MaterialIndex::GetType(int position) const
{
    // The -1 that GetMaterialIndex returns for a missing pair is outside this range, so test for
    // it before passing a result on.
    assert(position >= 1 && static_cast<std::size_t>(position) <= m_MaterialTypes.size() && "position within the list");
    return m_MaterialTypes[static_cast<std::size_t>(position) - 1];
}

int MaterialIndex::GetMaterial(int position) const
{
    assert(position >= 1 && static_cast<std::size_t>(position) <= m_MaterialNumbers.size() &&
           "position within the list");
    return m_MaterialNumbers[static_cast<std::size_t>(position) - 1];
}
