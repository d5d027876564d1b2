// CItemColourN: one display colour per numbered item, saved with the model.
#pragma once

#include "framework/Entity.h"

#include <string>
#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// The charts and graphics draw item n (counted from 1) in colour n; the shell extends the list with
// default colours when it needs more items. A colour is 0x00BBGGRR (red in the low byte).
//
// Default colours: a table of 230 entries; items beyond it take the table again from the start
// (item n has the default of item ((n - 1) mod 230) + 1).
//
// Both forms make the same calls: an object 1779 holding array 1778 of objects {1779: colour}; the
// positional record is one int per colour, each followed by a record end. Reading takes the number
// of colours from the caller in the positional form and from the array in the keyed form.
class CItemColourN : public Tarko::BaseEntity
{
public:
    static constexpr int m_iVersion = 3;
    static int GetVersion() { return m_iVersion; }
    static constexpr int kDefaultTableSize = 230;

    // The defaults of items 1 to 4.
    CItemColourN();

    virtual CItemColourN* Clone() const;
    // Replaces the colours held; the version is not consulted.
    virtual CItemColourN& Read(const Tarko::FileIO::CDataFile& file, int version, int count);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    int NumItems() const { return static_cast<int>(m_ItemColour.size()); }
    std::vector<unsigned long>& GetItemColour() { return m_ItemColour; }
    const std::vector<unsigned long>& GetItemColour() const { return m_ItemColour; }

    // The colour of item n; an item the list does not hold gives its default colour.
    unsigned long GetColour(int item) const;
    // The list becomes exactly n colours long (later ones dropped, new ones 0) and item n takes the
    // colour. An item number below 1 changes nothing.
    void SetColour(int item, unsigned long colour);
    void SetColourString(int item, const std::string& text);
    // The list becomes exactly n colours long and item n takes its default. Below 1: nothing.
    void SetDefaultColourToItem(int item);
    // The list becomes exactly `count` colours long, items 1 to count at their defaults (0 empties
    // the list; a negative count changes nothing).
    void SetDefaultColourToItems(int count);
    std::string GetColourString(int item) const;

    // "red,green,blue" in decimal.
    static std::string ColourRefToString(const unsigned long& colour);
    // Three fields separated by runs of commas give red, green and blue (the leading integer of each,
    // after blanks, kept to its low 8 bits; 0 when a field has none); any other number of fields gives 0.
    static unsigned long StringToColourRef(const std::string& text);

    bool operator==(const CItemColourN&) const = default;

private:
    // count: the number of colours the module header gives (positional reading), or NumItems().
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io, int count);

    std::vector<unsigned long> m_ItemColour; // item n at position n - 1
};
