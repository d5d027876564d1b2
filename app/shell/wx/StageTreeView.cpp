// The stage operations window: the tree control filled from StageTreeDlg, the buttons, and the help on the window.
#include "app/shell/wx/StageTreeView.h"

#include "app/ui/WindowServices.h"
#include "app/document/ShellPrompt.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileApp.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace {

constexpr int kImageSize = 16; // pixels

// A page: grey outline on a pale fill; the data that differs from the stage before carries a red
// mark. White is the mask.
wxBitmap StageImage(bool differs)
{
    // The memory DC lives in an inner block so that it lets go of the bitmap before the mask is
    // made from it; a bitmap still selected into a DC should not be given a mask.
    wxBitmap bitmap(kImageSize, kImageSize);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(wxColour(110, 110, 110)));
        dc.SetBrush(wxBrush(wxColour(235, 240, 250)));
        dc.DrawRectangle(2, 1, 11, 14);
        dc.SetPen(wxPen(wxColour(160, 170, 190)));
        // Three text lines, at y = 4, 7 and 10; the next step, 13, ends the loop.
        for (int y = 4; y <= 11; y += 3)
            dc.DrawLine(4, y, 11, y);
        if (differs) {
            dc.SetPen(wxPen(wxColour(150, 20, 20)));
            dc.SetBrush(wxBrush(wxColour(215, 40, 40)));
            // Centre 11 and radius 4 reach pixel 15, the last one of a 16-pixel image, so a larger
            // mark would be cut off.
            dc.DrawCircle(11, 11, 4);
        }
    }
    // The bitmap takes ownership of the mask. The page's fill is slightly off white, so only the
    // background turns transparent.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

// The position of an item in the presenter's tree.
class CItemData : public wxTreeItemData
{
public:
    // The tree control owns this object and deletes it with its item. A stage carries {stage, -1},
    // a child {stage, child}, both counted from 0.
    explicit CItemData(StageTreeDlg::CItemRef ref) : m_Ref(ref) {}
    StageTreeDlg::CItemRef m_Ref;
};

wxString Caption(const wxDocument* document)
{
    return (document ? document->GetUserReadableName() : wxString()) + " : Stage Operations";
}

} // namespace

CStageTreeView::CStageTreeView() = default;

CStageTreeView::~CStageTreeView() = default;

// Fails before anything is made when the application, its main frame or the pile document is
// missing. After that the order matters: the presenter is built on m_pWindows, and Fill needs the
// presenter, the tree and the buttons.
bool CStageTreeView::OnCreate(wxDocument* document, long)
{
    CPileApp* app = CPileApp::Instance();
    CMainFrame* parent = app ? app->GetMainFrame() : nullptr;
    CPileDoc* pileDocument = PileDocOf(document);
    if (parent == nullptr || app == nullptr || pileDocument == nullptr)
        return false;
    // m_RunDialog is looked up each time a dialog is run, not copied here, so a runner set after
    // the window was made still takes effect.
    m_pWindows = std::make_unique<CFrameStageWindows>(*parent, *document, [this](wxDialog& dialog) {
        return m_RunDialog ? m_RunDialog(dialog) : dialog.ShowModal();
    });
    m_pDlg = std::make_unique<StageTreeDlg>(*pileDocument, app->GetPrompt(), *m_pWindows);

    auto* frame = new CPileChildFrame(document, this, parent, wxID_ANY, Caption(document));
    auto* panel = new wxPanel(frame);
    // The root is hidden, so the stages appear as the top level; label editing lets the user
    // retitle items in place.
    m_pTree = new wxTreeCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(260, -1),
                             wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_EDIT_LABELS | wxTR_SINGLE);
    // The order of the two Add calls fixes the image numbers: 0 is the plain page, 1 the page with
    // the red mark. SetImageList leaves ownership with the caller, which is why the view keeps the
    // list.
    m_pImages = std::make_unique<wxImageList>(kImageSize, kImageSize, true, 2);
    m_pImages->Add(StageImage(false));
    m_pImages->Add(StageImage(true));
    m_pTree->SetImageList(m_pImages.get());

    m_pNoChange = new wxButton(panel, wxID_ANY, "No change");
    m_pChange = new wxButton(panel, wxID_ANY, "Change this stage");
    m_pDelete = new wxButton(panel, wxID_ANY, "Delete stage");
    m_pAdd = new wxButton(panel, wxID_ANY, "Add stage");
    m_pNoChange->SetDefault();
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* button : {m_pNoChange, m_pChange, m_pDelete, m_pAdd})
        buttons->Add(button, wxSizerFlags().Expand().Border(wxBOTTOM, 6));
    buttons->AddSpacer(12);
    auto* note = new wxStaticText(panel, wxID_ANY,
                                  "New stage will be added\nafter the current stage as shown on the Status bar");
    // The note keeps to the buttons' width, so that the tree keeps the room a docked pane leaves the window.
    int widest = 0;
    // The sizers have not laid anything out yet, so the buttons are asked for their best size
    // instead of their current one.
    for (const wxButton* button : {m_pNoChange, m_pChange, m_pDelete, m_pAdd})
        widest = std::max(widest, button->GetBestSize().GetWidth());
    note->Wrap(widest);
    buttons->Add(note);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_pTree, wxSizerFlags(1).Expand().Border(wxALL, 8));
    sizer->Add(buttons, wxSizerFlags().Border(wxTOP | wxRIGHT | wxBOTTOM, 8));
    panel->SetSizer(sizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, wxSizerFlags(1).Expand());
    frame->SetSizer(frameSizer);

    m_pNoChange->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnNoChange(); });
    m_pChange->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnChangeThisStage(); });
    m_pDelete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnDeleteStage(); });
    m_pAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnAddStage(); });
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CStageTreeView::OnSelChanged, this);
    m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CStageTreeView::OnActivated, this);
    m_pTree->Bind(wxEVT_TREE_END_LABEL_EDIT, &CStageTreeView::OnEndLabelEdit, this);
    Davo::BindHelp(*panel, [this] { ShowHelp(); });

    Fill();
    frame->Show();
    return true;
}

void CStageTreeView::OnDraw(wxDC*) {}

// A missing hint, or one that is not a CPileUpdateHint, reaches the presenter as 0. Its answer
// decides whether the tree is refilled; before OnCreate has made a presenter nothing happens.
void CStageTreeView::OnUpdate(wxView*, wxObject* hint)
{
    const auto* pileHint = dynamic_cast<const CPileUpdateHint*>(hint);
    if (m_pDlg && m_pDlg->OnUpdate(pileHint ? pileHint->GetHint() : 0))
        Fill();
}

void CStageTreeView::OnChangeFilename()
{
    if (wxWindow* frame = GetFrame())
        frame->SetLabel(Caption(GetDocument()));
}

// With two or more views on the document this one is only deactivated and the close allowed. The
// last view goes through wxView::OnClose, which closes the document and so may be refused.
bool CStageTreeView::OnClose(bool deleteWindow)
{
    wxDocument* document = GetDocument();
    if (document && document->GetViewsVector().size() > 1) {
        Activate(false);
        return true;
    }
    return wxView::OnClose(deleteWindow);
}

// Rebuilds the whole control from the presenter's tree. While m_bFilling is set, OnSelChanged
// ignores the events that deleting and selecting items raise; otherwise they would overwrite the
// presenter's selection in the middle of the rebuild.
void CStageTreeView::Fill()
{
    m_bFilling = true;
    m_pTree->Freeze();
    m_pTree->DeleteAllItems();
    const wxTreeItemId root = m_pTree->AddRoot("Stages");
    const auto& tree = m_pDlg->GetTree();
    // The first insertion that fails ends both loops. The items added so far stay, and one message
    // is shown after the loops, not one for each item.
    bool complete = root.IsOk();
    for (std::size_t stage = 0; complete && stage < tree.size(); ++stage) {
        const int index = static_cast<int>(stage);
        const StageTreeDlg::CItem& item = tree[stage].m_Stage;
        // The same image is given for the normal and the selected state, so selecting an item does
        // not change its icon.
        const wxTreeItemId stageId = m_pTree->AppendItem(root, wxString::FromUTF8(item.m_sText), item.m_nImage,
                                                         item.m_nImage, new CItemData({index, -1}));
        complete = stageId.IsOk();
        for (std::size_t child = 0; complete && child < tree[stage].m_Children.size(); ++child) {
            const StageTreeDlg::CItem& childItem = tree[stage].m_Children[child];
            complete = m_pTree
                           ->AppendItem(stageId, wxString::FromUTF8(childItem.m_sText), childItem.m_nImage,
                                        childItem.m_nImage, new CItemData({index, static_cast<int>(child)}))
                           .IsOk();
        }
        // Expanded only after its children are in, since an item without children has nothing to
        // expand.
        if (stageId.IsOk())
            m_pTree->Expand(stageId);
    }
    if (!complete)
        dynamic_cast<CPileApp&>(*wxTheApp).GetPrompt().Ask("Unable to insert item", IShellPrompt::ICON_ERROR,
                                                           IShellPrompt::BUTTONS_OK);
    // Item ids from before the rebuild are no longer valid, so the selection is found again by its
    // stage and child position.
    if (const auto& selection = m_pDlg->GetSelection())
        if (const wxTreeItemId id = FindItem(*selection); id.IsOk())
            m_pTree->SelectItem(id);
    m_pTree->Thaw();
    m_bFilling = false;
    // The selection event was ignored during the fill, so the buttons are brought up to date here.
    EnableButtons();
    m_pTree->Refresh();
}

// "No change" and "Change this stage" need a selected child; the other two buttons are left as
// they are.
void CStageTreeView::EnableButtons()
{
    const bool child = m_pDlg->IsChildSelected();
    m_pNoChange->Enable(child);
    m_pChange->Enable(child);
}

// Searches the two levels by stored position: {2, -1} gives the third stage's item, {2, 0} that
// stage's first child. Each level has its own cookie, so walking the children does not disturb the
// walk over the stages.
wxTreeItemId CStageTreeView::FindItem(const StageTreeDlg::CItemRef& item) const
{
    wxTreeItemIdValue stageCookie;
    for (wxTreeItemId stage = m_pTree->GetFirstChild(m_pTree->GetRootItem(), stageCookie); stage.IsOk();
         stage = m_pTree->GetNextChild(m_pTree->GetRootItem(), stageCookie)) {
        if (const auto ref = RefOf(stage); !ref || ref->m_nStage != item.m_nStage)
            continue;
        if (item.IsStage())
            return stage;
        wxTreeItemIdValue childCookie;
        for (wxTreeItemId child = m_pTree->GetFirstChild(stage, childCookie); child.IsOk();
             child = m_pTree->GetNextChild(stage, childCookie))
            if (RefOf(child) == item)
                return child;
    }
    return {};
}

// Empty for an invalid id and for an item without position data, such as the hidden root. The id
// is tested first because GetItemData needs a valid one.
std::optional<StageTreeDlg::CItemRef> CStageTreeView::RefOf(const wxTreeItemId& id) const
{
    const auto* data = id.IsOk() ? dynamic_cast<const CItemData*>(m_pTree->GetItemData(id)) : nullptr;
    return data ? std::optional<StageTreeDlg::CItemRef>(data->m_Ref) : std::nullopt;
}

// An event without a valid item passes an empty selection on to the presenter.
void CStageTreeView::OnSelChanged(wxTreeEvent& event)
{
    if (m_bFilling)
        return;
    m_pDlg->OnSelChanged(RefOf(event.GetItem()));
    EnableButtons();
}

void CStageTreeView::OnActivated(wxTreeEvent& event)
{
    if (const auto item = RefOf(event.GetItem()))
        m_pDlg->OnDblClk(*item);
}

// A cancelled edit reaches the presenter as no text, whereas a label the user emptied arrives as
// an empty string. When the presenter returns nothing, the item keeps its old label.
void CStageTreeView::OnEndLabelEdit(wxTreeEvent& event)
{
    const auto item = RefOf(event.GetItem());
    const std::optional<std::string> typed =
        event.IsEditCancelled() ? std::nullopt : std::optional<std::string>(event.GetLabel().utf8_string());
    const std::optional<std::string> text = item ? m_pDlg->OnEndLabelEdit(*item, typed) : std::nullopt;
    // The control would show the text as typed: the item takes the presenter's text instead.
    event.Veto();
    if (text)
        m_pTree->SetItemText(event.GetItem(), wxString::FromUTF8(*text));
}

void CStageTreeView::ShowHelp()
{
    if (IWindowServices* services = Davo::WindowServices())
        services->ShowHelp(kHelpContext);
}

wxView* MakeStageTreeView() { return new CStageTreeView; }
