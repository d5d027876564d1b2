// The default colour table, colour texts and the stored form of the item colours.
#include "engine/model/ItemColourN.h"

#include "framework/RecordIo.h"

#include <boost/tokenizer.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <ranges>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {

constexpr Tarko::JsonNameID kColourID = 1779; // the record's object and each colour's member
constexpr Tarko::JsonNameID kColourListID = 1778;

constexpr unsigned long Rgb(unsigned red, unsigned green, unsigned blue) { return red | (green << 8) | (blue << 16); }

// Items 7 onwards: hues stepping by about 138 degrees, so neighbouring items differ clearly, at
// three brightnesses and two saturations (integer HSV, hue in tenths of a degree).
constexpr unsigned long GeneratedColour(int item)
{
    const int hue = (item * 1381) % 3600;
    const int value = 255 - 45 * (item % 3);
    const int saturation = 255 - 80 * ((item / 3) % 2);
    const int sector = hue / 600;
    const int fraction = hue % 600;
    const int p = value * (255 - saturation) / 255;
    const int q = value * (255 * 600 - saturation * fraction) / (255 * 600);
    const int t = value * (255 * 600 - saturation * (600 - fraction)) / (255 * 600);
    const int v = value;
    const std::array<std::array<int, 3>, 6> sectors{{{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}}};
    const std::array<int, 3>& rgb = sectors[static_cast<std::size_t>(sector)];
    return Rgb(static_cast<unsigned>(rgb[0]), static_cast<unsigned>(rgb[1]), static_cast<unsigned>(rgb[2]));
}

constexpr std::array<unsigned long, CItemColourN::kDefaultTableSize> MakeDefaultTable()
{
    // The first six are the settlement plot's series on white paper: each dark enough to read as a
    // thin line and far from the others in hue.
    std::array<unsigned long, CItemColourN::kDefaultTableSize> table{
        Rgb(204, 0, 154), Rgb(0, 110, 230), Rgb(215, 105, 0), Rgb(0, 128, 128), Rgb(70, 160, 0), Rgb(76, 0, 155)};
    for (int item = 7; item <= CItemColourN::kDefaultTableSize; ++item)
        table[static_cast<std::size_t>(item - 1)] = GeneratedColour(item);
    return table;
}

constexpr std::array<unsigned long, CItemColourN::kDefaultTableSize> kDefaultColours = MakeDefaultTable();

unsigned long DefaultColour(int item)
{
    const int size = CItemColourN::kDefaultTableSize;
    const int index = ((item - 1) % size + size) % size;
    return kDefaultColours[static_cast<std::size_t>(index)];
}

// A colour travels as an int of the same 32 bits.
int ColourToInt(unsigned long colour) { return static_cast<int>(static_cast<std::uint32_t>(colour)); }
unsigned long IntToColour(int value) { return static_cast<std::uint32_t>(value); }

// One colour: an int (keyed: member 1779 of its object; a missing member reads as 0).
void ColourField(const CFieldReader& io, unsigned long& colour)
{
    int value = 0;
    io.Named(value, kColourID);
    colour = IntToColour(value);
}

void ColourField(const CFieldWriter& io, unsigned long colour) { io.Named(ColourToInt(colour), kColourID); }

} // namespace

CItemColourN::CItemColourN() : m_ItemColour(kDefaultColours.begin(), kDefaultColours.begin() + 4) {}

CItemColourN* CItemColourN::Clone() const { return new CItemColourN(*this); }

CItemColourN& CItemColourN::Read(const CDataFile& file, int version, int count)
{
    m_ItemColour.clear();
    Walk(*this, CFieldReader(file, version), count);
    return *this;
}

void CItemColourN::Write(CDataFile& file) const
{
    file.WriteObjectStart(kColourID, Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, m_iVersion), NumItems());
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

// Each colour is one record of the module, whose header holds their number: a count of 0 or less
// leaves the list empty.
template <class Self, class Io>
void CItemColourN::Walk(Self& self, Io&& io, int count)
{
    io.ObjectList(self.m_ItemColour, kColourListID, [](const auto& io, auto& colour) { ColourField(io, colour); },
                  {.m_CountRule = Tarko::FileIO::ECountRule::NON_POSITIVE_KEEPS,
                   .m_End = Tarko::FileIO::EElementEnd::RECORD,
                   .m_Count = count});
}

unsigned long CItemColourN::GetColour(int item) const
{
    if (item < 1 || item > NumItems())
        return DefaultColour(item);
    return m_ItemColour[static_cast<std::size_t>(item - 1)];
}

void CItemColourN::SetColour(int item, unsigned long colour)
{
    if (item < 1)
        return;
    m_ItemColour.resize(static_cast<std::size_t>(item), 0);
    m_ItemColour.back() = colour;
}

void CItemColourN::SetColourString(int item, const std::string& text) { SetColour(item, StringToColourRef(text)); }

void CItemColourN::SetDefaultColourToItem(int item) { SetColour(item, DefaultColour(item)); }

void CItemColourN::SetDefaultColourToItems(int count)
{
    if (count < 0)
        return;
    // Items are numbered from 1. (Written without std::views::iota, which clang 14 cannot compile
    // against this standard library; the fuzz build uses clang.)
    m_ItemColour.resize(static_cast<std::size_t>(count));
    int item = 0;
    std::generate(m_ItemColour.begin(), m_ItemColour.end(), [&item] { return DefaultColour(++item); });
}

std::string CItemColourN::GetColourString(int item) const { return ColourRefToString(GetColour(item)); }

std::string CItemColourN::ColourRefToString(const unsigned long& colour)
{
    return std::to_string(colour & 0xFF) + "," + std::to_string((colour >> 8) & 0xFF) + "," +
           std::to_string((colour >> 16) & 0xFF);
}

unsigned long CItemColourN::StringToColourRef(const std::string& text)
{
    // Empty fields do not count: runs of commas separate, leading and trailing commas vanish.
    const boost::tokenizer<boost::char_separator<char>> fields(text, boost::char_separator<char>(","));
    if (std::distance(fields.begin(), fields.end()) != 3)
        return 0;
    std::array<unsigned, 3> parts{};
    auto part = parts.begin();
    for (const std::string& field : fields)
        *part++ = static_cast<unsigned>(std::strtol(field.c_str(), nullptr, 10)) & 0xFFu;
    return Rgb(parts[0], parts[1], parts[2]);
}
