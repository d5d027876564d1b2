// The looks' table: the older looks keep the plain docking hint; the later ones show where a pane goes.
#include "app/shell/core/ApplicationLook.h"

#include <algorithm>

namespace Davo::ApplicationLook {

namespace {

// Keeps the fixed appearance settings in one constant table and finds a row by its command number.
// Find searches the rows before the last and falls back on the last one, so that row must stay at
// the end and the table must never be empty. Both functions hand out references into this table,
// not copies.
const std::vector<CLook> kLookTable = {
    {612, "Base", RIBBON_ART_MSW, 0xD4D0C8, 0x808080, 0xFFFFFF, TAB_ART_SIMPLE, false},
    {613, "Office XP", RIBBON_ART_MSW, 0xC1D2EE, 0x316AC5, 0xFFFFFF, TAB_ART_SIMPLE, false},
    {614, "Windows", RIBBON_ART_MSW, 0xECE9D8, 0x0A246A, 0xFFFFFF, TAB_ART_GENERIC, false},
    {615, "Office 2003", RIBBON_ART_MSW, 0xC3DAF9, 0x3B619C, 0xFFE7A2, TAB_ART_GENERIC, true},
    {616, "Visual Studio 2005", RIBBON_ART_AUI, 0xECE9D8, 0x7B98C9, 0xFFFFFF, TAB_ART_GENERIC, true},
    {617, "VS 2008", RIBBON_ART_AUI, 0xE9ECFA, 0x8FA4C7, 0xFFFFFF, TAB_ART_GENERIC, true},
    {618, "Office (Blue)", RIBBON_ART_MSW, 0xC2D9F1, 0x15428B, 0xFFE38E, TAB_ART_GENERIC, true},
    {619, "Office (Black)", RIBBON_ART_MSW, 0x535353, 0x2A2A2A, 0xFFB84D, TAB_ART_GENERIC, true},
    {620, "Office (Silver)", RIBBON_ART_MSW, 0xDDE1E8, 0x6E7581, 0xFFE38E, TAB_ART_GENERIC, true},
    {621, "Office (Aqua)", RIBBON_ART_MSW, 0xCAD8E5, 0x3E6B8C, 0xFFE38E, TAB_ART_GENERIC, true},
    {622, "Windows 7", RIBBON_ART_MSW, 0xDCE6F4, 0x1E395B, 0xFFFFFF, TAB_ART_GENERIC, true},
    {623, "Windows 10", RIBBON_ART_AUI, 0xFFFFFF, 0x2B579A, 0xF3F3F3, TAB_ART_SIMPLE, true},
    {0, "Office", RIBBON_ART_MSW, 0xC2D9F1, 0x15428B, 0xFFE38E, TAB_ART_GENERIC, true},
};

} // namespace

const std::vector<CLook>& Table() { return kLookTable; }

const CLook& Find(int id)
{
    // The range stops one row short, so a failed search yields the last row's iterator instead of
    // end().
    const auto found =
        std::find_if(kLookTable.begin(), kLookTable.end() - 1, [id](const CLook& row) { return row.m_nID == id; });
    // For example, 617 gives "VS 2008", while 700 matches nothing and gives the "Office" row.
    return *found;
}

} // namespace Davo::ApplicationLook
