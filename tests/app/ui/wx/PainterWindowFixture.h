// Test fixture of the painter windows: the program started with a new model, and a template whose views are the test's own painter view, opened on that model.
#pragma once

#include "app/shell/wx/PileDocTemplates.h"
#include "app/ui/PainterView.h"
#include "tests/app/shell/wx/PileAppFixture.h"

#include <wx/aui/tabmdi.h>
#include <wx/ribbon/buttonbar.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace PileWindowTest {

class PainterWindowFixture : public PileAppFixture
{
protected:
    // A derived fixture's SetUp calls this with its window's title and view factory.
    void StartWithViews(const char* title, wxView* (*factory)())
    {
        std::filesystem::create_directories(Folder());
        Start(Parsed({}));
        App().OnFileNew();
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector().back();
        const CPileTemplateRow row{Davo::WINDOW_GRAPHICAL_OUTPUT, 306, 0, title, false, factory};
        m_pTemplate = std::make_unique<CPileDocTemplate>(App().GetDocManager(), row, nullptr);
    }
    void TearDown() override
    {
        CPainterView::SetExportChooser(nullptr);
        PileAppFixture::TearDown();
        m_pTemplate.reset();
    }

    std::filesystem::path Folder() const { return std::filesystem::path(m_Environment.path("files")); }

    // A new window of the document, shown, with its initial update.
    template <class View>
    View& OpenView()
    {
        auto* view = dynamic_cast<View*>(CreateInitialisedView(*m_pDocument, *m_pTemplate));
        if (view == nullptr)
            throw std::runtime_error("no window of the test's view");
        WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); });
        return *view;
    }

    // A window made the active one, as a click on its tab makes it.
    static void Activate(wxView& view)
    {
        auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view.GetFrame());
        ASSERT_NE(child, nullptr);
        child->Activate();
        view.Activate(true);
        WindowTest::Pump();
    }

    // The state of a command as its ribbon button asks for it: from the button's bar, up to the
    // frame, which offers it to the active window first.
    static wxUpdateUIEvent RibbonState(int id)
    {
        wxRibbonButtonBar* bar = App().GetMainFrame()->FindButtonBar(id);
        wxUpdateUIEvent event(id);
        if (bar == nullptr) {
            ADD_FAILURE() << id << " has no button";
            return event;
        }
        event.SetEventObject(bar);
        bar->ProcessWindowEvent(event);
        return event;
    }
    // A click on the command's ribbon button: the frame offers it to the active window first.
    static void ClickRibbon(int id)
    {
        wxRibbonButtonBar* bar = App().GetMainFrame()->FindButtonBar(id);
        ASSERT_NE(bar, nullptr);
        wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar);
        click.SetEventObject(bar);
        bar->ProcessWindowEvent(click);
    }
    static bool RibbonEnabled(int id)
    {
        const wxUpdateUIEvent event = RibbonState(id);
        return event.GetSetEnabled() && event.GetEnabled();
    }

    wxDocument* m_pDocument = nullptr;
    std::unique_ptr<CPileDocTemplate> m_pTemplate;
};

} // namespace PileWindowTest
