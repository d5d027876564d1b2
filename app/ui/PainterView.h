// CPainterView: the base of the plot, chart and curve-editor views: a scene drawn through a painter in a titled frame, with print, preview, copy, SVG export and zoom commands.
#pragma once

#include "app/ui/core/CommandIds.h"

#include "app/ui/DcPainter.h"
#include "app/ui/PainterCanvas.h"
#include "app/ui/TitleFrameEx.h"
#include "app/ui/ExportChooser.h"

#include <wx/docview.h>

#include <filesystem>
#include <string>

namespace Tarko {
class CPlot;
}
class wxPrintPreview;
class wxPrintout;
class wxUpdateUIEvent;

// A view of a model that draws one scene (DrawScene) in a page box (GetPageBox) and offers some of
// the commands below; the others stay greyed while it is the active view. The same scene goes to
// the window, the printed page, the bitmap of Copy and the SVG file of Export.
//
// Updates: the first OnUpdate without a hint object is the initial update (OnInitialUpdate: the
// frame's window text, then a redraw); later ones come as CPileUpdateHint (OnPileHint) or, without
// a hint, mean "everything" and redraw. Closing one of a document's several windows leaves the
// document open. Renaming the document changes no window text of its own accord: the frame's text
// is the view's GetFrameTitle, set in the frame's OnUpdateFrameTitle.
class CPainterView : public wxView, public Tarko::ITitledView
{
public:
    // The commands: the toolkit's print, print preview and copy, and ours; the last three are a
    // plot's (GetPlot).
    enum COMMAND {
        ID_PRINT = Davo::Commands::ID_PRINT,
        ID_PRINT_PREVIEW = Davo::Commands::ID_PRINT_PREVIEW,
        ID_COPY = Davo::Commands::ID_COPY,
        ID_EXPORT = Davo::Commands::ID_EXPORT_PICTURE,
        ID_ZOOM_IN = Davo::Commands::ID_ZOOM_IN,
        ID_ZOOM_OUT = Davo::Commands::ID_ZOOM_OUT,
        ID_FIT = Davo::Commands::ID_ZOOM_FIT,
        ID_GRID_LINES = Davo::Commands::ID_GRID_LINES,
        ID_BIGGER_FONT = Davo::Commands::ID_PLOT_BIGGER_FONT,
        ID_SMALLER_FONT = Davo::Commands::ID_PLOT_SMALLER_FONT,
    };
    // What a view offers, or-ed together.
    enum OFFER {
        OFFER_NONE = 0,
        OFFER_COPY = 1,   // Copy
        OFFER_PRINT = 2,  // Print and Print Preview
        OFFER_EXPORT = 4, // Export
        OFFER_ZOOM = 8,   // Zoom In, Zoom Out and Fit
        OFFER_ALL = OFFER_COPY | OFFER_PRINT | OFFER_EXPORT | OFFER_ZOOM,
    };

    // offers: an or of OFFER values; fit: how the window shows the page box.
    CPainterView(int offers, CDcPainter::FIT fit);

    // The scene, in page units; it must draw the same on every device.
    virtual void DrawScene(IPainter& painter) = 0;
    // The box of the page the scene is drawn in.
    virtual CPageRect GetPageBox() const = 0;
    // The plot the view draws, if it is one: its grid lines and font size are then the view's
    // commands too (Grid Lines with its check mark, Bigger Font, Smaller Font), which redraw it,
    // and the zoom is its page factor. Null (the default) for other pictures.
    virtual Tarko::CPlot* GetPlot() const { return nullptr; }
    // The printed page: printable is the paper inside Print Setup's margins, in page units from its
    // bottom left corner, at its printed size. The default fits the scene's page box into it,
    // x and y scaled alike, centred.
    virtual void PrintScene(CDcPainter& painter, const CPageRect& printable);
    // The first update: the window text, then a redraw.
    virtual void OnInitialUpdate();
    // A later update with the hint value of the edit (DocumentUpdateHint); the default redraws.
    virtual void OnPileHint(long hint);
    // The frame's window text; the default is the view's name.
    wxString GetFrameTitle() const override;
    // The view's frame; a derived view with bars of its own makes a frame derived from the base's.
    virtual Tarko::CTitleFrameEx* CreateFrame(wxDocument* document, wxAuiMDIParentFrame* parent);

    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    bool OnClose(bool deleteWindow) override;

    int GetOffers() const { return m_nOffers; }
    bool Offers(int command) const;
    CPainterCanvas* GetCanvas() const { return m_pCanvas; }
    // The page box again and a redraw, after the scene changed.
    void Redraw();

    // The enabled state of a command (by its id or its menu id).
    void UpdateCommand(wxUpdateUIEvent& event);

    // A new printout of the one page, owned by the caller (printers and previews take it). It
    // draws nothing once the view is gone.
    wxPrintout* MakePrintout();
    // Print Preview: a shown preview frame of the page; the preview (its frame owns it), or null.
    wxPrintPreview* ShowPrintPreview();
    // Copy: the scene as a bitmap of the window's size on the clipboard, offered as a PNG image.
    // False, with the reason in error, when nothing was put there (the command tells the user).
    bool CopyToClipboard(std::string& error);
    // Export: the scene as an SVG file at the path, ".svg" added when the name does not end so.
    // The file is written whole beside its place and then takes its name. False, with a message
    // naming the path, when it cannot be written; no file is left then.
    bool ExportSvg(std::filesystem::path path, std::string& error);

    // How Export asks for the file (null: the system's save dialog). Tests answer instead of a user.
    static void SetExportChooser(Davo::ExportChooser chooser);

protected:
    // The Print command was chosen, before the printer's dialog; the default does nothing.
    virtual void OnPrintCommand() {}

private:
    void OnCommand(wxCommandEvent& event);
    void OnCopy();
    void OnExport();
    void OnPrintChosen();

    int m_nOffers;
    CDcPainter::FIT m_eFit;
    CPainterCanvas* m_pCanvas = nullptr;
    bool m_bInitialised = false;
};
