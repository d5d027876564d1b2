// ApplicationLook: the program's looks (commands 612 to 623), each a ribbon art, its colours, the docking and tab art.
#pragma once

#include <cstdint>
#include <vector>

namespace Davo::ApplicationLook {

// The look a new user starts with.
constexpr int kDefaultLook = 617;

enum RIBBON_ART { RIBBON_ART_MSW, RIBBON_ART_AUI };
enum TAB_ART { TAB_ART_GENERIC, TAB_ART_SIMPLE };

struct CLook
{
    int m_nID; // the command; 0 in the last row, which serves every other value
    const char* m_sName;
    RIBBON_ART m_eRibbonArt;
    std::uint32_t m_Primary; // the ribbon's colour scheme, 0xRRGGBB
    std::uint32_t m_Secondary;
    std::uint32_t m_Tertiary;
    TAB_ART m_eTabArt;
    bool m_bSmartDocking; // docking shows where a pane will go as a transparent hint
};

// One row per look 612 to 623 in order, then the row for any other value.
const std::vector<CLook>& Table();
// The row of a look; a value outside 612 to 623 (such as a damaged stored one) takes the last row.
const CLook& Find(int id);

} // namespace Davo::ApplicationLook
