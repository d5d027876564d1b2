// CCommandStates: the enable and check rules of the main frame's commands and what each model command does, over the active document and the application's state.
#pragma once

#include "app/shell/core/FrameCommands.h"

#include <string>
#include <vector>

class CPileDoc;

// Made afresh for each question from the active document (GetActivePileDoc) and the frame's own
// state; it keeps the document only for that question. It decides; the window shell carries out:
// a display-free answer for every command that opens a window, shows a message or changes the
// model, so that every rule and every branch can be tested without a display.
class CCommandStates
{
public:
    // The texts the model commands show.
    static constexpr const char* kNoSoilProfile = "Enter at least one soil profile.";
    static constexpr const char* kNoRangeOfDepths =
        "Capacity profiles are not plotted as there in no range of pile depths. ";
    // The radius items of the soil-displacement menu: one command per radius from the first; the
    // graphics window handles no command past the last, so no more radii are listed.
    static constexpr int kFirstRadiusCommand = Davo::Commands::ID_SOIL_DISPLACEMENT_FIRST;
    static constexpr int kLastRadiusCommand = Davo::Commands::ID_SOIL_DISPLACEMENT_LAST;

    // document: the active pile document, null when none.
    CCommandStates(CPileDoc* document, bool explorerVisible, int look, bool inHouse);

    // The enabled and checked states of any command id (the rules of Davo::FrameCommands::StateOf).
    Davo::FrameCommands::CCommandState GetState(int id) const;
    bool IsEnabled(int id) const { return GetState(id).m_bEnabled; }

    enum ACTION {
        ACTION_NONE,           // nothing: the command is disabled, or not one of these
        ACTION_OPEN,           // m_sMessage (OK) when there is one, then open or activate m_nTemplate
        ACTION_MESSAGE,        // only m_sMessage
        ACTION_REOPEN,         // close the open window of m_nTemplate, then open a fresh one
        ACTION_DELETE_RESULTS, // delete the results without asking
        ACTION_REPORT,         // the page set-up, then the text report (m_nTemplate) rebuilt or opened
        ACTION_CAPACITY_DATA,  // the Capacity Data wizard on the document
        ACTION_PROPERTIES,     // the Davo Properties sheet on the document
        ACTION_LENGTH_WIZARD,  // the Length Wizard on the document's current stage
    };
    struct CAction
    {
        ACTION m_eAction = ACTION_NONE;
        int m_nTemplate = 0; // 1 to 34, the template table's order; 0 none
        std::string m_sMessage;
        std::string m_sUsageKey; // recorded once the window is open; empty none
        bool operator==(const CAction&) const = default;
    };
    // What a command does now.
    CAction GetAction(int id) const;
    // The commands GetAction answers, each once.
    static const std::vector<int>& ActionCommands();

    // The soil-displacement menu's items, built afresh for every opening: one per displacement
    // radius (the radius as stored, then the document's length unit) while the model has radii, is
    // analysed for settlements by the elastic continuum and holds results; otherwise none. At most
    // kLastRadiusCommand - kFirstRadiusCommand + 1 items.
    std::vector<Davo::FrameCommands::CMenuItem> SoilDisplacementItems() const;

    CPileDoc* GetDocument() const { return m_pDocument; }

private:
    CPileDoc* m_pDocument;
    Davo::FrameCommands::CCommandFacts m_Facts;
};
