// The main frame's ribbon built from the command table, its drop-down and Help menus, the status bar and the looks.
#include "app/shell/wx/MainFrame.h"

#include "app/ui/core/CommandIds.h"

#include "app/ui/MenuIds.h"

#include "app/shell/core/ApplicationLook.h"
#include "app/shell/core/RecentFileList.h"
#include "support/Registry.h"

#include <wx/artprov.h>
#include <wx/busyinfo.h>
#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>
#include <cassert>
#include <map>
#include <string>

using namespace Davo::FrameCommands;

namespace {

// How much lighter a disabled button's text is than an enabled one's (the toolkit's scale: 100 the
// same colour, 200 white).
constexpr int kDisabledLabelLightness = 160;

// The pictures of the buttons that have a fitting one; the rest show a page.
const std::map<int, wxArtID> kIcons = {
    {ID_FILE_NEW, wxART_NEW},
    {ID_FILE_OPEN, wxART_FILE_OPEN},
    {ID_FILE_SAVE, wxART_FILE_SAVE},
    {ID_FILE_SAVE_AS, wxART_FILE_SAVE_AS},
    {ID_FILE_SEND_TO, wxART_GO_FORWARD},
    {ID_FILE_PRINT_SETUP, wxART_PRINT},
    {ID_FILE_RECENT, wxART_FOLDER_OPEN},
    {ID_HISTORY, wxART_LIST_VIEW},
    {ID_SHOW_STARTUP, wxART_TIP},
    {ID_FILE_CLOSE, wxART_CLOSE},
    {ID_APP_EXIT, wxART_QUIT},
    {ID_PREVIOUS_STAGE, wxART_GO_BACK},
    {ID_NEXT_STAGE, wxART_GO_FORWARD},
    {Davo::Commands::ID_ANALYSE, wxART_EXECUTABLE_FILE},
    {Davo::Commands::ID_DELETE_RESULTS, wxART_DELETE},
    {Davo::Commands::ID_TABULAR_OUTPUT, wxART_REPORT_VIEW},
    {ID_FILE_PRINT_SELECTION, wxART_PRINT},
    {Davo::Commands::ID_PRINT, wxART_PRINT},
    {Davo::Commands::ID_PRINT_PREVIEW, wxART_FIND},
    {Davo::Commands::ID_COPY, wxART_COPY},
    {Davo::Commands::ID_EXPORT_PICTURE, wxART_FILE_SAVE_AS},
    {Davo::Commands::ID_ZOOM_FIT, wxART_FULL_SCREEN},
    {Davo::Commands::ID_GRID_LINES, wxART_LIST_VIEW},
    {ID_EXPLORER, wxART_FOLDER},
    {ID_PREFERENCES, wxART_EDIT},
    {ID_STYLE, wxART_TIP},
    {Davo::Commands::ID_HOME_PAGE, wxART_GO_HOME},
};

// Tool tips that say more than the button's text.
const std::map<int, const char*> kToolTips = {
    {ID_TZ_CURVE, "T-Z Curve data"},
    {ID_TIP_LOAD_CURVE, "Tip Load Curve data"},
    {ID_STYLE, "Modify the program's appearance"},
};

wxBitmap Icon(int id)
{
    const auto found = kIcons.find(id);
    wxBitmap bitmap = wxArtProvider::GetBitmap(found == kIcons.end() ? wxART_NORMAL_FILE : found->second, wxART_TOOLBAR,
                                               wxSize(32, 32));
    if (bitmap.IsOk())
        return bitmap;
    // A theme without the picture still gives the button its size.
    wxBitmap blank(32, 32);
    wxMemoryDC dc(blank);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    return blank;
}

// The menu's text of a table row: the menu-only rows spell their own accelerators ("&History").
// An "&" before a space marks no letter: it is the text's own ampersand ("Chin & Poulos") and is
// doubled so that the menu shows it.
wxString Text(const CCommand& row)
{
    wxString text = wxString::FromUTF8(row.m_sText);
    text.Replace("& ", "&& ");
    return text;
}

// A text of the model or a file name as a menu item: every "&" shows as itself.
wxString LiteralLabel(const wxString& text) { return wxControl::EscapeMnemonics(text); }

void AppendHelpItems(wxMenu& menu, const std::vector<CMenuItem>& items)
{
    for (const CMenuItem& item : items) {
        if (item.m_nSubmenu) {
            auto* submenu = new wxMenu;
            AppendHelpItems(*submenu, item.m_Items);
            menu.Append(CMainFrame::MenuId(item.m_nSubmenu), LiteralLabel(wxString::FromUTF8(item.m_sText)), submenu);
        } else {
            menu.Append(CMainFrame::MenuId(item.m_nID), LiteralLabel(wxString::FromUTF8(item.m_sText)));
        }
    }
}

} // namespace

void CMainFrame::CreateRibbon()
{
    m_pRibbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                    wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS | wxRIBBON_BAR_SHOW_HELP_BUTTON);
    std::map<std::string, wxRibbonPage*> pages;
    std::map<std::string, wxRibbonButtonBar*> bars;
    for (const CCommand& row : Table()) {
        if (row.m_eKind == KIND_MENU_ITEM)
            continue;
        wxRibbonPage*& page = pages[row.m_sPage];
        if (!page)
            page = new wxRibbonPage(m_pRibbon, wxID_ANY, row.m_sPage);
        wxRibbonButtonBar*& bar = bars[std::string(row.m_sPage) + "/" + row.m_sPanel];
        if (!bar)
            bar = new wxRibbonButtonBar(new wxRibbonPanel(page, wxID_ANY, row.m_sPanel, wxNullBitmap, wxDefaultPosition,
                                                          wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE));
        const auto tip = kToolTips.find(row.m_nID);
        const wxString help = tip == kToolTips.end() ? wxString() : wxString(tip->second);
        static const std::map<Davo::FrameCommands::KIND, wxRibbonButtonKind> kKinds = {
            {KIND_BUTTON, wxRIBBON_BUTTON_NORMAL},
            {KIND_TOGGLE, wxRIBBON_BUTTON_TOGGLE},
            {KIND_DROPDOWN, wxRIBBON_BUTTON_DROPDOWN},
            {KIND_HYBRID, wxRIBBON_BUTTON_HYBRID}};
        // The ribbon shows no accelerators: the marks go and a doubled "&" is one again.
        const wxString label = wxControl::RemoveMnemonics(Text(row));
        // Every picture with its disabled form (greyed and lightened), so that a disabled button
        // never looks like an enabled one, whatever colours the theme's picture has.
        const wxBitmap icon = Icon(row.m_nID);
        wxRibbonButtonBarButtonBase* button = bar->AddButton(
            row.m_nID, label, icon, wxNullBitmap, icon.ConvertToDisabled(), wxNullBitmap, kKinds.at(row.m_eKind), help);
        // The text kept with the button, so that what the ribbon holds can be read back.
        bar->SetItemClientObject(button, new wxStringClientData(Text(row)));
    }
    m_pRibbon->Realise();
}

wxRibbonButtonBar* CMainFrame::FindButtonBar(int id) const
{
    for (size_t p = 0; p < m_pRibbon->GetPageCount(); ++p) {
        wxRibbonPage* page = m_pRibbon->GetPage(p);
        for (wxWindow* panel : page->GetChildren())
            for (wxWindow* child : panel->GetChildren())
                if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child); bar && bar->GetItemById(id))
                    return bar;
    }
    return nullptr;
}

int CMainFrame::MenuId(int command) { return Davo::MenuId(command); }

int CMainFrame::CommandOf(int menuId) { return Davo::CommandOf(menuId); }

void CMainFrame::OnMenuItem(wxCommandEvent& event)
{
    const int command = CommandOf(event.GetId());
    if (command == event.GetId()) {
        event.Skip();
        return;
    }
    wxCommandEvent translated(wxEVT_MENU, command);
    translated.SetEventObject(this);
    ProcessWindowEvent(translated);
}

wxMenu* CMainFrame::MakeDropDownMenu(int id) const
{
    auto* menu = new wxMenu;
    if (id == ID_FILE_RECENT) {
        if (wxFileHistory* history = m_docManager ? m_docManager->GetFileHistory() : nullptr)
            for (size_t i = 0; i < history->GetCount() && i < static_cast<size_t>(Davo::RecentFileList::kMaxFiles); ++i)
                menu->Append(MenuId(ID_FILE_RECENT + 1 + static_cast<int>(i)),
                             LiteralLabel(history->GetHistoryFile(i)));
        return menu;
    }
    for (const CCommand& row : Table())
        if (row.m_eKind == KIND_MENU_ITEM && row.m_nMenuOf == id) {
            if (row.m_eRule == RULE_LOOK)
                menu->AppendRadioItem(MenuId(row.m_nID), Text(row));
            else
                menu->Append(MenuId(row.m_nID), Text(row));
        }
    return menu;
}

wxMenu* CMainFrame::MakeHelpMenu() const
{
    auto* menu = new wxMenu;
    AppendHelpItems(*menu, HelpMenu(m_Settings.m_bInHouse));
    return menu;
}

void CMainFrame::OnRibbonDropDown(wxRibbonButtonBarEvent& event)
{
    std::unique_ptr<wxMenu> menu(MakeDropDownMenu(event.GetId()));
    // The radio marks and enabled states come from the same update path as the buttons'.
    menu->UpdateUI(this);
    event.PopupMenu(menu.get());
}

void CMainFrame::OnRibbonHelp(wxRibbonBarEvent&)
{
    std::unique_ptr<wxMenu> menu(MakeHelpMenu());
    m_pRibbon->PopupMenu(menu.get());
}

int CMainFrame::StatusField(int id) { return id == ID_STATUS_STAGE ? 4 : -1; }

void CMainFrame::CreateStatusIndicators()
{
    wxStatusBar* status = CreateStatusBar(5);
    const int widths[] = {-1, 40, 40, 40, 80};
    status->SetStatusWidths(5, widths);
    status->SetStatusText("Ready", 0);
    // No model yet: no stage (the idle update shows the active model's).
    status->SetStatusText("", StatusField(ID_STATUS_STAGE));
}

void CMainFrame::OnLook(wxCommandEvent& event) { ApplyApplicationLook(event.GetId()); }

void CMainFrame::ApplyApplicationLook(int id)
{
    wxBusyCursor wait;
    m_nLook = id;
    const Davo::ApplicationLook::CLook& look = Davo::ApplicationLook::Find(id);
    const auto colour = [](std::uint32_t rgb) { return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); };
    if (m_pRibbon) {
        wxRibbonArtProvider* art = look.m_eRibbonArt == Davo::ApplicationLook::RIBBON_ART_AUI
                                       ? static_cast<wxRibbonArtProvider*>(new wxRibbonAUIArtProvider)
                                       : new wxRibbonMSWArtProvider;
        art->SetColourScheme(colour(look.m_Primary), colour(look.m_Secondary), colour(look.m_Tertiary));
        // The scheme writes a disabled button's text in the enabled text's colour: greyed, a
        // disabled button never reads as one that can be pressed.
        art->SetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR,
                       art->GetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR).ChangeLightness(kDisabledLabelLightness));
        m_pRibbon->SetArtProvider(art);
        m_pRibbon->Realise();
    }
    if (look.m_eTabArt == Davo::ApplicationLook::TAB_ART_SIMPLE)
        SetArtProvider(new wxAuiSimpleTabArt);
    else
        SetArtProvider(new wxAuiGenericTabArt);
    if (m_Aui.GetManagedWindow()) {
        wxAuiDockArt* dock = m_Aui.GetArtProvider();
        dock->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, colour(look.m_Secondary));
        dock->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, colour(look.m_Primary));
        dock->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, colour(look.m_Primary));
        unsigned flags = m_Aui.GetFlags() &
                         ~(wxAUI_MGR_TRANSPARENT_HINT | wxAUI_MGR_VENETIAN_BLINDS_HINT | wxAUI_MGR_RECTANGLE_HINT);
        flags |= look.m_bSmartDocking ? wxAUI_MGR_TRANSPARENT_HINT : wxAUI_MGR_RECTANGLE_HINT;
        m_Aui.SetFlags(flags);
        m_Aui.Update();
    }
    Refresh(true);
    Update();
    Kelm::CRegistryKey key;
    if (Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, m_Settings.m_sProfileKey, key, true)) {
        Kelm::writeRegistryDword(key, "ApplicationLook", static_cast<std::uint32_t>(id));
        Kelm::closeRegistryKey(key);
    }
}
