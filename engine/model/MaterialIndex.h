// Position list of (material type, material number) pairs, mapping a flat material choice to a layer's reference.
#pragma once

#include <vector>

// A soil layer names its material by type (a PileGeoLayer::MATERIAL_TYPE) and a 1-based number within
// that type's list. This list puts such pairs in one flat order (for example the rows of a material
// choice list) so that a row position and a layer's reference can be turned into each other.
//
// Positions handed to the getters and returned by GetMaterialIndex count from 1; SetMaterialIndex counts
// from 0. Positions and indices are not checked: callers pass 1 <= position <= count and
// 0 <= index < count.
class MaterialIndex
{
public:
    MaterialIndex() = default;

    void clear();
    // Resizes both lists; new pairs are (0, 0).
    void resize(int count);

    void AddMaterialIndex(int type, int material);
    void SetMaterialIndex(int index, int type, int material);

    // 1-based position of the first pair equal to (type, material); -1 when there is none.
    int GetMaterialIndex(int type, int material) const;
    int GetType(int position) const;
    int GetMaterial(int position) const;

    bool operator==(const MaterialIndex&) const = default;

private:
    std::vector<int> m_MaterialTypes;   // PileGeoLayer::MATERIAL_TYPE values
    std::vector<int> m_MaterialNumbers; // 1-based within the type's list; 0 for none
};
