// The window kit's tree control: the colours of unavailable and available items.
#include "app/ui/TreeControlEx.h"

#include "tests/common/WindowHarness.h"

#include <wx/frame.h>
#include <wx/settings.h>

#include <gtest/gtest.h>

namespace {

// Runs one tree item through a negative and then a positive value and reads back its colours after
// each. The text colour follows the sign, while the background stays the window colour and bold
// survives both changes.
TEST(TreeControlExTest, AnItemsColoursFollowItsValueAndItKeepsItsBoldState)
{
    wxFrame frame(nullptr, wxID_ANY, "Tree", wxPoint(100, 100), wxSize(300, 200));
    // The frame is the tree's parent and deletes it, so the raw pointer needs no delete here.
    auto* tree = new CTreeControlEx(&frame, wxID_ANY, wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
    frame.Show();
    const wxTreeItemId root = tree->AddRoot("root");
    const wxTreeItemId item = tree->AppendItem(root, "Drained Materials");
    tree->SetItemBold(item);

    tree->SetItemInt(item, -5);
    EXPECT_EQ(tree->GetItemTextColour(item), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    EXPECT_EQ(tree->GetItemBackgroundColour(item), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_TRUE(tree->IsItemDisabled(item));

    // Same item, not a new one: going from -5 to 5 must undo the grey text left by the first call.
    tree->SetItemInt(item, 5);
    EXPECT_EQ(tree->GetItemInt(item), 5);
    EXPECT_EQ(tree->GetItemTextColour(item), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    EXPECT_EQ(tree->GetItemBackgroundColour(item), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_TRUE(tree->IsBold(item));
    // The toolkit draws every window through a buffer: no flicker on repaint.
    EXPECT_TRUE(tree->IsDoubleBuffered());
    WindowTest::Pump();
}

} // namespace
